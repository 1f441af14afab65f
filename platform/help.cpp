// The help engine: shows the pages of one of our help files in a viewer window.
#include <QGuiApplication>
#include <QTextCursor>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <sstream>

#include "platform/files.h"
#include "platform/helpfile.h"
#include "platform/qt_internal.h"
#include "platform/services.h"

using namespace platform_detail;

namespace {

// Turns a help file into pages and shows them one at a time in a single viewer window. A request
// finds the file, reads and parses it, and hands the pages to the viewer, which renders the chosen
// one from Markdown. A clicked link skips those steps and picks from the pages already loaded.
// Each rendered page is also recorded as plain data, and that record and the viewer are shared by
// every service object.
constexpr const char* kSignature = "TARNWICK HELP 2";

// Blank or empty input gives an empty string; otherwise both ends are cut, so "  ab " with b = 2
// and e = 3 keeps 2 characters.
std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

HelpPage g_last_page;

// Qt's Markdown gives tables no padding and headings no room above them.
void Polish(QTextDocument& doc) {
    QTextCursor c(&doc);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        // Plain text has level 0 and the page title level 1, so only the headings inside the page
        // get the extra room.
        if (f.headingLevel() < 2) continue;
        f.setTopMargin(14);
        c.setPosition(b.position());
        c.setBlockFormat(f);
    }
    for (QTextFrame* child : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(child);
        if (!table) continue;
        QTextTableFormat f = table->format();
        f.setCellPadding(4);
        f.setCellSpacing(0);
        f.setBorder(1);
        f.setBorderCollapse(true);
        f.setBorderBrush(QColor(160, 160, 160));
        f.setTopMargin(6);
        f.setBottomMargin(6);
        table->setFormat(f);
    }
}

// Reads the rendered document rather than the Markdown, so it must run after setMarkdown. The
// block walk also enters table cells, so links in a table are collected too.
HelpPage PageShown(const std::string& title, const QTextDocument& doc) {
    HelpPage page{title, Utf8(doc.toPlainText()), {}, false};
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString previous;  // a link broken into fragments (bold inside it) counts once
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextCharFormat f = it.fragment().charFormat();
            QString href = f.isAnchor() ? f.anchorHref() : QString();
            if (!href.isEmpty() && href != previous) page.links.push_back(Utf8(href));
            // Plain text between two links resets this to empty, so the same target linked twice
            // in one paragraph is listed twice, while [a **b** c](topic:3) is listed once.
            previous = href;
        }
    }
    for (QTextFrame* child : doc.rootFrame()->childFrames())
        if (qobject_cast<QTextTable*>(child)) page.hasTable = true;
    return page;
}

// The help engine was a program of its own, so it works beside every window
// of ours, a modal one too. Qt lets a window take input beside a modal window
// when it is that window's transient child; the viewer becomes one of the
// modal window on top whenever that changes.
class HelpViewer : public QWidget {
public:
    HelpViewer() {
        setWindowTitle("Help");
        // An open help window must not keep the program running after its last real window has
        // closed.
        setAttribute(Qt::WA_QuitOnClose, false);
        resize(640, 560);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        browser_ = new QTextBrowser(this);
        // With this off the browser does not try to load "topic:12" as a document itself; it only
        // reports the click, and the handler below picks the page.
        browser_->setOpenLinks(false);
        browser_->document()->setDocumentMargin(12);
        layout->addWidget(browser_);
        QObject::connect(browser_, &QTextBrowser::anchorClicked, [this](const QUrl& url) {
            // For "topic:12" the scheme is "topic" and the path "12". A path that is no number
            // becomes 0 and is looked up like any other topic.
            if (url.scheme() == "topic") ShowTopic(url.path().toInt());
            else if (url.scheme() == "contents") ShowContents();
        });
    }
    void Load(const std::string& file, const HelpFileContents& c) {
        file_ = file;
        contents_ = c;
    }
    void ShowContents() { Present(contents_.contents.title, contents_.contents.text, false); }
    void ShowTopic(int n) {
        auto it = contents_.topics.find(n);
        if (it != contents_.topics.end()) {
            Present(it->second.title, it->second.text, true);
        } else {
            // A missing topic is shown as a page of its own, with the link back to the contents,
            // so the reader is not left at a dead end.
            Present("Help", "Topic " + std::to_string(n) + " is not in " + ExtractFileName(file_) + ".", true);
        }
    }

protected:
    bool event(QEvent* e) override {
        // Qt sends this when a modal window starts to block the viewer, which is the moment to
        // become that window's transient child.
        if (e->type() == QEvent::WindowBlocked) StayUsable();
        return QWidget::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            // Closing only hides the widget, as it is not set to delete itself, so g_viewer stays
            // valid for the next request.
            close();
            return;
        }
        QWidget::keyPressEvent(e);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The modal window we stand beside went away: stand beside the next one.
        if (watched == beside_ && e->type() == QEvent::Hide) QTimer::singleShot(0, this, [this] { StayUsable(); });
        // The filter only watches; the modal window still gets every event.
        return false;
    }

