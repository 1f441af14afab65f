// The real operating-system services and the calls that use them.
#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/qt_internal.h"
#include "platform/services.h"

using namespace platform_detail;

// Carries out the program's message boxes, save dialogs, printing and starting of other programs
// through one shared set of replaceable services. Callers look the service up at each call, fill
// in a request and hand it over; a service that is not there counts as a cancelled dialog, a
// failed start or a printing error. InstallRealServices fills the set with the Qt versions, so it
// has to run before those calls can take effect. Apart from this, the code at the end holds back
// Qt's messages while the toolkit starts, and ends the program with one line if that start fails
// fatally.
std::shared_ptr<HelpService> CreateHelpService();  // help.cpp

namespace {

// A short message box is still as wide as its title needs in a window
// manager's title bar: the text in a bold title font, with room for the
// window's icon and its buttons. (The box sizes itself by its layout.)
void KeepTitleWhole(QMessageBox& box) {
    // Relies on the box laying itself out in a grid; with another layout the width is left alone.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont font = box.font();
    font.setBold(true);
    // A QFont is sized either in pixels or in points, and pixelSize() is -1 for the latter, so the
    // unit in use is the one scaled: 16 pixels become 20, 10 points become 12.5.
    if (font.pixelSize() > 0) font.setPixelSize(font.pixelSize() * 5 / 4);
    else font.setPointSizeF(font.pointSizeF() * 1.25);
    QFontMetrics fm(font);
    int needed = fm.horizontalAdvance(box.windowTitle()) + 8 * fm.height();
    QMargins m = grid->contentsMargins();
    // An empty row of no height across all columns forces the width. The layout adds its margins
    // itself, so they are taken off first: with 10 on each side, 360 needs a spacer of 340.
    grid->addItem(new QSpacerItem(needed - m.left() - m.right(), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

class RealMessages : public MessageService {
public:
    int Show(const MessageRequest& r) override {
        QMessageBox box;
        box.setWindowTitle(Q(r.title));
        box.setText(Q(r.text));
        switch (r.icon) {
            case TMsgBoxIcon::Stop: box.setIcon(QMessageBox::Critical); break;
            case TMsgBoxIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
            case TMsgBoxIcon::Information: box.setIcon(QMessageBox::Information); break;
            case TMsgBoxIcon::Question: box.setIcon(QMessageBox::Question); break;
            default: break;
        }
        struct B {
            TMsgDlgBtn bit;
            int result;
            const char* caption;
        };
        // The order of this table sets the order of the buttons and the default one, the first
        // made. MessageDlgCaption and MessageBox list their captions in the same order; the three
        // must stay in step, as captions are matched by position.
        static const B all[] = {{mbYes, mrYes, "&Yes"},       {mbNo, mrNo, "&No"},         {mbOK, mrOk, "OK"},
                                {mbCancel, mrCancel, "Cancel"}, {mbAbort, mrAbort, "&Abort"}, {mbRetry, mrRetry, "&Retry"},
                                {mbIgnore, mrIgnore, "&Ignore"}, {mbAll, mrAll, "&All"},      {mbHelp, 0, "&Help"}};
        std::vector<std::pair<QPushButton*, int>> made;
        size_t k = 0;
        for (const B& b : all) {
            if (!(r.buttons & b.bit)) continue;
            // k counts the buttons made, not the table rows: for Yes and Cancel, captions 0 and 1
            // are used although Cancel is the fourth row. When the request's captions run out, the
            // table's own serve.
            std::string caption = k < r.buttonCaptions.size() ? r.buttonCaptions[k] : b.caption;
            ++k;
            QPushButton* pb = box.addButton(Q(caption), QMessageBox::AcceptRole);
            made.emplace_back(pb, b.result);
            // Cancel comes after No in the table, so with both present Escape means Cancel.
            if (b.result == mrCancel || b.result == mrNo) box.setEscapeButton(pb);
        }
        if (!made.empty()) box.setDefaultButton(made.front().first);
        KeepTitleWhole(box);
        box.exec();
        for (auto& [pb, res] : made)
            if (box.clickedButton() == pb) return res;
        // Reached when no button made here was clicked, as with a request for no buttons, where Qt
        // supplies an OK of its own.
        return mrCancel;
    }
};

std::string g_opener = "xdg-open";

// An address has a scheme of two letters or more; anything else is a file.
bool IsAddress(const std::string& target) { return QUrl(Q(target)).scheme().size() > 1; }

// Absolute, a file name cannot pass for an option or an address. A name that
// is no UTF-8 text (a folder named in another encoding) would lose its bytes
// on the way as text: it goes as a file address of those bytes instead.
QString OpenerArgument(const std::string& target) {
    // A name like "c:/notes.txt" has the one-letter scheme "c", so it goes on as a file.
    if (IsAddress(target)) return Q(target);
    const std::string file = ExpandFileName(target);
    const QByteArray bytes(file.data(), qsizetype(file.size()));
    // Decoding replaces invalid bytes, so only valid UTF-8 comes back unchanged from the round
    // trip.
    if (QString::fromUtf8(bytes).toUtf8() == bytes) return Q(file);
    // The slash is left unencoded to keep the path's parts: a name ending in the byte E9 ends in
    // %E9.
    return "file://" + QString::fromLatin1(bytes.toPercentEncoding("/"));
}

class RealProcess : public ProcessService {
public:
    bool Start(const std::string& program, const std::vector<std::string>& args) override {
        QStringList list;
        for (const auto& a : args) list << Q(a);
        DefaultFileSizeSignalForChildren child_signals;
        // Detached, the program outlives this one; the result tells only that it started, not how
        // it ended.
        return QProcess::startDetached(Q(program), list);
    }
    bool Open(const std::string& target, std::function<void()> failedLater) override {
        // The opener's exit tells whether it found a program for the target,
        // so it is watched, not waited for. One still running when the
        // program ends is left running (never destroyed, never killed).
        auto* p = new QProcess;
        p->setProgram(Q(g_opener));
        p->setArguments({OpenerArgument(target)});
        // Keeps the opener from reading the input of the terminal this program was started from.
        p->setStandardInputFile(QProcess::nullDevice());
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        // Connected before the start so that a quick exit is not missed.
        QObject::connect(p, &QProcess::finished, p, [p, failedLater](int code, QProcess::ExitStatus status) {
            // The process object is still sending its signal here, so it is deleted later from the
            // event loop.
            p->deleteLater();
            if ((status != QProcess::NormalExit || code != 0) && failedLater) failedLater();
        });
        bool started;
        {
            // The block keeps this object alive for the start and no longer.
            DefaultFileSizeSignalForChildren child_signals;
            p->start();
            started = p->waitForStarted();
        }
        if (!started) {
            // A process that never started sends no finished signal, so nothing else would delete
            // it, and failedLater does not run: the caller learns of it from the result alone.
            delete p;
            return false;
        }
        return true;
    }
};

class RealPrinter : public PrinterService {
public:
    void Print(const PrintRequest& r) override {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) throw EPrinter("There is no default printer currently selected");
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(Q(r.caption));
        // The image refers to the request's pixels without copying them, so they must stay in
        // place until the drawing is done. A row is four bytes a pixel: 800 pixels take 3200.
        QImage img(reinterpret_cast<const uchar*>(r.pixels.data()), r.width, r.height, r.width * 4,
                   QImage::Format_ARGB32);
        QPainter p;
        if (!p.begin(&printer)) throw EPrinter("Printing in progress could not be started");
        QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        // Unscaled, one pixel takes one printer dot. At 600 dots per inch the proportional case
        // multiplies by 600 / 96 = 6.25 instead.
        double sx = 1, sy = 1;
        if (r.scaling == PrintScaling::Fit) {
            // The smaller ratio keeps the whole picture on the page in its proportions: 800 by 600
            // on a page of 4800 by 6800 gives 6 and 11.3, so it prints at 4800 by 3600. A small
            // picture is enlarged too.
            double s = std::min(double(page.width()) / r.width, double(page.height()) / r.height);
            sx = sy = s;
        } else if (r.scaling == PrintScaling::Proportional) {
            // The window's size on paper as on a 96 pixels per inch screen.
            sx = sy = printer.resolution() / 96.0;
        }
        p.drawImage(QRectF(0, 0, r.width * sx, r.height * sy), img);
        if (!p.end()) throw EPrinter("Printing failed");
    }
};

QString QtFilter(const std::string& filter) {
    // "Text (*.txt)|*.txt|All|*.*" -> "Text (*.txt) (*.txt);;All (*.*)"
    QStringList parts = Q(filter).split('|');
    QStringList out;
    // Parts are taken in pairs, so a last description without a pattern is dropped. Qt separates
    // patterns by blanks: "Pictures|*.bmp;*.svg" becomes "Pictures (*.bmp *.svg)".
    for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return out.join(";;");
}

class RealFileDialogs : public FileDialogService {
public:
    std::string Save(const SaveDialogRequest& r) override {
        QFileDialog dlg(nullptr, Q(r.title.empty() ? "Save As" : r.title));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        if (!r.filter.empty()) dlg.setNameFilter(QtFilter(r.filter));
        if (!r.defaultExt.empty()) dlg.setDefaultSuffix(Q(r.defaultExt));
        // Qt asks before overwriting unless told not to.
        if (!r.overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (!r.fileName.empty()) dlg.selectFile(Q(r.fileName));
        // The empty text stands for a cancelled dialog, and TSaveDialog::Execute reads it so.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
        return Utf8(dlg.selectedFiles().front());
    }
};

}  // namespace

// Returned by reference, so a service put in here is used from the next call on.
Services& CurrentServices() {
    static Services s;
    return s;
}

void InstallRealServices() {
    Services& s = CurrentServices();
    s.messages = std::make_shared<RealMessages>();
    s.help = CreateHelpService();
    s.process = std::make_shared<RealProcess>();
    s.printer = std::make_shared<RealPrinter>();
    s.fileDialogs = std::make_shared<RealFileDialogs>();
}

static std::string DlgCaption(TMsgDlgType t) {
    switch (t) {
        case mtWarning: return "Warning";
        case mtError: return "Error";
        case mtInformation: return "Information";
        case mtConfirmation: return "Confirm";
        // Other types carry the program's title, or none while there is no Application.
        default: return Application ? Application->Title() : "";
    }
}

static TMsgBoxIcon DlgIcon(TMsgDlgType t) {
    switch (t) {
        case mtWarning: return TMsgBoxIcon::Exclamation;
        case mtError: return TMsgBoxIcon::Stop;
        case mtInformation: return TMsgBoxIcon::Information;
        case mtConfirmation: return TMsgBoxIcon::Question;
        default: return TMsgBoxIcon::None;
    }
}

int MessageDlgCaption(const std::string& caption, const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                      int helpContext) {
    MessageRequest r;
    r.title = caption;
    r.text = msg;
    r.icon = DlgIcon(type);
    r.buttons = buttons;
    r.helpContext = helpContext;
    static const std::pair<TMsgDlgBtn, const char*> names[] = {
        {mbYes, "&Yes"},      {mbNo, "&No"},          {mbOK, "&OK"},       {mbCancel, "&Cancel"}, {mbAbort, "&Abort"},
        {mbRetry, "&Retry"}, {mbIgnore, "&Ignore"}, {mbAll, "&All"}, {mbHelp, "&Help"}};
    for (auto& [bit, name] : names)
        if (buttons & bit) r.buttonCaptions.push_back(name);
    // Holding its own pointer keeps the service alive while the box is open, even if the set is
    // changed meanwhile.
    auto m = CurrentServices().messages;
    return m ? m->Show(r) : mrCancel;
}

int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
    return MessageDlgCaption(DlgCaption(type), msg, type, buttons, helpContext);
}

int MessageBox(const std::string& text, const std::string& caption, TMsgBoxIcon icon, TMsgDlgButtons buttons) {
    MessageRequest r;
    r.title = caption;
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    // Only these four get captions here. They are also the first four in RealMessages' table, so
    // any other button falls back to its caption there without shifting these.
    if (buttons & mbYes) r.buttonCaptions.push_back("&Yes");
    if (buttons & mbNo) r.buttonCaptions.push_back("&No");
    if (buttons & mbOK) r.buttonCaptions.push_back("OK");
    if (buttons & mbCancel) r.buttonCaptions.push_back("Cancel");
    auto m = CurrentServices().messages;
    return m ? m->Show(r) : mrCancel;
}

// Blanks separate the parts of a command line; double quotes group them.
static std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> parts;
    std::string cur;
    // have tells an empty quoted part from no part at all: a "" between blanks yields an empty
    // argument, while two blanks in a row yield nothing.
    bool quoted = false, have = false;
    for (char c : line) {
        if (c == '"') {
            // Quotes are dropped and may open inside a part: a"b c"d is the single part ab cd.
            quoted = !quoted;
            have = true;
        } else if (c == ' ' && !quoted) {
            if (have) parts.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    // Ends the last part, including one whose closing quote is absent.
    if (have) parts.push_back(cur);
    return parts;
}

void SetDesktopOpener(const std::string& program) { g_opener = program; }

bool OpenWithDesktop(const std::string& target) {
    const std::string shown = IsAddress(target) ? "The address " + target : "The file " + ExpandFileName(target);
    // Captures the text by value, because the opener may fail after this function has returned.
    auto tell = [shown] {
        MessageBox(shown + " could not be opened.", Application ? Application->Title() : "", TMsgBoxIcon::Exclamation,
                   mbOK);
    };
    auto proc = CurrentServices().process;
    // True means only that the opener started; if it later exits with an error, tell runs then. A
    // failed start is told below, so either way the user sees one message.
    if (proc && proc->Open(target, tell)) return true;
    tell();
    return false;
}

unsigned WinExec(const std::string& commandLine, int) {
    auto parts = SplitCommandLine(commandLine);
    // WinExec's convention is kept for callers: a result above 31 means success, so 33 is success
    // and 2 failure.
    if (parts.empty()) return 2;
    std::string program = parts.front();
    std::vector<std::string> args(parts.begin() + 1, parts.end());
    std::string base = AnsiUpperCase(ExtractFileName(program));
    if (base == "NOTEPAD.EXE" || base == "NOTEPAD") {
        // The text editor of this desktop, through its opener. Its arguments
        // are files: made absolute, no name can pass for an address.
        bool ok = true;
        // The call stands before "&& ok" so that the remaining files are still opened after one
        // has failed.
        for (const auto& a : args) ok = OpenWithDesktop(ExpandFileName(a)) && ok;
        return ok ? 33 : 2;
    }
    auto proc = CurrentServices().process;
    return proc && proc->Start(program, args) ? 33 : 2;
}

unsigned ShellExecute(TForm*, const std::string& operation, const std::string& file, const std::string&,
                      const std::string&, int) {
    // An empty operation counts as "open"; no other is carried out.
    if (operation != "open" && !operation.empty()) return 31;
    if (file.empty()) return 2;
    // For ShellExecute success is any value above 32.
    return OpenWithDesktop(file) ? 42 : 2;
}

bool TSaveDialog::Execute() {
    auto d = CurrentServices().fileDialogs;
    if (!d) return false;
    // Filled by position, so the order has to match the fields of SaveDialogRequest.
    SaveDialogRequest r{Title, FileName, DefaultExt, Filter, OverwritePrompt};
    std::string chosen = d->Save(r);
    // After a cancel FileName keeps its earlier value.
    if (chosen.empty()) return false;
    FileName = chosen;
    return true;
}

namespace {

// Holds copies of the texts, as the pointers in Qt's message context need not outlast the
// handler's call.
struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

std::vector<HeldMessage> g_held_messages;
QtMessageHandler g_passed_on = nullptr;
std::string g_no_display_line;

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The line was put together beforehand, leaving only the writing to do here.
        std::fputs(g_no_display_line.c_str(), stderr);
        std::fflush(stderr);
        // Qt aborts when a handler returns from a fatal message, so this one doesn't return. _Exit
        // skips destructors and exit handlers.
        std::_Exit(1);
    }
    // Qt may leave context pointers null, and a std::string cannot be built from null.
    auto copy = [](const char* s) { return std::string(s ? s : ""); };
    g_held_messages.push_back({type, copy(context.file), copy(context.function), copy(context.category),
                               context.line, text});
}

std::string ArgumentAfter(int argc, char** argv, const std::string& option) {
    // Stops one short of the end so that a value always follows the option. Both "-display" and
    // "--display" are found, and the first match wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == option || argv[i] == "-" + option) return argv[i + 1];
    return {};
}

std::string Environment(const char* name) {
    // An unset variable and an empty one look the same to callers.
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The display the platform plugin tries: a Wayland one when asked for, else X.
std::string NoDisplayLine(int argc, char** argv) {
    std::string program = argc > 0 && argv[0] ? ExtractFileName(argv[0]) : "tarnwick";
    std::string platform = ArgumentAfter(argc, argv, "-platform");
    if (platform.empty()) platform = Environment("QT_QPA_PLATFORM");
    const bool wayland = platform.starts_with("wayland");
    const char* variable = wayland ? "WAYLAND_DISPLAY" : "DISPLAY";
    // The -display option is read only for X. With "-platform wayland" and WAYLAND_DISPLAY set to
    // wayland-1, the line names "wayland-1".
    std::string display = wayland ? Environment(variable) : ArgumentAfter(argc, argv, "-display");
    if (display.empty()) display = Environment(variable);
    // The default name of a Wayland display, so the "is not set" line below can appear only for X.
    if (wayland && display.empty()) display = "wayland-0";
    if (display.empty()) return program + ": cannot open a display: " + variable + " is not set\n";
    return program + ": cannot open display \"" + display + "\"\n";
}

}  // namespace

NoDisplayEndsTheProgram::NoDisplayEndsTheProgram(int argc, char** argv) {
    // Has to be ready before the handler goes in, since the handler prints it.
    g_no_display_line = NoDisplayLine(argc, argv);
    g_held_messages.clear();
    g_passed_on = qInstallMessageHandler(HoldOrEnd);
}

NoDisplayEndsTheProgram::~NoDisplayEndsTheProgram() {
    // The earlier handler comes back first, so that messages arriving from now on are not added to
    // the list being walked.
    qInstallMessageHandler(g_passed_on);
    for (const HeldMessage& m : g_held_messages) {
        // Empty file and function texts turn back into null, undoing what HoldOrEnd did on
        // copying; the context borrows the strings of m for the call.
        QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                   m.function.empty() ? nullptr : m.function.c_str(), m.category.c_str());
        g_passed_on(m.type, context, m.text);
    }
    g_held_messages.clear();
}

void TForm::Print() {
    QWidget* client = FormClient(this);
    // This format has one 32-bit word per pixel, as the copying below and RealPrinter's image both
    // expect.
    QImage img = client->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    PrintRequest r;
    r.formName = Name();
    r.caption = Caption();
    r.scaling = print_scale_ == poPrintToFit ? PrintScaling::Fit
                : print_scale_ == poNone     ? PrintScaling::None
                                             : PrintScaling::Proportional;
    r.width = img.width();
    r.height = img.height();
    // Widened before multiplying, so a large picture cannot overflow int.
    r.pixels.resize(size_t(img.width()) * size_t(img.height()));
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(img.constScanLine(y));
        // Rows are packed without gaps: at a width of 800, row 2 starts at index 1600.
        std::copy(line, line + img.width(), r.pixels.begin() + size_t(y) * size_t(img.width()));
    }
    auto p = CurrentServices().printer;
    if (!p) throw EPrinter("There is no default printer currently selected");
    p->Print(r);
}
