// Test doubles and user actions for headless window tests.
#include "platform/testing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <deque>
#include <thread>

#include "platform/exceptions.h"
#include "platform/qt_internal.h"

using namespace platform_detail;

namespace testing_platform {

namespace {

// The environment that the recording services below write to. They stay installed after a test's
// environment is gone, so each of them checks for null before using it.
TestEnvironment* g_env = nullptr;
// Answers waiting for each window, first in, first used. The key is the window's address, which a
// later test's window may get again, so the environment's destructor clears the map.
QMap<TForm*, std::deque<std::function<void(TForm&)>>> g_modal_answers;

// Qt allows one application object per process, so the first environment makes it and later ones
// share it.
void EnsureApplication() {
    static bool done = false;
    if (done) return;
    done = true;
    // Set before the application is made, because Qt chooses its platform plugin at that point. A
    // value already in the surroundings wins, so the tests can also run on a real display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    SetTestingMode(true);
    // Static because QApplication requires argc and argv to stay valid for as long as it lives.
    static int argc = 1;
    static char name[] = "tarnwick-test";
    static char* argv[] = {name, nullptr};
    auto* app = new TApplication;  // lives to the end of the test program
    app->Initialize(argc, argv);
    app->SetTitle("Tarnwick");
}

class RecMessages : public MessageService {
public:
    // The request is recorded first, then onMessage runs, and only then is the answer looked up,
    // so onMessage may still queue one. Without a queued answer the reply follows the buttons: OK
    // before Yes, otherwise Cancel. A box with Yes but no OK is thus answered mrYes.
    int Show(const MessageRequest& r) override {
        if (!g_env) return mrOk;
        g_env->messages.push_back(r);
        if (g_env->onMessage) g_env->onMessage(r);
        if (!g_env->messageAnswers.empty()) {
            int a = g_env->messageAnswers.front();
            g_env->messageAnswers.pop_front();
            return a;
        }
        if (r.buttons & mbOK) return mrOk;
        if (r.buttons & mbYes) return mrYes;
        return mrCancel;
    }
};

// Records each call and gives the result the test has set. The flag in a record tells a call for
// the contents (true, topic 0) from one for a topic.
class RecHelp : public HelpService {
public:
    bool Contents(const std::string& file) override {
        if (g_env) g_env->helpCalls.push_back({file, true, 0});
        return g_env ? g_env->helpResult : true;
    }
    bool Topic(const std::string& file, int topic) override {
        if (g_env) g_env->helpCalls.push_back({file, false, topic});
        return g_env ? g_env->helpResult : true;
    }
};

// Starts nothing and reports success, so a test reads what would have run from started and opened.
class RecProcess : public ProcessService {
public:
    bool Start(const std::string& program, const std::vector<std::string>& args) override {
        if (g_env) g_env->started.push_back({program, args});
        return true;
    }
    // The callback passed in is not kept and does not run.
    bool Open(const std::string& target, std::function<void()>) override {
        if (g_env) g_env->opened.push_back(target);
        return true;
    }
};

class RecPrinter : public PrinterService {
public:
    void Print(const PrintRequest& r) override {
        if (!g_env) return;
        // A simulated failure is thrown before the job is recorded, so printed holds only the jobs
        // that went through.
        if (!g_env->printerError.empty()) throw EPrinter(g_env->printerError);
        g_env->printed.push_back(r);
    }
};

class RecFileDialogs : public FileDialogService {
public:
    std::string Save(const SaveDialogRequest& r) override {
        if (!g_env) return {};
        // Recorded before the answer is chosen, so a request that gets an empty name for want of a
        // queued answer is listed too.
        g_env->saveDialogs.push_back(r);
        if (g_env->saveAnswers.empty()) return {};
        std::string a = g_env->saveAnswers.front();
        g_env->saveAnswers.pop_front();
        return a;
    }
};

}  // namespace

TestEnvironment::TestEnvironment() {
    // The application has to exist before a test makes windows, and every test begins with its
    // environment.
    EnsureApplication();
    g_env = this;
    Services& s = CurrentServices();
    s.messages = std::make_shared<RecMessages>();
    s.help = std::make_shared<RecHelp>();
    s.process = std::make_shared<RecProcess>();
    s.printer = std::make_shared<RecPrinter>();
    s.fileDialogs = std::make_shared<RecFileDialogs>();
    // Runs for a window about to be shown modally. It reports false if the test has queued nothing
    // for that window, and true once an answer is on its way.
    TestModalHook().run = [](TForm* f) {
        auto it = g_modal_answers.find(f);
        if (it == g_modal_answers.end() || it->empty()) return false;
        auto answer = it->front();
        // Taken off the queue before it runs, so if the answer shows the same window again, that
        // showing gets the next one.
        it->pop_front();
        // The zero timer runs the answer from the event loop after this hook has returned. The
        // answer is captured by value because the queue no longer holds it by then.
        QTimer::singleShot(0, [f, answer] {
            answer(*f);
            // An answer that forgot to close the window must not hang the test.
            if (f->Modal() && f->ModalResult() == mrNone) f->SetModalResult(mrCancel);
        });
        return true;
    };
}

TestEnvironment::~TestEnvironment() {
    // Undoes UseDesktopOpener, whose choice of program would otherwise last into the next test.
    SetDesktopOpener("xdg-open");
    g_modal_answers.clear();
    // If another environment has been made since, the pointer belongs to that one and is left
    // alone.
    if (g_env == this) g_env = nullptr;
}

// Puts the real process service in place while the other services go on recording. From then on,
// what the program starts or opens no longer shows up in started and opened.
void TestEnvironment::UseDesktopOpener(const std::string& program) {
    Services recording = CurrentServices();
    // This replaces the whole set, so the recording set is copied before it and put back after the
    // process service has been picked out.
    InstallRealServices();
    auto real = CurrentServices().process;
    CurrentServices() = recording;
    CurrentServices().process = real;
    SetDesktopOpener(program);
}

// Each call answers one showing of the window. A test that shows it twice queues two answers, in
// that order.
void TestEnvironment::AnswerModal(TForm* form, std::function<void(TForm&)> inside) {
    g_modal_answers[form].push_back(std::move(inside));
}

std::vector<std::string> TestEnvironment::MessageTexts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
}

