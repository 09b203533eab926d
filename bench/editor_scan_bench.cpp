// Times opening a document and scanning it in the window's editor against the engine alone,
// for the same RTF file and rules, and prints the times and their ratios. The window's target:
// opening and scanning take at most 5 times what the engine takes to read and scan.
//
//   editor_scan_bench DOCUMENT.rtf RULES.ini

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "document_file.h"
#include "memo.h"
#include "rich_edit.h"
#include "rich_text.h"
#include "rules.h"
#include "tag_scan.h"

namespace {

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double scanSeconds(tagwright::Editor& editor, const std::string& rulesPath) {
    tagwright::Memo rulesMemo;
    tagwright::TTextsToFind rules;
    tagwright::LoadRules(rulesMemo, rules, rulesPath);
    tagwright::Memo memo1;
    std::int32_t scanPos = 0;
    bool scanAborted = false;
    tagwright::TagScan scan(editor, rules, memo1, scanPos, scanAborted);
    return secondsOf([&] { scan.ScanAllText(); });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: editor_scan_bench DOCUMENT.rtf RULES.ini\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tagwright::RichText loaded;
    const double read = secondsOf([&] { loaded = tagwright::LoadDocumentFile(argv[1]); });

    tagwright::RichText engineDocument = loaded;
    const double engineScan = scanSeconds(engineDocument, argv[2]);

    RichEdit edit;
    edit.resize(775, 486);
    edit.show();
    const double editorLoad = secondsOf([&] { edit.setRichText(loaded); });
    const double editorScan = scanSeconds(edit, argv[2]);
    const bool same = edit.Text() == engineDocument.Text();

    const double engineTotal = read + engineScan;
    const double editorTotal = read + editorLoad + editorScan;
    std::printf("positions              %d\n", loaded.TextLength());
    std::printf("read file              %8.3f s\n", read);
    std::printf("engine scan            %8.3f s\n", engineScan);
    std::printf("editor setRichText     %8.3f s\n", editorLoad);
    std::printf("editor scan            %8.3f s\n", editorScan);
    std::printf("editor / engine scan   %8.2f\n", editorScan / engineScan);
    std::printf("open + scan: engine    %8.3f s\n", engineTotal);
    std::printf("open + scan: editor    %8.3f s\n", editorTotal);
    std::printf("editor / engine total  %8.2f (target <= 5)\n", editorTotal / engineTotal);
    std::printf("same tagged text       %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
