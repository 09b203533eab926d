// SPDX-License-Identifier: MIT
// tagwright-cli run as a separate process, in a temporary working directory per test.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/document_file.h"
#include "formats/html/html_writer.h"
#include "model/memo.h"
#include "rules/rules.h"
#include "scan/tag_scan.h"
#include "support/forum_notation.h"
#include "text/text_codec.h"

using namespace tagwright;
namespace fs = std::filesystem;

namespace {

const fs::path kSample = fs::path(TAGWRIGHT_TEST_DATA) / "cli" / "sample.rtf";

// Bold, red and 14-point runs of sample.rtf, tagged.
constexpr const char* kRules = "#Format\nBold\nb\n#Color\nclRed\nred\n#Size\n14\nbig\n";
constexpr const char* kSampleTagged = "Plain [b]bold[/b] [red]red \"q\"\\[/red]\n[big]big\xC3\xA9[/big]\tend";

constexpr const char* kUsageHint = "Try 'tagwright-cli --help' for more information.\n";

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tagwright-cli-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path path(const std::string& name) const { return dir_ / name; }
    void write(const std::string& name, std::string_view bytes) const { WriteFile(path(name), bytes); }
    std::string read(const std::string& name) const { return ReadFile(path(name)); }

    // Runs the program in the test's directory with `input` on standard input; standard output
    // and standard error go to files, so neither can block the other.
    CliResult run(const std::vector<std::string>& arguments, std::string_view input = {}) const {
        const fs::path in = dir_ / ".stdin", out = dir_ / ".stdout", err = dir_ / ".stderr";
        WriteFile(in, input);
        std::vector<char*> argv{const_cast<char*>(TAGWRIGHT_CLI)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            const bool redirected = chdir(dir_.c_str()) == 0 &&
                                    dup2(open(in.c_str(), O_RDONLY), STDIN_FILENO) >= 0 &&
                                    dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO) >= 0 &&
                                    dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO) >= 0;
            if (redirected) {
                execv(argv[0], argv.data());
            }
            _exit(127);
        }
        CliResult result;
        int status = 0;
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
            result.status = WEXITSTATUS(status);
        }
        result.out = ReadFile(out);
        result.err = ReadFile(err);
        fs::remove(in), fs::remove(out), fs::remove(err);
        return result;
    }

    // The files of the test's directory, sorted.
    std::vector<std::string> listing(const std::string& folder = ".") const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_ / folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

struct UsageCase {
    std::vector<std::string> arguments;
    std::string message;
};

TEST_F(CliTest, UsageErrorsExitTwoWithMessageAndHint) {
    const std::vector<UsageCase> cases = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"-z"}, "unknown option '-z'"},
        {{"-qz"}, "unknown option '-z'"},
        {{"-r"}, "option '-r' needs a value"},
        {{"a.rtf", "--output"}, "option '--output' needs a value"},
        {{"--quiet=yes"}, "option '--quiet' takes no value"},
        {{"--to", "odt", "a.rtf"}, "unknown output format 'odt' (use text, rtf or html)"},
        {{"-o", "out.txt", "a.rtf", "b.rtf"}, "--output takes one input file; use --output-dir for several"},
        {{"-o", "out.txt", "-d", "out", "a.rtf"}, "--output and --output-dir cannot be used together"},
        {{"-d", "out"}, "--output-dir needs input files, not standard input"},
        {{"--inspect", "-t", "rtf", "a.rtf"}, "--inspect and --to cannot be used together"},
        {{"-", "-"}, "standard input ('-') can be read only once"},
        {{"--split", "--inspect", "a.rtf"}, "--split and --inspect cannot be used together"},
        {{"--split", "-t", "rtf", "a.rtf"}, "--split writes text; it cannot be used with --to rtf"},
        {{"--split", "-t", "html", "a.rtf"}, "--split writes text; it cannot be used with --to html"},
        {{"--post-limit", "0", "a.rtf"}, "--post-limit needs a whole number above 0, not '0'"},
        {{"--post-limit=-5", "a.rtf"}, "--post-limit needs a whole number above 0, not '-5'"},
        {{"--post-limit=12k", "a.rtf"}, "--post-limit needs a whole number above 0, not '12k'"},
        // Read with the rules, before any input.
        {{"--split", "a.rtf"}, "--split needs a post limit: the rules give none (use --post-limit)"},
        {{"--post-limit", "100", "a.rtf"}, "--split needs rules whose tags nest (#Option Nesting nested)"},
        {{"--dialect", "steam", "--split", "a.rtf"}, "--split needs a post limit: the rules give none (use --post-limit)"},
    };
    write("Format.ini", kRules);
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.message);
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, "tagwright-cli: " + c.message + "\n" + kUsageHint);
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(listing(), std::vector<std::string>{"Format.ini"});
}