// Clears what was recorded but not what the test has prepared: queued answers, helpResult,
// printerError and onMessage stay in force.
void TestEnvironment::ClearRecords() {
    messages.clear();
    helpCalls.clear();
    started.clear();
    opened.clear();
    printed.clear();
    saveDialogs.clear();
}

ScratchDir::ScratchDir(Mode mode) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tarnwick-test-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's, so it needs the string's own buffer, and
    // tmpl holds the finished path afterwards.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = tmpl;
    if (mode == Enter) {
        // Filled in this mode only. An empty previous_ tells the destructor that there is no
        // folder to go back to.
        previous_ = std::filesystem::current_path().string();
        std::filesystem::current_path(path_);
    }
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The process leaves the folder before it is deleted. The calls here take an error code so
    // that a failed clean-up does not throw out of a destructor.
    if (!previous_.empty()) std::filesystem::current_path(previous_, ec);
    // A test may have taken away its own rights to the folder, and without them its contents could
    // not be removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void Focus(TWinControl* control) {
    TForm* f = control->Form();
    // Unlike Click, this does not ask CanFocusKind first.
    RunHandler([&] { ChangeFocus(f, control, true); });
}

void Type(TEdit* edit, const std::string& text) {
    // Replaces the whole text in one step and sends no key events. Tests that depend on single
    // keystrokes use TypeThroughDesktop.
    RunHandler([&] { edit->SetText(text); });
}

void Enter(TEdit* edit, const std::string& text) {
    Focus(edit);
    Type(edit, text);
}

// Delivers press and release straight to the given widget, whether or not it has the focus, and
// returns when both have been handled.
static void SendKey(QWidget* w, int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(w, &release);
}

static QWidget* KeyTarget(TForm* form) {
    // Keys go to the control that has the form's focus, or to the form's client area when there is
    // none.
    if (TWinControl* a = form->ActiveControl()) return a->Widget();
    return FormClient(form);
}

