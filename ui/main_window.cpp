// SPDX-License-Identifier: MIT
#include "main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include <filesystem>
#include <system_error>

#include "clipboard_route.h"
#include "error_box.h"
#include "errors.h"
#include "formats/document_file.h"
#include "preview_window.h"
#include "rules/color_notation.h"
#include "scan/tag_scan.h"

tagwright::TTextsToFind TextsToFind;
std::int32_t ScanPos = 0;
bool ScanAborted = false;
TForm1* Form1 = nullptr;

namespace {

// The window's outer size at 96 dots per inch.
constexpr QSize kDesignSize{783, 540};
// A scan lets the window repaint and take commands this often.
constexpr qint64 kEventIntervalMs = 10;

bool isRegularFile(const QString& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path.toStdString(), error);
}

}  // namespace

TForm1::TForm1(const QStringList& commandLine, QWidget* parent)
    : QMainWindow(parent), commandLine_(commandLine) {
    setWindowTitle(QStringLiteral("Tagwright"));

    RichEdit1 = new RichEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this, &TForm1::showPopupMenu);
    setCentralWidget(RichEdit1);

    buildMenus();
    placeOnScreen();
    ErrorBox::Guard([this] { FormCreate(); });
}

void TForm1::buildMenus() {
    const auto item = [this](QMenu* menu, const char* name, const char* caption, Handler handler) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        onTriggered(action, handler);
        return action;
    };
    const auto separator = [](QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(QString::fromUtf8(name));
        return action;
    };

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    paste1 = item(PopupMenu1, "paste1", "Paste", &TForm1::paste1Click);
    Copy1 = item(PopupMenu1, "Copy1", "Copy", &TForm1::Copy1Click);
    N1 = separator(PopupMenu1, "N1");
    est1 = item(PopupMenu1, "est1", "Scan and Format", &TForm1::est1Click);
    Color1 = item(PopupMenu1, "Color1", "Find Color Code", &TForm1::Color1Click);

    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    File1 = MainMenu1->addMenu(QStringLiteral("File"));
    File1->setObjectName(QStringLiteral("File1"));
    OpenFile1 = item(File1, "OpenFile1", "Open File", &TForm1::OpenFile1Click);
    SaveFile1 = item(File1, "SaveFile1", "Save File", &TForm1::SaveFile1Click);
    N2 = separator(File1, "N2");
    Close1 = item(File1, "Close1", "Close", &TForm1::Close1Click);
    OpenForumPost1 = item(File1, "OpenForumPost1", "Open Forum Post…", &TForm1::OpenForumPost1Click);
    Scan1 = MainMenu1->addMenu(QStringLiteral("Scan"));
    Scan1->setObjectName(QStringLiteral("Scan1"));
    ScanNow1 = item(Scan1, "ScanNow1", "Scan Now", &TForm1::ScanNow1Click);
    AbortScan1 = item(Scan1, "AbortScan1", "Abort Scan", &TForm1::AbortScan1Click);
    Rules1 = new RulesMenu(Memo2, TextsToFind, this);
    MainMenu1->addMenu(Rules1);
    onTriggered(Rules1->Preview1, &TForm1::Preview1Click);
}

// Outer size scaled by the screen's logical dots per inch, centred on the screen. The frame is
// the window manager's and unknown before the first show, so the size goes to the window.
void TForm1::placeOnScreen() {
    const QScreen* where = screen();
    const QSize outer = kDesignSize * (where->logicalDotsPerInch() / 96.0);
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, outer, where->availableGeometry()));
}

// Every handler invocation goes through the error box, so no handler needs a try of its own.
void TForm1::onTriggered(QAction* item, Handler handler) {
    connect(item, &QAction::triggered, this, [this, handler] { ErrorBox::Guard([this, handler] { (this->*handler)(); }); });
}

void TForm1::showPopupMenu(const QPoint& position) {
    PopupMenu1->popup(RichEdit1->viewport()->mapToGlobal(position));
}

void TForm1::paste1Click() { RichEdit1->PasteFromClipboard(); }

// The document half runs first; an error in it leaves the rules unread for the whole run.
void TForm1::FormCreate() {
    RichEdit1->clearDocument();
    if (commandLine_.size() > 1 && isRegularFile(commandLine_.at(1)))
        RichEdit1->setRichText(tagwright::LoadDocumentFile(commandLine_.at(1).toStdString()));
    tagwright::LoadRules(Memo2, TextsToFind);
}

