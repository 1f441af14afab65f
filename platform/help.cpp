// The help engine: shows the pages of one of our help files in a viewer window.
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <sstream>

#include "platform/files.h"
#include "platform/helpfile.h"
#include "platform/qt_internal.h"
#include "platform/services.h"

using namespace platform_detail;

namespace {

constexpr const char* kSignature = "TARNWICK HELP 1";

std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

HelpTopic g_last_page;

class HelpViewer : public QWidget {
public:
    HelpViewer() {
        setWindowTitle("Help");
        resize(460, 380);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        browser_ = new QTextBrowser(this);
        browser_->setOpenLinks(false);
        layout->addWidget(browser_);
        QObject::connect(browser_, &QTextBrowser::anchorClicked, [this](const QUrl& url) {
            if (url.scheme() == "topic") ShowTopic(url.path().toInt());
            else if (url.scheme() == "contents") ShowContents();
        });
    }
    void Load(const std::string& file, const HelpFileContents& c) {
        file_ = file;
        contents_ = c;
    }
    void ShowContents() {
        QString html = "<h3>" + Esc(contents_.contents.title) + "</h3>" + Para(contents_.contents.text) + "<ul>";
        std::string text = contents_.contents.text;
        for (const auto& [n, t] : contents_.topics) {
            html += "<li><a href=\"topic:" + QString::number(n) + "\">" + Esc(t.title) + "</a></li>";
            text += "\n" + t.title;
        }
        html += "</ul>";
        Present(contents_.contents.title, text, html);
    }
    void ShowTopic(int n) {
        auto it = contents_.topics.find(n);
        HelpTopic t = it != contents_.topics.end()
                          ? it->second
                          : HelpTopic{"Help", "Topic " + std::to_string(n) + " is not in " + ExtractFileName(file_) + "."};
        Present(t.title, t.text,
                "<h3>" + Esc(t.title) + "</h3>" + Para(t.text) + "<p><a href=\"contents:\">Contents</a></p>");
    }

private:
    static QString Esc(const std::string& s) { return Q(s).toHtmlEscaped(); }
    static QString Para(const std::string& s) {
        QString out;
        for (const QString& p : Q(s).split("\n\n", Qt::SkipEmptyParts)) out += "<p>" + p.toHtmlEscaped() + "</p>";
        return out;
    }
    void Present(const std::string& title, const std::string& text, const QString& html) {
        g_last_page = {title, text};
        setWindowTitle(Q(title + " - " + ExtractFileName(file_)));
        browser_->setHtml(html);
        show();
        if (!TestingMode()) {
            raise();
            activateWindow();
        }
    }
    QTextBrowser* browser_;
    std::string file_;
    HelpFileContents contents_;
};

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
        if (!viewer_) viewer_ = new HelpViewer;  // lives as long as the program
        viewer_->Load(path, parsed);
        contents ? viewer_->ShowContents() : viewer_->ShowTopic(topic);
        return true;
    }
    HelpViewer* viewer_ = nullptr;
};

}  // namespace

bool ParseHelpFile(const std::string& text, HelpFileContents& out) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || Trimmed(line) != kSignature) return false;
    out = {};
    HelpTopic* current = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == ';') continue;
        if (line.rfind("@contents", 0) == 0) {
            current = &out.contents;
            current->title = Trimmed(line.substr(9));
            continue;
        }
        if (line.rfind("@topic", 0) == 0) {
            std::istringstream head(line.substr(6));
            int n = 0;
            if (!(head >> n)) return false;
            std::string title;
            std::getline(head, title);
            current = &out.topics[n];
            current->title = Trimmed(title);
            continue;
        }
        if (!current) continue;
        if (!current->text.empty()) current->text += "\n";
        current->text += line;
    }
    out.contents.text = Trimmed(out.contents.text);
    for (auto& [n, t] : out.topics) t.text = Trimmed(t.text);
    return true;
}

std::string FindHelpFile(const std::string& name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return FileExists(name) ? name : std::string();
    for (const std::string& dir : {ExtractFileDir(ProgramFilePath()), GetCurrentDir()}) {
        std::string p = dir + "/" + name;
        if (FileExists(p)) return p;
    }
    return {};
}

HelpTopic LastHelpPage() { return g_last_page; }

std::shared_ptr<HelpService> CreateHelpService() { return std::make_shared<SimpleHelp>(); }
