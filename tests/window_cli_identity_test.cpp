#include <QProcess>

#include "window_fixture.h"

// The window and tagwright-cli must give byte-identical results for the same document and
// rules: the saved RTF equals `--to rtf`, and Copy's plain text equals the text output.

namespace {

struct IdentityCase {
    const char* name;
    QString document;
    QString rules;
};

QByteArray runCli(const QString& workDir, const QString& document, const char* format) {
    QProcess cli;
    cli.setWorkingDirectory(workDir);
    cli.start(QStringLiteral(TAGWRIGHT_CLI), {QStringLiteral("-q"), QStringLiteral("-t"), QString::fromLatin1(format), document});
    EXPECT_TRUE(cli.waitForFinished(120000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    return cli.readAllStandardOutput();
}

const QString kSource = QStringLiteral(TAGWRIGHT_SOURCE_DIR);
const QString kCorpus = QStringLiteral(TAGWRIGHT_CORPUS_DIR);

std::vector<IdentityCase> identityCases() {
    const QString exampleRules = kSource + "/examples/Format.ini";
    const QString sixRules = kSource + "/bench/Format.ini";
    const QString broadRules = QStringLiteral(TAGWRIGHT_TEST_DATA) + "/identity/broad.ini";
    return {
        {"Example", kSource + "/examples/example.rtf", exampleRules},
        {"StyledHeadings", kCorpus + "/word2016-headings.rtf", sixRules},
        {"AutomaticAndExplicitColors", kCorpus + "/richedit-colors.rtf", broadRules},
        {"NonBmpCharacters", kCorpus + "/wordpad-gothic-surrogates.rtf", broadRules},
        {"ChineseCodePage", kCorpus + "/textedit-gb2312.rtf", sixRules},
        {"WordKitchenSink", kCorpus + "/word2007-various.rtf", sixRules},
        {"PlainText", kSource + "/tests/data/documents/formatted.txt", exampleRules},
    };
}

}  // namespace

class WindowCliIdentity : public WindowTest, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(WindowCliIdentity, SavedRtfAndCopiedTextEqualTheCliOutput) {
    const IdentityCase& c = GetParam();
    QFile rules(c.rules);
    ASSERT_TRUE(rules.open(QIODevice::ReadOnly));
    writeFile(QStringLiteral("Format.ini"), rules.readAll());

    auto window = createWindow({c.document});
    ASSERT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
    ASSERT_FALSE(TextsToFind.empty());
    window->ScanNow1->trigger();

    dialogAnswers_ << path(QStringLiteral("window.rtf"));
    window->SaveFile1->trigger();
    window->RichEdit1->SetSelStart(0);
    window->RichEdit1->SetSelLength(window->RichEdit1->TextLength());
    window->Copy1->trigger();
    ASSERT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();

    EXPECT_TRUE(clipboardText().contains(QStringLiteral("[/"))) << "the scan inserted no tag";
    EXPECT_EQ(readFile(QStringLiteral("window.rtf")), runCli(workDir_.path(), c.document, "rtf"));
    EXPECT_EQ(clipboardText().toUtf8(), runCli(workDir_.path(), c.document, "text"));
}

INSTANTIATE_TEST_SUITE_P(Documents, WindowCliIdentity, ::testing::ValuesIn(identityCases()),
                         [](const auto& info) { return std::string(info.param.name); });