namespace {
struct QtKey {
    int key = 0;
    QString text;
    Qt::KeyboardModifiers mods;
};

// The Qt key, its text and modifiers of a virtual key as the keyboard gives them.
QtKey KeyOf(std::uint16_t vk, TShiftState shift) {
    QtKey k;
    if (shift & ssShift) k.mods |= Qt::ShiftModifier;
    if (shift & ssCtrl) k.mods |= Qt::ControlModifier;
    if (shift & ssAlt) k.mods |= Qt::AltModifier;
    // These are references into k, so the cases below fill in the result directly. A key that no
    // case knows leaves code 0 and no text.
    int& key = k.key;
    QString& text = k.text;
    switch (vk) {
        case VK_BACK: key = Qt::Key_Backspace; text = "\b"; break;
        case VK_TAB: key = Qt::Key_Tab; text = "\t"; break;
        case VK_RETURN: key = Qt::Key_Return; text = "\r"; break;
        case VK_ESCAPE: key = Qt::Key_Escape; text = QString(QChar(27)); break;
        case VK_SPACE: key = Qt::Key_Space; text = " "; break;
        case VK_PRIOR: key = Qt::Key_PageUp; break;
        case VK_NEXT: key = Qt::Key_PageDown; break;
        case VK_END: key = Qt::Key_End; break;
        case VK_HOME: key = Qt::Key_Home; break;
        case VK_LEFT: key = Qt::Key_Left; break;
        case VK_UP: key = Qt::Key_Up; break;
        case VK_RIGHT: key = Qt::Key_Right; break;
        case VK_DOWN: key = Qt::Key_Down; break;
        case VK_DELETE: key = Qt::Key_Delete; break;
        case VK_F1: key = Qt::Key_F1; break;
        default:
            // The virtual codes of letters and digits are their ASCII codes, so the offset from
            // 'A' or '0' carries over to Qt's keys.
            if (vk >= 'A' && vk <= 'Z') {
                key = Qt::Key_A + (vk - 'A');
                // Adding 32 makes the small letter: 'A' is 65 and 'a' is 97.
                text = QString(QChar((shift & ssShift) ? vk : vk + 32));
            } else if (vk >= '0' && vk <= '9') {
                key = Qt::Key_0 + (vk - '0');
                text = QString(QChar(vk));
            } else if (vk > VK_F1 && vk < VK_F1 + 12) {
                // Offsets 1 to 11 from F1 give F2 to F12.
                key = Qt::Key_F1 + (vk - VK_F1);
            }
    }
    // A control key gives its control character.
    if ((shift & ssCtrl) && vk >= 'A' && vk <= 'Z') text = QString(QChar(vk - 'A' + 1));
    // Comes after the control characters so that a key pressed with both Ctrl and Alt has no text
    // either.
    if (shift & ssAlt) text.clear();
    // Qt reports Shift+Tab as a key of its own, so the plain Tab set above is replaced.
    if (key == Qt::Key_Tab && (shift & ssShift)) key = Qt::Key_Backtab;
    return k;
}
}  // namespace

void PressKey(TWinControl* control, std::uint16_t vk, TShiftState shift) {
    QtKey k = KeyOf(vk, shift);
    QWidget* w = control ? control->Widget() : nullptr;
    // A form stands for whatever holds its focus, so its own widget is replaced by the key target.
    // A null control leaves w null and nothing is sent.
    if (auto* f = dynamic_cast<TForm*>(control)) w = KeyTarget(f);
    if (w) SendKey(w, k.key, k.mods, k.text);
}

static void KeyToWindow(QWindow* window, std::uint16_t vk, TShiftState shift) {
    // A widget has no window handle until its native window exists, so a key sent to such a window
    // is dropped.
    if (!window) return;
    QtKey k = KeyOf(vk, shift);
    // The key enters at the window and Qt passes it on to the focused widget. This is the
    // difference from SendKey, which names the receiver itself.
    QTest::sendKeyEvent(QTest::Click, window, Qt::Key(k.key), k.text, k.mods);
    QApplication::processEvents();
}

void KeyThroughDesktop(TForm* form, std::uint16_t vk, TShiftState shift) {
    KeyToWindow(FormWindow(form)->windowHandle(), vk, shift);
}