// The help names every format a file is read as and every shipped dialect, the paragraphs that
// list them broken between words within 80 columns.
TEST_F(CliTest, HelpListsTheReadFormatsAndTheDialects) {
    const CliResult help = run({"--help"});
    ASSERT_EQ(help.status, 0);
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("FILE is read as") != std::string::npos || line.find("--dialect=NAME") != std::string::npos ||
            line.find("nexusmods") != std::string::npos) {
            EXPECT_LE(line.size(), 80U) << line;
        }
    }
    // The words with one blank between each two, wherever the lines broke.
    std::string joined;
    std::istringstream words(help.out);
    for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
    EXPECT_NE(joined.find("[b]text[/b], following the rules file. FILE is read as RTF, DOCX, ODT, flat ODT or HTML by its "
                          "content, else as plain text; with no FILE, or when FILE is -, read standard input. "),
              std::string::npos) << help.out;
    EXPECT_NE(joined.find("--dialect=NAME use the shipped rules for forum NAME instead of a rules file: phpbb, vbulletin, "
                          "xenforo, smf, mybb, steam or nexusmods ('--dialect help' lists them with their forums) --from=NAME"),
              std::string::npos) << help.out;
}

TEST_F(CliTest, HelpAndVersionNeedNoRulesAndWinOverLaterArguments) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-h"}, {"--help", "--bogus"}, {"-qh", "missing.rtf"}}) {
        const CliResult help = run(arguments);
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.starts_with("Usage: tagwright-cli [OPTION]... [FILE]...\n")) << help.out;
        EXPECT_NE(help.out.find("Examples:\n  tagwright-cli "), std::string::npos);
        EXPECT_EQ(help.err, "");
    }
    const CliResult version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out,
              "tagwright-cli (Tagwright) " TAGWRIGHT_VERSION "\n"
              "Copyright (C) 2026 The Tagwright developers.\n"
              "License MIT: <https://opensource.org/license/mit>\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
    EXPECT_EQ(version.err, "");
}

// Every way of naming the input and the text format gives the same tagged text.
TEST_F(CliTest, TaggedTextFromFileOrStandardInput) {
    const std::string sample = ReadFile(kSample);
    struct Case {
        std::vector<std::string> arguments;
        bool sampleOnStdin;
    };
    const std::vector<Case> cases = {
        {{kSample.string()}, false},
        {{}, true},
        {{"-"}, true},
        {{"-t", "text", kSample.string()}, false},
        {{"--to=text", "-q", "--", kSample.string()}, false},
        {{"-ttext", "-"}, true},
    };
    write("Format.ini", kRules);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const CliResult result = run(c.arguments, c.sampleOnStdin ? sample : "");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, kSampleTagged);
        EXPECT_EQ(result.err, "");
    }
}

// Plain-text output: breaks of any kind become LF, 8-bit text becomes UTF-8, and nothing is
// added at the end (a document that ends in a break ends in LF).
TEST_F(CliTest, PlainTextOutputHasLfBreaksAndNothingAdded) {
    struct Case {
        std::string input, expected;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"one line", "one line"},
        {"a\r\nb\rc\nd\n", "a\nb\nc\nd\n"},
        {"\n\n", "\n\n"},
        {"caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
    };
    write("Format.ini", kRules);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const CliResult result = run({}, c.input);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, c.expected);
    }
}

