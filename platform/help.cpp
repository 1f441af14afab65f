// The help engine: shows the pages of one of our help files in a viewer window.
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <sstream>
#include <string_view>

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

// A page is drawn from the help file alone: it loads no picture, style sheet
// or other file that it names, whatever the path.
class PageDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    // A picture must be given, or the text engine reads the file itself.
    QVariant loadResource(int type, const QUrl&) override {
        if (type == QTextDocument::ImageResource) return QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        if (type == QTextDocument::StyleSheetResource) return QString();
        return {};
    }
};

// A page leads only to its own file's topics and to the contents.
bool LeadsWithinTheFile(const QString& href, const HelpFileContents& file) {
    if (href == "contents:") return true;
    if (!href.startsWith("topic:") || href.size() == 6 || href.size() > 15) return false;
    for (qsizetype i = 6; i < href.size(); ++i)
        if (!href[i].isDigit() || href[i].unicode() > '9') return false;
    return file.topics.count(href.mid(6).toInt()) > 0;
}

// Pictures go (the help shows none), and a link that leads anywhere else is
// left as plain words.
void KeepToTheFile(QTextDocument& doc, const HelpFileContents& file) {
    struct Piece {
        int position, length;
        bool picture;
    };
    std::vector<Piece> pieces;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            if (f.isImageFormat()) pieces.push_back({frag.position(), frag.length(), true});
            else if (f.isAnchor() && !LeadsWithinTheFile(f.anchorHref(), file))
                pieces.push_back({frag.position(), frag.length(), false});
        }
    }
    QTextCursor c(&doc);
    for (auto p = pieces.rbegin(); p != pieces.rend(); ++p) {
        c.setPosition(p->position);
        c.setPosition(p->position + p->length, QTextCursor::KeepAnchor);
        if (p->picture) {
            c.removeSelectedText();
            continue;
        }
        QTextCharFormat f = c.charFormat();
        f.setAnchor(false);
        f.setAnchorHref(QString());
        f.setAnchorNames({});
        f.clearForeground();
        f.setFontUnderline(false);
        c.setCharFormat(f);
    }
}

HelpPage PageShown(const std::string& title, const QTextDocument& doc, bool back, bool forward) {
    HelpPage page{title, Utf8(doc.toPlainText()), {}, false, back, forward};
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString previous;  // a link broken into fragments (bold inside it) counts once
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextCharFormat f = it.fragment().charFormat();
            QString href = f.isAnchor() ? f.anchorHref() : QString();
            if (!href.isEmpty() && href != previous) page.links.push_back(Utf8(href));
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
        setAttribute(Qt::WA_QuitOnClose, false);
        resize(640, 560);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* bar = new QHBoxLayout;
        bar->setContentsMargins(6, 4, 6, 4);
        back_ = NewButton("Back", QStyle::SP_ArrowBack, [this] { Back(); });
        forward_ = NewButton("Forward", QStyle::SP_ArrowForward, [this] { Forward(); });
        bar->addWidget(back_);
        bar->addWidget(forward_);
        bar->addStretch();
        layout->addLayout(bar);
        browser_ = new QTextBrowser(this);
        browser_->setDocument(new PageDocument(browser_));
        browser_->setOpenLinks(false);
        browser_->document()->setDocumentMargin(12);
        layout->addWidget(browser_);
        browser_->installEventFilter(this);
        browser_->viewport()->installEventFilter(this);
        QObject::connect(browser_, &QTextBrowser::anchorClicked, [this](const QUrl& url) {
            const QString href = url.toString();
            if (!LeadsWithinTheFile(href, contents_)) return;
            if (href == "contents:") ShowContents();
            else ShowTopic(href.mid(6).toInt());
        });
        UpdateButtons();
    }
    // A file other than the one shown starts a new history.
    void Load(const std::string& file, HelpFileContents&& c) {
        if (file != file_) {
            history_.clear();
            at_ = -1;
        }
        file_ = file;
        contents_ = std::move(c);
    }
    void ShowContents() { Visit({true, 0}); }
    void ShowTopic(int n) { Visit({false, n}); }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowBlocked) StayUsable();
        return QWidget::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        if (Steps(e)) return;
        QWidget::keyPressEvent(e);
    }
    // Closed, the viewer forgets the pages read, as a help program that ends does.
    void closeEvent(QCloseEvent* e) override {
        history_.clear();
        at_ = -1;
        UpdateButtons();
        QWidget::closeEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (!Steps(e)) QWidget::mousePressEvent(e);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The modal window we stand beside went away: stand beside the next one.
        if (watched == beside_ && e->type() == QEvent::Hide) QTimer::singleShot(0, this, [this] { StayUsable(); });
        // Ahead of the text browser, which has a history of its own for these.
        if (watched == browser_ && e->type() == QEvent::KeyPress) return Steps(static_cast<QKeyEvent*>(e));
        if (watched == browser_->viewport() && e->type() == QEvent::MouseButtonPress)
            return Steps(static_cast<QMouseEvent*>(e));
        return false;
    }