void TypeThroughDesktop(TForm* form, const std::string& text) {
    QWindow* window = FormWindow(form)->windowHandle();
    if (!window) return;
    for (QChar c : Q(text)) {
        const char16_t upper = c.toUpper().unicode();
        // For ASCII characters Qt's key code is that of the capital: 'a' is sent as key 65 with
        // the text "a". Other characters go as an unknown key, and the text carries them.
        const int key = upper < 128 ? int(upper) : int(Qt::Key_unknown);
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key(key), QString(c), Qt::NoModifier);
    }
    QApplication::processEvents();
}

void FillThroughDesktop(TWinControl* box, const std::string& text) {
    // The click brings the focus to the box, and Ctrl+A then selects its old text, which the first
    // typed character replaces.
    ClickThroughDesktop(box);
    TForm* form = box->Form();
    KeyThroughDesktop(form, 'A', ssCtrl);
    // With nothing to type, the selection has to be deleted by a key of its own.
    if (text.empty()) KeyThroughDesktop(form, VK_DELETE);
    TypeThroughDesktop(form, text);
}

void PasteThroughDesktop(TForm* form, const std::string& text) {
    // Overwrites the clipboard, and the text stays there after the paste.
    QGuiApplication::clipboard()->setText(Q(text));
    KeyThroughDesktop(form, 'V', ssCtrl);
}

void PressTab(TForm* form, bool backwards) {
    // Qt uses a separate key for going backwards, and it comes with Shift held.
    SendKey(KeyTarget(form), backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier,
            "\t");
}
void PressEnter(TForm* form) { SendKey(KeyTarget(form), Qt::Key_Return, Qt::NoModifier, "\r"); }
void PressEscape(TForm* form) { SendKey(KeyTarget(form), Qt::Key_Escape, Qt::NoModifier, QString(QChar(27))); }
void PressF1(TForm* form) { SendKey(KeyTarget(form), Qt::Key_F1, Qt::NoModifier, QString()); }

void Click(TControl* control) {
    auto* wc = dynamic_cast<TWinControl*>(control);
    TForm* f = control->Form();
    // The focus moves first, in a handler run of its own, so whatever leaving the old control sets
    // off is done before the click begins. Controls that take no focus leave it where it was.
    if (wc && wc->CanFocusKind() && f) RunHandler([&] { ChangeFocus(f, wc, true); });
    // Calls the control directly without a mouse event. ClickThroughDesktop goes through the
    // window instead.
    RunHandler([&] { control->Click(); });
}

void DoubleClick(TControl* control) {
    // The first click of the pair does all that a single click does, including the move of the
    // focus.
    Click(control);
    if (control->OnDblClick) RunHandler([&] { control->OnDblClick(control); });
}

void ClickThroughDesktop(TControl* control) {
    QPoint centre = control->Widget()->rect().center();
    ClickThroughDesktop(control, centre.x(), centre.y());
}

void ClickThroughDesktop(TControl* control, int x, int y) {
    QWidget* w = control->Widget();
    QWidget* top = w->window();
    if (!top->windowHandle()) return;
    // The window expects its own coordinates, so the point is converted from the control's.
    // Whatever lies at that point receives the click, which may be something covering the control.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, QPoint(x, y)));
    QApplication::processEvents();
}

bool HelpViewerShown() {
    QWidget* v = HelpViewerWindow();
    return v && v->isVisible();
}

// Clicks the first piece of text whose link is exactly href. True means that the click was sent,
// not that a page opened.
bool ClickHelpLink(const std::string& href) {
    QWidget* v = HelpViewerWindow();
    auto* browser = v ? v->findChild<QTextBrowser*>() : nullptr;
    if (!browser || !v->windowHandle()) return false;
    // The document is searched and not the screen, so links scrolled out of view are found as
    // well.
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextFragment frag = it.fragment();
            if (!frag.charFormat().isAnchor() || frag.charFormat().anchorHref() != Q(href)) continue;
            QTextCursor c(browser->document());
            c.setPosition(frag.position());
            browser->setTextCursor(c);
            // Scrolls the link into view before its place is measured. cursorRect is relative to
            // the visible part, so a rectangle taken earlier would point elsewhere after
            // scrolling.
            browser->ensureCursorVisible();
            QRect r = browser->cursorRect(c);
            // A little into the link's first letter.
            QPoint at = browser->viewport()->mapTo(v, QPoint(r.left() + 3, r.center().y()));
            QTest::mouseClick(v->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            QApplication::processEvents();
            return true;
        }
    }
    return false;
}