// sample.rtf as the window tags it with the rules file given.
RichText TaggedSample(const fs::path& rulesPath) {
    RichText document = LoadDocumentFile(kSample.string());
    Memo memo1, memo2;
    TTextsToFind rules;
    LoadRules(memo2, rules, rulesPath.string());
    std::int32_t scanPos = 0;
    bool scanAborted = false;
    TagScan(document, rules, memo1, scanPos, scanAborted).ScanAllText();
    return document;
}

// --to rtf gives the bytes that saving the tagged document writes.
TEST_F(CliTest, RtfOutputIsTheSavedTaggedDocument) {
    write("Format.ini", kRules);
    SaveDocumentFile(TaggedSample(path("Format.ini")), path("saved.rtf").string());

    const CliResult toStdout = run({"-t", "rtf", kSample.string()});
    const CliResult toFile = run({"--to", "rtf", "-o", "out.rtf", kSample.string()});
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toStdout.out, read("saved.rtf"));
    EXPECT_EQ(read("out.rtf"), read("saved.rtf"));
}

// --to html writes the tagged document as the engine's HTML writer does; -d names it NAME.html.
TEST_F(CliTest, HtmlOutputIsTheTaggedDocumentAsAPage) {
    write("Format.ini", kRules);
    const RichText document = TaggedSample(path("Format.ini"));
    const CliResult toStdout = run({"-t", "html", kSample.string()});
    const CliResult toFolder = run({"--to=html", "-d", "pages", kSample.string()});
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toFolder.status, 0);
    EXPECT_EQ(toStdout.out, WriteHtml(document));
    EXPECT_EQ(read("pages/sample.html"), WriteHtml(document));
}

TEST_F(CliTest, RulesFailureWritesNoOutput) {
    struct Case {
        const char* rules;  // nullptr: no rules file at all
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {nullptr, {"-o", "out.txt", kSample.string()}, "Cannot open file Format.ini"},
        {kRules, {"-r", "other.ini", "-o", "out.txt", kSample.string()}, "Cannot open file other.ini"},
        {"#Size\nbig\nx\n", {"-o", "out.txt", kSample.string()}, "'big' is not a valid integer value"},
        {"#Color\nclNoSuch\nx\n", {"-d", "out", kSample.string()}, "'clNoSuch' is not a valid integer value"},
        {"#Size\n", {kSample.string()}, "'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fs::remove(path("Format.ini"));
        if (c.rules != nullptr) {
            write("Format.ini", c.rules);
        }
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "tagwright-cli: " + c.message + "\n");
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(fs::exists(path("out.txt")));
        EXPECT_FALSE(fs::exists(path("out")));
    }
}

TEST_F(CliTest, RulesOptionReadsTheNamedFile) {
    write("Format.ini", "#Format\nBold\nwrong\n");
    write("mine.ini", "#Format\nBold\nstrong\n");
    write("doc.rtf", "{\\rtf1 a{\\b b}c}");
    for (const char* option : {"-r", "--rules"}) {
        const CliResult result = run({option, "mine.ini", "doc.rtf"});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "a[strong]b[/strong]c");
    }
    EXPECT_EQ(run({"--rules=mine.ini", "doc.rtf"}).out, "a[strong]b[/strong]c");
}

