// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <string>

#include "file_dialog.h"
#include "model/memo.h"
#include "rich_edit.h"
#include "rules/rules.h"
#include "rules_menu.h"

class QAction;
class QCloseEvent;
class QMenu;
class QMenuBar;
class QPoint;
class PreviewWindow;

namespace tagwright {
class TagScan;
}

// The program's one window: the document editor, two hidden plain-text stores, the menus and
// the commands behind them. Handlers stay thin; the work is the engine's.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and its controls, then runs FormCreate on the command line (program
    // first) before the window is ever shown; an error there is shown and construction goes on.
    explicit TForm1(const QStringList& commandLine, QWidget* parent = nullptr);

    RichEdit* RichEdit1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* paste1 = nullptr;
    QAction* N1 = nullptr;
    tagwright::Memo Memo1;
    QAction* Color1 = nullptr;
    QAction* Copy1 = nullptr;
    tagwright::Memo Memo2;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* OpenFile1 = nullptr;
    QAction* SaveFile1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* OpenForumPost1 = nullptr;
    QAction* N2 = nullptr;
    FileDialog OpenDialog1{FileDialog::Kind::Open};
    FileDialog SaveDialog1{FileDialog::Kind::Save};
    QMenu* Scan1 = nullptr;
    QAction* ScanNow1 = nullptr;
    QAction* AbortScan1 = nullptr;
    QAction* est1 = nullptr;
    RulesMenu* Rules1 = nullptr;
    PreviewWindow* PreviewWindow1 = nullptr;  // made by the first Preview

    void paste1Click();
    void FormCreate();
    void Color1Click();
    void Copy1Click();
    void NotFoundText(const std::string& tagName);
    void FoundTextp(const std::string& tagName);
    void OpenFile1Click();
    void SaveFile1Click();
    void Close1Click();
    void OpenForumPost1Click();
    void ScanNow1Click();
    void AbortScan1Click();
    void ScanAllText();
    void est1Click();
    void Preview1Click();

protected:
    // A close asked for during a scan waits until the scan has returned.
    void closeEvent(QCloseEvent* event) override;

private:
    using Handler = void (TForm1::*)();

    class ScanLock {
    public:
        explicit ScanLock(TForm1& window);
        ~ScanLock();
        ScanLock(const ScanLock&) = delete;
        ScanLock& operator=(const ScanLock&) = delete;

    private:
        TForm1& window_;
    };

    void buildMenus();
    void placeOnScreen();
    void onTriggered(QAction* item, Handler handler);
    void showPopupMenu(const QPoint& position);

    tagwright::TagScan makeScan();
    void keepWindowLive();
    void setScanning(bool scanning);
    void putLastTagOnClipboard(const tagwright::TagScan& scan);

    QStringList commandLine_;
    QElapsedTimer sinceEvents_;
    bool scanning_ = false;
    bool closeRequested_ = false;
};

// Unit-level state: the rule table and the scan state, for the whole run.
extern tagwright::TTextsToFind TextsToFind;
extern std::int32_t ScanPos;
extern bool ScanAborted;

// The one window, set by main.
extern TForm1* Form1;