private:
    struct Page {
        bool contents;
        int topic;
        int scrolled = 0;
        bool operator==(const Page& o) const { return contents == o.contents && (contents || topic == o.topic); }
    };

    QPushButton* NewButton(const char* text, QStyle::StandardPixmap icon, std::function<void()> act) {
        auto* b = new QPushButton(style()->standardIcon(icon), text, this);
        b->setFocusPolicy(Qt::NoFocus);  // the keys stay with the page
        QObject::connect(b, &QPushButton::clicked, act);
        return b;
    }
    // Alt+Left, Backspace and the mouse's back button go back; Alt+Right and
    // its forward button go forward.
    bool Steps(QKeyEvent* e) {
        const auto mods = e->modifiers() & ~Qt::KeypadModifier;
        if ((e->key() == Qt::Key_Left && mods == Qt::AltModifier) ||
            (e->key() == Qt::Key_Backspace && mods == Qt::NoModifier) || e->key() == Qt::Key_Back) {
            Back();
            return true;
        }
        if ((e->key() == Qt::Key_Right && mods == Qt::AltModifier) || e->key() == Qt::Key_Forward) {
            Forward();
            return true;
        }
        return false;
    }
    bool Steps(QMouseEvent* e) {
        if (e->button() == Qt::BackButton) Back();
        else if (e->button() == Qt::ForwardButton) Forward();
        else return false;
        return true;
    }
    // The page asked for comes after the one shown, and those ahead go; the
    // page shown asked for again stays where the reader is on it.
    void Visit(const Page& page) {
        Remember();
        if (at_ >= 0 && history_[size_t(at_)] == page) {
            Present(history_[size_t(at_)]);
            return;
        }
        history_.resize(size_t(at_ + 1));
        history_.push_back(page);
        at_ = int(history_.size()) - 1;
        Present(history_.back());
    }
    void Back() {
        if (at_ <= 0) return;
        Remember();
        --at_;
        Present(history_[size_t(at_)]);
    }
    void Forward() {
        if (at_ + 1 >= int(history_.size())) return;
        Remember();
        ++at_;
        Present(history_[size_t(at_)]);
    }
    // Where the reader was on the page, for coming back to it.
    void Remember() {
        if (at_ >= 0) history_[size_t(at_)].scrolled = browser_->verticalScrollBar()->value();
    }
    void UpdateButtons() {
        back_->setEnabled(at_ > 0);
        forward_->setEnabled(at_ + 1 < int(history_.size()));
    }
    void Present(const Page& page) {
        std::string title, markdown;
        if (page.contents) {
            title = contents_.contents.title;
            markdown = contents_.contents.text;
        } else if (auto it = contents_.topics.find(page.topic); it != contents_.topics.end()) {
            title = it->second.title;
            markdown = "[Contents](contents:)\n\n" + it->second.text;
        } else {
            title = "Help";
            markdown = "[Contents](contents:)\n\nTopic " + std::to_string(page.topic) + " is not in " +
                       ExtractFileName(file_) + ".";
        }
        // Markdown without HTML: a page is words, tables and links, and Qt's
        // reading of HTML in Markdown loses the rest of a page after a picture.
        QTextDocument& doc = *browser_->document();
        doc.setMarkdown(Q("# " + title + "\n\n" + markdown),
                        QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML));
        KeepToTheFile(doc, contents_);
        Polish(doc);
        UpdateButtons();
        g_last_page = PageShown(title, doc, back_->isEnabled(), forward_->isEnabled());
        setWindowTitle(Q(title + " - " + contents_.contents.title));
        show();
        browser_->verticalScrollBar()->setValue(page.scrolled);
        StayUsable();
        if (!TestingMode()) {
            raise();
            activateWindow();
        }
    }
    void StayUsable() {
        QWindow* me = windowHandle();
        if (!me) return;
        QWindow* top = QGuiApplication::modalWindow();
        if (top == me) top = nullptr;
        if (me->transientParent() != top) me->setTransientParent(top);
        if (beside_ != top) {
            if (beside_) beside_->removeEventFilter(this);
            beside_ = top;
            if (top) top->installEventFilter(this);
        }
    }
    QTextBrowser* browser_;
    QPushButton *back_, *forward_;
    std::string file_;
    HelpFileContents contents_;
    std::vector<Page> history_;  // the pages read, in order
    int at_ = -1;                // the one shown
    QPointer<QWindow> beside_;
};