TEST_F(CliTest, OutputFileIsReplacedWholeAndOnlyOnSuccess) {
    write("Format.ini", kRules);
    write("out.txt", "previous result");
    write("doc.txt", "new");

    const CliResult failed = run({"-o", "out.txt", "missing.rtf"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "tagwright-cli: Cannot open file missing.rtf\n");
    EXPECT_EQ(read("out.txt"), "previous result");

    const CliResult written = run({"--output", "out.txt", "doc.txt"});
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(read("out.txt"), "new");
    EXPECT_EQ(listing(), (std::vector<std::string>{"Format.ini", "doc.txt", "out.txt"}));

    const CliResult unwritable = run({"-o", "no/such/folder/out.txt", "doc.txt"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err, "tagwright-cli: Cannot create file no/such/folder/out.txt\n");
}

TEST_F(CliTest, OutputDirNamesEachResultAfterItsInput) {
    write("Format.ini", kRules);
    fs::create_directory(path("in"));
    write("in/letter.rtf", "{\\rtf1 letter}");
    write("in/notes.txt", "notes");
    write("in/archive.tar.gz", "archive");
    write("in/README", "readme");
    const std::vector<std::string> inputs = {"in/letter.rtf", "in/notes.txt", "in/archive.tar.gz", "in/README"};

    struct Case {
        std::vector<std::string> options;
        std::string folder, extension;
    };
    for (const Case& c : std::vector<Case>{{{"-d", "text"}, "text", ".txt"},
                                           {{"--output-dir=rtf", "-t", "rtf"}, "rtf", ".rtf"},
                                           {{"-d", "made/on/demand", "--inspect"}, "made/on/demand", ".jsonl"}}) {
        SCOPED_TRACE(c.folder);
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), inputs.begin(), inputs.end());
        const CliResult result = run(arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        const std::string x = c.extension;
        EXPECT_EQ(listing(c.folder),
                  (std::vector<std::string>{"README" + x, "archive.tar" + x, "letter" + x, "notes" + x}));
    }
    EXPECT_EQ(read("text/letter.txt"), "letter");
    EXPECT_EQ(read("text/archive.tar.txt"), "archive");
    EXPECT_TRUE(read("rtf/notes.rtf").starts_with("{\\rtf1"));
}

// One input fails (missing, or its result would replace an input); the others are still
// written and the status is 1.
TEST_F(CliTest, FailingInputIsReportedAndOthersAreProcessed) {
    write("Format.ini", kRules);
    write("a.txt", "first");
    write("b.rtf", "{\\rtf1 second}");

    const CliResult toStdout = run({"a.txt", "missing.rtf", "b.rtf"});
    EXPECT_EQ(toStdout.status, 1);
    EXPECT_EQ(toStdout.out, "firstsecond");
    EXPECT_EQ(toStdout.err, "tagwright-cli: Cannot open file missing.rtf\n");

    // In "-d ." a.txt would become ./a.txt, the input itself.
    const CliResult toFolder = run({"-d", ".", "a.txt", "b.rtf", "missing.rtf"});
    EXPECT_EQ(toFolder.status, 1);
    EXPECT_EQ(toFolder.err,
              "tagwright-cli: Cannot create file ./a.txt (it would overwrite an input)\n"
              "tagwright-cli: Cannot open file missing.rtf\n");
    EXPECT_EQ(read("a.txt"), "first");
    EXPECT_EQ(read("b.txt"), "second");
}

// Two inputs of one name from different folders would share one result under -d: the first
// written keeps it, a later one fails naming both, and the inputs after it are still written.
// The same file named twice is no clash, nor is an input whose namesake before it failed.
TEST_F(CliTest, OutputDirRefusesASecondInputOfTheSameName) {
    write("Format.ini", kRules);
    fs::create_directories(path("one"));
    fs::create_directories(path("two"));
    write("one/notes.txt", "first");
    write("two/notes.rtf", "{\\rtf1 second}");
    write("other.txt", "other");

    const CliResult result = run({"-d", "out", "one/notes.txt", "two/notes.rtf", "other.txt", "one/notes.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "tagwright-cli: Cannot create file out/notes.txt for two/notes.rtf (it would overwrite the result "
              "of one/notes.txt)\n");
    EXPECT_EQ(read("out/notes.txt"), "first");
    EXPECT_EQ(read("out/other.txt"), "other");

    const CliResult afterFailure = run({"-d", "again", "missing/notes.txt", "two/notes.rtf"});
    EXPECT_EQ(afterFailure.status, 1);
    EXPECT_EQ(afterFailure.err, "tagwright-cli: Cannot open file missing/notes.txt\n");
    EXPECT_EQ(read("again/notes.txt"), "second");
}

TEST_F(CliTest, DialectHelpListsTheShippedDialects) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--dialect", "help"}, {"--dialect=help", "missing.rtf"}}) {
        const CliResult result = run(arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out,
                  "phpbb      phpBB 3.3\n"
                  "vbulletin  vBulletin 5\n"
                  "xenforo    XenForo 2\n"
                  "smf        SMF 2.1\n"
                  "mybb       MyBB 1.8\n"
                  "steam      Steam\n"
                  "nexusmods  Nexus Mods\n");
        EXPECT_EQ(result.err, "");
    }
}

TEST_F(CliTest, DialectUsageErrors) {
    const std::vector<UsageCase> cases = {
        {{"--dialect", "phpbb", "-r", "Format.ini", "a.rtf"}, "--dialect and --rules cannot be used together"},
        {{"-r", "Format.ini", "--dialect=smf", "a.rtf"}, "--dialect and --rules cannot be used together"},
        {{"--dialect=vb", "a.rtf"}, "unknown dialect 'vb' (phpbb, vbulletin, xenforo, smf, mybb, steam, nexusmods)"},
        {{"--dialect", "PHPBB", "a.rtf"}, "unknown dialect 'PHPBB' (phpbb, vbulletin, xenforo, smf, mybb, steam, nexusmods)"},
        {{"a.rtf", "--dialect"}, "option '--dialect' needs a value"},
        {{"--from", "vb", "a.txt"}, "unknown forum 'vb' for --from (phpbb, vbulletin, xenforo, smf, mybb, steam, nexusmods)"},
        {{"--from=smf", "--split", "a.txt"}, "--split with --from needs --dialect or --rules"},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, "tagwright-cli: " + c.message + "\n" + kUsageHint);
        EXPECT_EQ(result.out, "");
    }
}