private:
    // Ties the viewer to the modal window on top, or frees it when there is none. It can be called
    // at any time, as nothing happens when the parent and the watched window are already right.
    void StayUsable() {
        QWindow* me = windowHandle();
        // There is no native window before the first show, so there is nothing to attach yet.
        if (!me) return;
        QWindow* top = QGuiApplication::modalWindow();
        if (top == me) top = nullptr;
        if (me->transientParent() != top) me->setTransientParent(top);
        if (beside_ != top) {
            // beside_ is a QPointer and turns null when its window is destroyed, so the filter is
            // removed only from a living window.
            if (beside_) beside_->removeEventFilter(this);
            beside_ = top;
            if (top) top->installEventFilter(this);
        }
    }
    // The order matters: setMarkdown replaces the document, so Polish has to follow it each time,
    // and show must come before StayUsable, which needs the native window.
    void Present(const std::string& title, const std::string& markdown, bool linkToContents) {
        std::string md = "# " + title + "\n\n";
        if (linkToContents) md += "[Contents](contents:)\n\n";
        md += markdown;
        browser_->setMarkdown(Q(md));
        Polish(*browser_->document());
        g_last_page = PageShown(title, *browser_->document());
        setWindowTitle(Q(title + " - " + contents_.contents.title));
        show();
        StayUsable();
        if (!TestingMode()) {
            raise();
            activateWindow();
        }
    }
    QTextBrowser* browser_;
    std::string file_;
    HelpFileContents contents_;
    QPointer<QWindow> beside_;
};

HelpViewer* g_viewer = nullptr;  // made on the first request, lives as long as the program

class SimpleHelp : public HelpService {
public:
    bool Contents(const std::string& file) override { return Show(file, true, 0); }
    bool Topic(const std::string& file, int topic) override { return Show(file, false, topic); }

private:
    // Both requests end here; topic is ignored when contents is true. False means that no page was
    // shown and a message told why. A missing topic still returns true, since the viewer shows a
    // page about it.
    bool Show(const std::string& file, bool contents, int topic) {
        std::string path = FindHelpFile(file);
        if (path.empty()) {
            MessageBox("Cannot find the help file \"" + file + "\" (looked beside the program and in the current folder).",
                       "Help", TMsgBoxIcon::Exclamation, mbOK);
            return false;
        }
        // Parsed into a local first, so a file that fails leaves the viewer with the pages it
        // already had.
        HelpFileContents parsed;
        std::vector<std::uint8_t> bytes;
        try {
            bytes = ReadFileBytes(path);
        } catch (const std::exception& e) {
            MessageBox("Cannot read the help file \"" + path + "\": " + e.what() + ".", "Help",
                       TMsgBoxIcon::Exclamation, mbOK);
            return false;
        }
        if (!ParseHelpFile(std::string(bytes.begin(), bytes.end()), parsed)) {
            MessageBox("\"" + path + "\" is not a Tarnwick help file.", "Help", TMsgBoxIcon::Exclamation, mbOK);
            return false;
        }
        if (!g_viewer) g_viewer = new HelpViewer;
        // The file is read again on each request, so changes to it show the next time help is
        // asked for.
        g_viewer->Load(path, parsed);
        contents ? g_viewer->ShowContents() : g_viewer->ShowTopic(topic);
        return true;
    }
};

}  // namespace

bool ParseHelpFile(const std::string& text, HelpFileContents& out) {
    std::istringstream in(text);
    std::string line;
    // Trimming lets the signature line end in CR LF. On a mismatch out is left untouched; past
    // this point it is cleared and filled.
    if (!std::getline(in, line) || Trimmed(line) != kSignature) return false;
    out = {};
    HelpTopic* current = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Once a page has begun, a line starting with a semicolon belongs to its Markdown and is
        // kept.
        if (!current && !line.empty() && line[0] == ';') continue;
        if (line.rfind("@contents", 0) == 0) {
            current = &out.contents;
            current->title = Trimmed(line.substr(9));
            continue;
        }
        if (line.rfind("@topic", 0) == 0) {
            std::istringstream head(line.substr(6));
            int n = 0;
            // For " 3 Triangles" this takes the 3 and leaves " Triangles" as the title. A header
            // without a number rejects the whole file.
            if (!(head >> n)) return false;
            std::string title;
            std::getline(head, title);
            // Map entries do not move when others are added, so the pointer stays good while the
            // page's lines are collected.
            current = &out.topics[n];
            current->title = Trimmed(title);
            // A topic number used twice keeps the later title and text, not both texts joined.
            current->text.clear();
            continue;
        }
        if (!current) continue;
        current->text += line + "\n";
    }
    // Drops the blank lines between a header and its text, and those before the next header.
    out.contents.text = Trimmed(out.contents.text);
    for (auto& [n, t] : out.topics) t.text = Trimmed(t.text);
    return true;
}

std::string FindHelpFile(const std::string& name) {
    if (name.empty()) return {};
    // A name with a slash is taken as it stands and not searched for, even when it is a relative
    // path.
    if (name.find('/') != std::string::npos) return FileExists(name) ? name : std::string();
    for (const std::string& dir : {ExtractFileDir(ProgramFilePath()), GetCurrentDir()}) {
        std::string p = dir + "/" + name;
        if (FileExists(p)) return p;
    }
    return {};
}

HelpPage LastHelpPage() { return g_last_page; }

// Null until the first request that finds and parses its file.
QWidget* platform_detail::HelpViewerWindow() { return g_viewer; }

std::shared_ptr<HelpService> CreateHelpService() { return std::make_shared<SimpleHelp>(); }
