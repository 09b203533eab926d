// SPDX-License-Identifier: MIT
// Times opening a document and scanning it in the window's editor against the engine alone,
// for the same RTF file and rules, and prints the times and their ratios. Times are processor
// time: the machines the bench runs on are often shared, and the wall clock counts their load. The window's target:
// opening and scanning take at most 5 times what the engine takes to read and scan.
//
//   editor_scan_bench DOCUMENT.rtf RULES.ini [--events]
//
// --events also opens and scans the document a second time letting events through as the
// window does (the view then catches up with the scan, which costs far more on big documents).
//
//   editor_scan_bench DOCUMENT.rtf RULES.ini --against BASE.ini [RUNS]
//
// --against times the scan, RUNS times (9 unless given) with each rules file in turn, in a
// freshly opened editor and in the engine's document, and prints the medians and their
// ratios: what RULES.ini (structure rules, say) costs in the window over BASE.ini.

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "formats/document_file.h"
#include "model/memo.h"
#include "model/rich_text.h"
#include "rich_edit.h"
#include "rules/rules.h"
#include "scan/tag_scan.h"

namespace {

double secondsOf(const std::function<void()>& work) {
    const std::clock_t start = std::clock();
    work();
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

// Like the window, which lets its events through every 10 ms of a scan: then the view keeps
// up with the scan, laying out what the scan has passed.
constexpr qint64 kEventIntervalMs = 10;

double scanSeconds(tagwright::Editor& editor, const std::string& rulesPath, bool processEvents = false) {
    tagwright::Memo rulesMemo;
    tagwright::TTextsToFind rules;
    tagwright::LoadRules(rulesMemo, rules, rulesPath);
    tagwright::Memo memo1;
    std::int32_t scanPos = 0;
    bool scanAborted = false;
    tagwright::TagScan scan(editor, rules, memo1, scanPos, scanAborted);
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    if (processEvents) {
        scan.processPendingEvents = [&] {
            if (sinceEvents.elapsed() < kEventIntervalMs) return;
            QCoreApplication::processEvents();
            sinceEvents.start();
        };
    }
    return secondsOf([&] { scan.ScanAllText(); });
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The scan of `document` with each rules file, in turn, `runs` times: in the editor, opened
// afresh each time, and in the engine's document, for comparison.
int compareRules(const tagwright::RichText& document, const std::string& rulesPath, const std::string& basePath, int runs) {
    struct Times {
        const std::string& rules;
        std::vector<double> editor, engine;
    } withRules{rulesPath, {}, {}}, withBase{basePath, {}, {}};
    for (int run = 0; run < runs; ++run) {
        for (Times* times : {&withBase, &withRules}) {
            RichEdit edit;
            edit.resize(775, 486);
            edit.show();
            edit.setRichText(document);
            times->editor.push_back(scanSeconds(edit, times->rules));
            tagwright::RichText engineDocument = document;
            times->engine.push_back(scanSeconds(engineDocument, times->rules));
        }
    }
    std::printf("positions              %d\n", document.TextLength());
    for (const char* where : {"editor", "engine"}) {
        const bool editor = where == std::string("editor");
        const double rules = median(editor ? withRules.editor : withRules.engine);
        const double base = median(editor ? withBase.editor : withBase.engine);
        std::printf("%s scan: %8.3f s against %8.3f s, %.2f times (medians of %d)\n", where, rules, base, rules / base, runs);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool withEvents = argc == 4 && std::string(argv[3]) == "--events";
    const bool against = (argc == 5 || argc == 6) && std::string(argv[3]) == "--against";
    const int runs = argc == 6 ? std::atoi(argv[5]) : 9;
    if ((argc != 3 && !withEvents && !against) || runs < 1) {
        std::fprintf(stderr, "usage: editor_scan_bench DOCUMENT.rtf RULES.ini [--events]\n"
                             "       editor_scan_bench DOCUMENT.rtf RULES.ini --against BASE.ini [RUNS]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tagwright::RichText loaded;
    const double read = secondsOf([&] { loaded = tagwright::LoadDocumentFile(argv[1]); });
    if (against) return compareRules(loaded, argv[2], argv[4], runs);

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
    if (withEvents) {
        RichEdit windowEdit;
        windowEdit.resize(775, 486);
        windowEdit.show();
        const double windowTotal =
            read + secondsOf([&] { windowEdit.setRichText(loaded); }) + scanSeconds(windowEdit, argv[2], true);
        std::printf("with events: editor    %8.3f s (%.2f times the engine)\n", windowTotal, windowTotal / engineTotal);
    }
    std::printf("same tagged text       %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