// A post read as one forum's BBCode: written for another forum, as RTF, or listed; without
// rules the read post is its text, nothing tagged and no rules file read.
TEST_F(CliTest, FromReadsAPostForAnotherForumAsRtfOrInspected) {
    write("post.txt", "\xEF\xBB\xBF[B]Hi[/b] [color=red]red[/color] [size=150]big[/size] [url=https://x.org]x[/url]\n"
                      "[list=1][*]one\n[*]two[/list]\n:) [[b][/b]b]\n");
    const CliResult xenforo = run({"--from", "phpbb", "--dialect", "xenforo", path("post.txt").string()});
    EXPECT_EQ(xenforo.status, 0) << xenforo.err;
    EXPECT_EQ(xenforo.out, "[B]Hi[/B] [COLOR=#ff0000]red[/COLOR] [SIZE=23px]big[/SIZE] [URL=https://x.org]x[/URL]\n"
                           "[LIST=1][*]one\n[*]two[/LIST]\n:) [PLAIN][[/PLAIN]b]\n");
    const CliResult text = run({"--from=phpbb", "-"}, ReadFile(path("post.txt")));
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "Hi red big x\none\ntwo\n:) [b]\n");
    const CliResult rtf = run({"--from", "phpbb", "-t", "rtf", "-o", path("post.rtf").string(), path("post.txt").string()});
    EXPECT_EQ(rtf.status, 0) << rtf.err;
    const std::string document = read("post.rtf");
    EXPECT_TRUE(document.starts_with("{\\rtf1")) << document;
    EXPECT_NE(document.find("\\cf1 red\\cf0"), std::string::npos) << document;
    EXPECT_NE(document.find("\\fs36 big"), std::string::npos) << document;
    const CliResult inspect = run({"--from", "phpbb", "--inspect", path("post.txt").string()});
    EXPECT_NE(inspect.out.find("\"size\":18,\"color\":\"clWindowText\",\"font\":\"MS Sans Serif\",\"text\":\"big\""), std::string::npos)
        << inspect.out;
    EXPECT_NE(inspect.out.find("\"list\":{\"level\":1,\"kind\":\"number\",\"style\":\"1\"}"), std::string::npos) << inspect.out;
}