void PressKeyInHelp(std::uint16_t vk, TShiftState shift) {
    if (QWidget* v = HelpViewerWindow()) KeyToWindow(v->windowHandle(), vk, shift);
}

void PressEscapeInHelp() { PressKeyInHelp(VK_ESCAPE); }

bool ClickHelpButton(const std::string& text) {
    QWidget* v = HelpViewerWindow();
    if (!v || !v->windowHandle()) return false;
    for (QPushButton* b : v->findChildren<QPushButton*>()) {
        // The text must match exactly, including any "&" that marks a shortcut letter. Hidden and
        // disabled buttons are passed over, so false can also mean that the button cannot be used
        // at the moment.
        if (b->text() != Q(text) || !b->isVisible() || !b->isEnabled()) continue;
        QTest::mouseClick(v->windowHandle(), Qt::LeftButton, Qt::NoModifier, b->mapTo(v, b->rect().center()));
        QApplication::processEvents();
        return true;
    }
    return false;
}

void ClickMouseSideButtonInHelp(bool forward) {
    QWidget* v = HelpViewerWindow();
    auto* browser = v ? v->findChild<QTextBrowser*>() : nullptr;
    if (!browser || !v->windowHandle()) return;
    // The click lands in the middle of the page, as the side buttons act on the browser and not on
    // a link.
    QPoint at = browser->mapTo(v, browser->rect().center());
    QTest::mouseClick(v->windowHandle(), forward ? Qt::ForwardButton : Qt::BackButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

void CloseHelpThroughDesktop() {
    QWidget* v = HelpViewerWindow();
    if (!v || !v->windowHandle()) return;
    // Sends the close request the way the window system does. Synchronous delivery has it handled
    // before the call returns.
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(v->windowHandle());
    QApplication::processEvents();
}

void SwitchToOtherProgram() {
    // A null window tells Qt that none of the program's windows is active any more.
    QWindowSystemInterface::handleWindowActivated(nullptr, Qt::ActiveWindowFocusReason);
    // Window system events may wait in a queue; flushing delivers this one now, before the test
    // looks at its effects.
    QWindowSystemInterface::flushWindowSystemEvents();
    QApplication::processEvents();
}

void SwitchBackTo(TForm* form) {
    QWidget* top = FormWindow(form);
    if (!top->windowHandle()) return;
    // The counterpart of SwitchToOtherProgram: the form's own window becomes the active one again.
    QWindowSystemInterface::handleWindowActivated(top->windowHandle(), Qt::ActiveWindowFocusReason);
    QWindowSystemInterface::flushWindowSystemEvents();
    QApplication::processEvents();
}

void Hover(TControl* control) {
    // Calls the label's handler directly, so no pointer moves. Other kinds of control, and labels
    // without a handler, are left alone.
    if (auto* l = dynamic_cast<TLabel*>(control); l && l->OnMouseEnter)
        RunHandler([&] { l->OnMouseEnter(l); });
}

void Unhover(TControl* control) {
    if (auto* l = dynamic_cast<TLabel*>(control); l && l->OnMouseLeave)
        RunHandler([&] { l->OnMouseLeave(l); });
}

TWinControl* Focused(TForm* form) { return form->ActiveControl(); }

std::vector<std::string> TextsOf(const std::vector<TEdit*>& boxes) {
    std::vector<std::string> texts;
    for (TEdit* e : boxes) texts.push_back(e->Text());
    return texts;
}

void EnterEachThenTab(TForm* form, const std::vector<TEdit*>& boxes, const std::vector<std::string>& texts) {
    // An empty text skips its box, which gets neither focus nor change. With {"5", "", "7"} the
    // first and third boxes are filled, and the Tab below leaves the third. Extra texts or boxes
    // are ignored.
    for (size_t i = 0; i < texts.size() && i < boxes.size(); ++i)
        if (!texts[i].empty()) Enter(boxes[i], texts[i]);
    PressTab(form);
}

// Lists the focus after each press, so the control it starts from is not in the list. An entry is
// null if no control had the focus then.
std::vector<TWinControl*> FocusAfterEachEnter(TForm* form, int count) {
    std::vector<TWinControl*> seen;
    for (int i = 0; i < count; ++i) {
        PressEnter(form);
        seen.push_back(Focused(form));
    }
    return seen;
}

std::vector<TWinControl*> FocusAfterEachTab(TForm* form, int count) {
    std::vector<TWinControl*> seen;
    for (int i = 0; i < count; ++i) {
        PressTab(form);
        seen.push_back(Focused(form));
    }
    return seen;
}

TColor PixelAt(TControl* control, int x, int y) {
    QImage img = control->Widget()->grab().toImage();
    // A point outside the picture also gives black, so clBlack alone does not prove that something
    // was painted there.
    if (!img.rect().contains(x, y)) return clBlack;
    return FromQColor(QColor(img.pixel(x, y)));
}

std::vector<std::vector<TColor>> PixelRows(TControl* control) {
    // The control is painted once for all the pixels, where PixelAt paints it again on each call.
    // The result is indexed by row first: rows[y][x].
    QImage img = control->Widget()->grab().toImage();
    std::vector<std::vector<TColor>> rows(size_t(img.height()), std::vector<TColor>(size_t(img.width())));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) rows[size_t(y)][size_t(x)] = FromQColor(QColor(img.pixel(x, y)));
    return rows;
}

namespace {
QLineEdit* FieldOf(TWinControl* box) {
    QWidget* w = box->Widget();
    // A combo box that cannot be edited has no line edit, so the result is null for it as well as
    // for other kinds of widget.
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

// For each column of the image, whether text is drawn in it.
std::vector<bool> InkedColumns(const QImage& img, int columns) {
    // One entry per requested column, even where the image is narrower, so that two results for
    // the same count can be compared.
    std::vector<bool> inked(size_t(columns), false);
    for (int x = 0; x < columns && x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y) {
            QColor c(img.pixel(x, y));
            // A pixel counts as text when its channels add up to less than 384: (200, 100, 50)
            // gives 350 and counts, (200, 100, 90) gives 390 and does not.
            if (c.red() + c.green() + c.blue() < 3 * 128) inked[size_t(x)] = true;
        }
    return inked;
}
}  // namespace

// Compares the field's picture with that of a second field holding only the characters that fit
// from the start. If the text has scrolled to its end, other letters stand at the left and the
// columns differ.
bool ShowsTextFromStart(TWinControl* box) {
    QLineEdit* field = FieldOf(box);
    if (!field) return false;
    QFontMetrics fm(field->font());
    QString text = field->text(), leading;
    // A margin inside the frame stays free of text.
    const int room = field->width() - 12;
    for (QChar c : text) {
        if (fm.horizontalAdvance(leading + c) > room) break;
        leading += c;
    }
    QLineEdit twin;
    // Whatever moves or colours the text has to match the real field, or the columns would differ
    // for reasons other than scrolling.
    twin.setFont(field->font());
    twin.setPalette(field->palette());
    twin.setFrame(field->hasFrame());
    twin.setAlignment(field->alignment());
    twin.setText(leading);
    twin.resize(field->size());
    // Two thirds of the width the leading characters take: the next
    // character, partly in view at the right, stays out of the comparison.
    const int columns = fm.horizontalAdvance(leading) * 2 / 3;
    QImage shown = field->grab().toImage(), expected = twin.grab().toImage();
    // With no leading characters there are no columns to compare and two empty lists are equal, so
    // an empty text is ruled out separately.
    return InkedColumns(shown, columns) == InkedColumns(expected, columns) && !leading.isEmpty();
}

bool DroppedDown(TComboBox* box) { return static_cast<QComboBox*>(box->Widget())->view()->isVisible(); }

TRect TabBounds(TTabSet* tabs, int i) {
    QRect r = static_cast<QTabBar*>(tabs->Widget())->tabRect(i);
    // QRect's right and bottom are the last pixels inside, while this rectangle ends one past
    // them: a tab at 10 that is 50 wide has right() 59 and gives 60.
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

void Pump() { QApplication::processEvents(); }

bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer t;
    t.start();
    // The condition is tested before the first wait, so one that already holds returns at once.
    while (!done() && t.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        // The short sleep gives other threads and started programs time to work between rounds.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more, so a condition met in the last round still counts. It is therefore called
    // again after it has been true and must not depend on being called once.
    return done();
}

}  // namespace testing_platform