HelpViewer* g_viewer = nullptr;  // made on the first request, lives as long as the program

class SimpleHelp : public HelpService {
public:
    bool Contents(const std::string& file) override { return Show(file, true, 0); }
    bool Topic(const std::string& file, int topic) override { return Show(file, false, topic); }

private:
    bool Show(const std::string& file, bool contents, int topic) {
        std::string path = FindHelpFile(file);
        if (path.empty()) {
            MessageBox("Cannot find the help file \"" + file + "\" (looked beside the program and in the current folder).",
                       "Help", TMsgBoxIcon::Exclamation, mbOK);
            return false;
        }
        HelpFileContents parsed;
        {
            std::string text;
            try {
                text = ReadFileText(path);
            } catch (const std::exception& e) {
                MessageBox("Cannot read the help file \"" + path + "\": " + e.what() + ".", "Help",
                           TMsgBoxIcon::Exclamation, mbOK);
                return false;
            }
            if (!ParseHelpFile(text, parsed)) {
                MessageBox("\"" + path + "\" is not a Tarnwick help file.", "Help", TMsgBoxIcon::Exclamation, mbOK);
                return false;
            }
        }
        if (!g_viewer) g_viewer = new HelpViewer;
        g_viewer->Load(path, std::move(parsed));
        contents ? g_viewer->ShowContents() : g_viewer->ShowTopic(topic);
        return true;
    }
};

}  // namespace

namespace {

// The next line of the rest, without its line break; false at the end.
bool NextLine(std::string_view& rest, std::string_view& line) {
    if (rest.empty()) return false;
    const size_t end = std::min(rest.find('\n'), rest.size());
    line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return true;
}

std::string_view WithoutReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

void TrimInPlace(std::string& s) {
    const size_t e = s.find_last_not_of(" \t\r\n");
    s.erase(e == std::string::npos ? 0 : e + 1);
    s.erase(0, s.find_first_not_of(" \t\r\n"));
}

}  // namespace

// Each page's text is copied once out of the file's text, and nothing else of
// the file is: the file takes twice its size in memory while it is read.
bool ParseHelpFile(const std::string& text, HelpFileContents& out) {
    std::string_view rest(text), line;
    if (!NextLine(rest, line) || line.size() > 64 || Trimmed(std::string(line)) != kSignature) return false;
    out = {};
    HelpTopic* current = nullptr;
    const char* body = nullptr;  // where the current page's lines begin in the file
    auto endPage = [&](const char* end) {
        if (!current) return;
        std::string_view lines(body, size_t(end - body));
        current->text.reserve(current->text.size() + lines.size() + 1);
        for (std::string_view l; NextLine(lines, l);) current->text.append(WithoutReturn(l)).push_back('\n');
    };
    for (;;) {
        const char* at = rest.data();
        if (!NextLine(rest, line)) break;
        line = WithoutReturn(line);
        if (!current && !line.empty() && line[0] == ';') continue;
        const bool contents = line.substr(0, 9) == "@contents";
        if (!contents && line.substr(0, 6) != "@topic") continue;
        endPage(at);
        body = rest.data();
        if (contents) {
            current = &out.contents;
            current->title = Trimmed(std::string(line.substr(9)));
            continue;
        }
        std::istringstream head{std::string(line.substr(6))};
        int n = 0;
        if (!(head >> n)) return false;
        std::string title;
        std::getline(head, title);
        current = &out.topics[n];
        current->title = Trimmed(title);
        current->text.clear();
    }
    endPage(text.data() + text.size());
    TrimInPlace(out.contents.text);
    for (auto& [n, t] : out.topics) TrimInPlace(t.text);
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