// Every corpus document through every dialect, one run per dialect for all of them: each result
// is balanced BBCode in the forum's notation that never crosses and has no empty or blank-only
// tag pair. A forum without an escape reads a document's own "[s]ie" as its tag, so its posts
// cannot be balanced.
TEST_F(CliTest, DialectsWriteWellNestedTagsForEveryCorpusDocument) {
    std::vector<fs::path> documents;
    for (const auto& entry : fs::directory_iterator(TAGWRIGHT_CORPUS_DIR)) {
        if (entry.path().extension() == ".rtf") documents.push_back(entry.path());
    }
    std::sort(documents.begin(), documents.end());
    ASSERT_FALSE(documents.empty());
    const auto runAll = [&](std::vector<std::string> arguments) {
        for (const fs::path& document : documents) arguments.push_back(document.string());
        const CliResult result = run(arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
    };
    const auto resultOf = [&](const std::string& folder, const fs::path& document) {
        return read(folder + "/" + document.stem().string() + ".txt");
    };
    for (const tagwright::testing::ForumNotation& forum : tagwright::testing::Notations()) {
        if (forum.escape.empty()) continue;
        SCOPED_TRACE(forum.dialect);
        runAll({"-q", "--dialect", forum.dialect, "-d", forum.dialect});
        for (const fs::path& document : documents) {
            const std::string tagged = resultOf(forum.dialect, document);
            EXPECT_EQ(tagwright::testing::ReadForum(Utf8ToUtf16(tagged), forum).fault, "") << document.filename() << "\n" << tagged;
        }
    }
}

// A result longer than the limit: numbered files with -d, the same posts between 0xFF lines on
// standard output; one that fits keeps its usual name.
TEST_F(CliTest, SplitWritesPostsToNumberedFilesOrBetweenSeparatorLines) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "Paragraph " + std::to_string(i) + " of a long document.\n";
    write("long.txt", text);
    write("short.txt", "Short.\n");

    const CliResult files = run({"-q", "--dialect", "smf", "--post-limit", "200", "-d", "out", "long.txt", "short.txt"});
    ASSERT_EQ(files.status, 0) << files.err;
    const CliResult out = run({"--dialect", "smf", "--post-limit=200", "long.txt"});
    ASSERT_EQ(out.status, 0) << out.err;

    std::vector<std::string> posts;
    for (std::size_t start = 0;;) {
        const std::size_t separator = out.out.find("\n\xFF\n", start);
        posts.push_back(out.out.substr(start, separator - start));
        if (separator == std::string::npos) break;
        start = separator + 3;
    }
    ASSERT_GE(posts.size(), 5u);
    std::vector<std::string> expectedFiles{"short.txt"};
    std::string joined;
    for (std::size_t i = 0; i < posts.size(); ++i) {
        const std::string name = "long." + std::to_string(i + 1) + ".txt";
        expectedFiles.push_back(name);
        EXPECT_EQ(read("out/" + name), posts[i]);
        EXPECT_LE(posts[i].size(), 200u);
        EXPECT_TRUE(posts[i].ends_with(".\n")) << "not cut at a paragraph break: " << posts[i];
        joined += posts[i];
    }
    std::sort(expectedFiles.begin(), expectedFiles.end());
    EXPECT_EQ(listing("out"), expectedFiles);
    EXPECT_EQ(joined, text);
    EXPECT_EQ(read("out/short.txt"), "Short.\n");
}

