// SPDX-License-Identifier: MIT
#include <QAction>
#include <QProcess>

#include "preview_window.h"
#include "rules/dialects.h"
#include "rules_menu.h"
#include "window_fixture.h"

// The window and tagwright-cli must give byte-identical results for the same document and
// rules: the saved RTF equals `--to rtf`, and Copy's plain text equals the text output. A dialect
// chosen in the Rules menu is the CLI's --dialect.

namespace {

struct IdentityCase {
    std::string name;
    QString document;
    QString rules;          // the working directory's Format.ini
    std::string dialect{};  // when not empty, chosen in the Rules menu and given to --dialect
};

QByteArray runCli(const QString& workDir, const IdentityCase& c, const char* format) {
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("-t"), QString::fromLatin1(format), c.document};
    if (!c.dialect.empty())
        arguments << QStringLiteral("--dialect") << QString::fromStdString(c.dialect);
    QProcess cli;
    cli.setWorkingDirectory(workDir);
    cli.start(QStringLiteral(TAGWRIGHT_CLI), arguments);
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

// Each dialect on documents of every style, color and size, and of lists, tables, links and
// alignment, against the same example rules at start so that choosing the dialect is what
// changes the table.
std::vector<IdentityCase> dialectCases() {
    const QString documents[][2] = {
        {"Example", kSource + "/examples/example.rtf"},
        {"BoldItalic", kCorpus + "/word2007-bold-italic.rtf"},
        {"MixedFaces", kCorpus + "/textedit-faces-mixed.rtf"},
        {"WordKitchenSink", kCorpus + "/word2007-various.rtf"},
        {"ListsTablesAlignment", kCorpus + "/abiword-vexi.rtf"},
        {"ListsLinksAlignment", kCorpus + "/pandoc-writer.rtf"},
    };
    std::vector<IdentityCase> cases;
    for (const tagwright::Dialect& dialect : tagwright::Dialects()) {
        QString word = QString::fromStdString(dialect.name);
        word[0] = word[0].toUpper();
        for (const auto& [name, document] : documents)
            cases.push_back({(word + name).toStdString(), document, kSource + "/examples/Format.ini", dialect.name});
    }
    return cases;
}

}  // namespace

class WindowCliIdentity : public WindowTest, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(WindowCliIdentity, SavedRtfAndCopiedTextEqualTheCliOutput) {
    const IdentityCase& c = GetParam();
    QFile rules(c.rules);
    ASSERT_TRUE(rules.open(QIODevice::ReadOnly));
    writeFile(QStringLiteral("Format.ini"), rules.readAll());

    auto window = createWindow({c.document});
    if (!c.dialect.empty()) {
        QAction* choice = window->findChild<QAction*>(RulesMenu::DialectItemName(c.dialect));
        ASSERT_NE(choice, nullptr);
        choice->trigger();
    }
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
    EXPECT_EQ(readFile(QStringLiteral("window.rtf")), runCli(workDir_.path(), c, "rtf"));
    EXPECT_EQ(clipboardText().toUtf8(), runCli(workDir_.path(), c, "text"));
}

INSTANTIATE_TEST_SUITE_P(Documents, WindowCliIdentity, ::testing::ValuesIn(identityCases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Dialects, WindowCliIdentity, ::testing::ValuesIn(dialectCases()),
                         [](const auto& info) { return info.param.name; });

// The posts the Preview copies one by one are the files tagwright-cli --split writes with -d:
// phpBB's preset with a limit that cuts the document into several posts.
TEST_F(WindowTest, PreviewPostsEqualTheCliSplitFiles) {
    QFile preset(QString::fromStdString(tagwright::DialectPath("phpbb")));
    ASSERT_TRUE(preset.open(QIODevice::ReadOnly));
    QByteArray rules = preset.readAll();
    rules.replace("60000 html-characters", "400 html-characters");
    ASSERT_TRUE(rules.contains("400 html-characters"));
    writeFile(QStringLiteral("Format.ini"), rules);
    const QString document = kCorpus + "/textedit-nutridoc.rtf";

    auto window = createWindow({document});
    window->ScanNow1->trigger();
    window->Rules1->Preview1->trigger();
    ASSERT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
    const auto* preview = window->findChild<PreviewWindow*>(QStringLiteral("PreviewWindow1"));
    ASSERT_NE(preview, nullptr);
    std::vector<QByteArray> copied;
    for (QAction* copy : preview->postActions()) {
        copy->trigger();
        copied.push_back(clipboardText().toUtf8());
    }
    ASSERT_GE(copied.size(), 3u);
    EXPECT_TRUE(preview->windowTitle().contains(QStringLiteral("(%1 posts)").arg(copied.size()))) << preview->windowTitle().toStdString();

    QProcess cli;
    cli.setWorkingDirectory(workDir_.path());
    cli.start(QStringLiteral(TAGWRIGHT_CLI), {QStringLiteral("-q"), QStringLiteral("--split"), QStringLiteral("-d"),
                                             QStringLiteral("posts"), document});
    ASSERT_TRUE(cli.waitForFinished(120000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    std::vector<QByteArray> written;
    for (std::size_t i = 1; i <= copied.size(); ++i)
        written.push_back(readFile(QStringLiteral("posts/textedit-nutridoc.%1.txt").arg(i)));
    EXPECT_EQ(written, copied);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("posts/textedit-nutridoc.%1.txt").arg(copied.size() + 1))));
}