void TForm1::Color1Click() {
    const std::string code = tagwright::ColorToString(RichEdit1->SelColor());
    setWindowTitle(QString::fromStdString(code));
    CopyThroughMemo(Memo1, code);
}

void TForm1::Copy1Click() { RichEdit1->CopyToClipboard(); }

void TForm1::NotFoundText(const std::string& tagName) {
    tagwright::TagScan scan = makeScan();
    scan.NotFoundText(tagName);
    putLastTagOnClipboard(scan);
}

void TForm1::FoundTextp(const std::string& tagName) {
    tagwright::TagScan scan = makeScan();
    scan.FoundTextp(tagName);
    putLastTagOnClipboard(scan);
}

void TForm1::OpenFile1Click() {
    if (OpenDialog1.Execute(this))
        RichEdit1->setRichText(tagwright::LoadDocumentFile(OpenDialog1.FileName().toStdString()));
}

void TForm1::SaveFile1Click() {
    if (SaveDialog1.Execute(this))
        tagwright::SaveDocumentFile(RichEdit1->toRichText(), SaveDialog1.FileName().toStdString());
}

void TForm1::Close1Click() { close(); }

// A post is read as the forum of the checked preset writes and shows it; a rules file of
// one's own names no forum, so the command says what to choose instead of guessing one.
void TForm1::OpenForumPost1Click() {
    const std::optional<std::string>& forum = Rules1->ActiveForum();
    if (!forum)
        throw tagwright::Exception("Choose a forum in the Rules menu to open its posts");
    if (OpenDialog1.Execute(this))
        RichEdit1->setRichText(tagwright::LoadForumPostFile(OpenDialog1.FileName().toStdString(), *forum));
}

void TForm1::ScanNow1Click() { ScanAllText(); }

void TForm1::AbortScan1Click() {
    ScanAborted = true;
    setWindowTitle(QStringLiteral("Scan Aborted"));
}

// The engine clears the abort flag as a scan starts; the title keeps what it shows.
void TForm1::ScanAllText() {
    const ScanLock lock(*this);
    tagwright::TagScan scan = makeScan();
    sinceEvents_.invalidate();
    scan.ScanAllText();
    putLastTagOnClipboard(scan);
}

void TForm1::est1Click() { ScanAllText(); }

// Reads a copy of the document, so that the editor's selection stays where the user left it.
void TForm1::Preview1Click() {
    tagwright::RichText tagged = RichEdit1->toRichText();
    if (!PreviewWindow1)
        PreviewWindow1 = new PreviewWindow(this);
    PreviewWindow1->showTagged(tagged, TextsToFind, Rules1->ActiveForum(), Rules1->ActiveName());
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!scanning_)
        return QMainWindow::closeEvent(event);
    closeRequested_ = true;
    event->ignore();
}

tagwright::TagScan TForm1::makeScan() {
    tagwright::TagScan scan(*RichEdit1, TextsToFind, Memo1, ScanPos, ScanAborted);
    scan.processPendingEvents = [this] { keepWindowLive(); };
    return scan;
}

// Called before every step of a walk: the window repaints and takes commands ("Abort Scan"
// among them), but not so often that event processing dominates the walk. The editor brings
// its view (and the scrolled-to caret) up to the scan by itself while events are processed.
void TForm1::keepWindowLive() {
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventIntervalMs)
        return;
    QCoreApplication::processEvents();
    sinceEvents_.start();
}

// Commands that change the document stay off while a scan walks it: the walk holds its place
// only in ScanPos and would tag text it never examined. The rules sets stay off too: the walk
// holds on to the rule table. Released also when the scan fails.
TForm1::ScanLock::ScanLock(TForm1& window) : window_(window) { window_.setScanning(true); }

TForm1::ScanLock::~ScanLock() {
    window_.setScanning(false);
    if (window_.closeRequested_) {
        window_.closeRequested_ = false;
        window_.close();
    }
}

void TForm1::setScanning(bool scanning) {
    scanning_ = scanning;
    RichEdit1->setReadOnly(scanning);
    for (QAction* command : {OpenFile1, OpenForumPost1, paste1, ScanNow1, est1})
        command->setEnabled(!scanning);
    Rules1->setChoosingEnabled(!scanning);
}

// Tags travel into the document by InsertText; only the last one reaches the clipboard, and a
// scan that inserted none leaves the clipboard alone.
void TForm1::putLastTagOnClipboard(const tagwright::TagScan& scan) {
    if (!scan.lastTag().empty())
        CopyThroughMemo(Memo1, QString::fromStdU16String(scan.lastTag()).toStdString());
}