// One line per run of equal style, whole-point size, color and font: the half-point change
// inside "big\u233" does not split it, the paragraph break is its own run. Each paragraph
// begins with its structure line.
TEST_F(CliTest, InspectListsFormattingRunsAsJsonLines) {
    const std::string expected =
        R"({"paragraph":{"start":0}})" "\n"
        R"({"start":0,"length":6,"style":0,"size":10,"color":"clWindowText","font":"Arial","text":"Plain "})" "\n"
        R"({"start":6,"length":4,"style":1,"size":10,"color":"clWindowText","font":"Arial","text":"bold"})" "\n"
        R"({"start":10,"length":1,"style":0,"size":10,"color":"clWindowText","font":"Arial","text":" "})" "\n"
        R"({"start":11,"length":8,"style":2,"size":10,"color":"clRed","font":"Arial","text":"red \"q\"\\"})" "\n"
        R"({"start":19,"length":2,"style":0,"size":10,"color":"clWindowText","font":"Arial","text":"\r\n"})" "\n"
        R"({"paragraph":{"start":21}})" "\n"
        R"({"start":21,"length":4,"style":0,"size":14,"color":"clWindowText","font":"Times New Roman","text":"big)"
        "\xC3\xA9" R"("})" "\n"
        R"({"start":25,"length":4,"style":0,"size":10,"color":"clWindowText","font":"Arial","text":"\tend"})" "\n";
    // No rules file is needed: nothing is tagged.
    const CliResult result = run({"--inspect", kSample.string()});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, expected);
}

// Each paragraph's line has the keys that apply to it (a numbered list's counting style, a line
// that continues its item), a table row's cells a line each; a run in a link names its target,
// and says when its look is only the document's link look.
TEST_F(CliTest, InspectListsParagraphsStructureAndLinks) {
    const std::string rtf =
        R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\stylesheet{\*\cs15\ul Hyperlink;}}\f0\fs20\pard\qc\outlinelevel0 Title\par)"
        R"(\pard\ls1\ilvl1 item\line on\par\pard {\field{\*\fldinst HYPERLINK "http://x.example/"}{\fldrslt go}})"
        R"({\field{\*\fldinst HYPERLINK "http://x.example/"}{\fldrslt {\cs15\ul look}}}\par)"
        R"(\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row})";
    const std::string runKeys = R"(,"style":0,"size":10,"color":"clWindowText","font":"Arial","text":)";
    const std::string expected =
        R"({"paragraph":{"start":0,"align":"center","heading":1}})" "\n"
        R"({"start":0,"length":7)" + runKeys + R"("Title\r\n"})" "\n"
        R"({"paragraph":{"start":7,"list":{"level":2,"kind":"number","style":"1"}}})" "\n"
        R"({"start":7,"length":6)" + runKeys + R"("item\r\n"})" "\n"
        R"({"paragraph":{"start":13,"list":{"level":2,"kind":"number","style":"1","continues":true}}})" "\n"
        R"({"start":13,"length":4)" + runKeys + R"("on\r\n"})" "\n"
        R"({"paragraph":{"start":17}})" "\n"
        R"({"start":17,"length":2)" + runKeys + R"("go","link":"http://x.example/"})" "\n"
        R"({"start":19,"length":4,"style":4,"size":10,"color":"clWindowText","font":"Arial","text":"look",)"
        R"("link":"http://x.example/","linkStyle":true})" "\n"
        R"({"start":23,"length":2)" + runKeys + R"("\r\n"})" "\n"
        R"({"paragraph":{"start":25,"cell":{"table":0,"row":0,"column":0}}})" "\n"
        R"({"start":25,"length":2)" + runKeys + R"("a\t"})" "\n"
        R"({"paragraph":{"start":27,"cell":{"table":0,"row":0,"column":1}}})" "\n"
        R"({"start":27,"length":3)" + runKeys + R"("b\r\n"})" "\n";
    const CliResult result = run({"--inspect"}, rtf);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, expected);
}

TEST_F(CliTest, InspectEscapesControlCharactersOfPlainText) {
    const CliResult result = run({"--inspect"}, "a\x01\x1F\"");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              R"({"paragraph":{"start":0}})" "\n"
              R"({"start":0,"length":4,"style":0,"size":8,"color":"clWindowText","font":"MS Sans Serif","text":"a\u0001\u001f\""})"
              "\n");
    EXPECT_EQ(run({"--inspect"}, "").out, "");
}

}  // namespace
