#pragma once
// Private to platform/: the Qt side of the controls.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

#include "platform/controls.h"

namespace platform_detail {

struct ControlImpl {
    QWidget* widget = nullptr;  // made on demand
    TControl* owner = nullptr;
};

// The control's widget if it has been made, else nullptr: for refreshing
// what is on screen, which must not make a window's widgets.
inline QWidget* MadeWidget(const TControl* c) { return c->HandleAllocated() ? c->Widget() : nullptr; }
template <class W>
W* Made(const TControl* c) {
    return static_cast<W*>(MadeWidget(c));
}
// Asks a made widget to repaint; a control without one paints when it is made.
inline void UpdateIfMade(const TControl* c) {
    if (QWidget* w = MadeWidget(c)) w->update();
}
// The control's widget as its own class, made on demand.
template <class W>
W* W_(TControl* c) {
    return static_cast<W*>(c->Widget());
}

// The control a widget stands for (the widget or its nearest mapped parent).
TControl* ControlOf(const QWidget* w);
TWinControl* FocusableControlOf(const QWidget* w);
void MapWidget(QWidget* w, TControl* c);
void UnmapWidget(QWidget* w);

QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);
QFont ToQFont(const TFont& f);

// While it lives (around the toolkit's start), a display that cannot be
// opened ends the program with one line on the error output naming it, and
// exit status 1, instead of the toolkit's abort. What the toolkit says
// meanwhile is held back, and passed on once the display is open.
class NoDisplayEndsTheProgram {
public:
    NoDisplayEndsTheProgram(int argc, char** argv);
    ~NoDisplayEndsTheProgram();
    NoDisplayEndsTheProgram(const NoDisplayEndsTheProgram&) = delete;
    NoDisplayEndsTheProgram& operator=(const NoDisplayEndsTheProgram&) = delete;
};

// The dispatcher: every handler of a control or window runs through it. A
// handler runs with the floating-point status cleared; an error it raises
// stops it and shows in the class library's error box.
enum class Raised {
    // By the window system (a click, a key, a focus move, a paint, a menu
    // choice): the handler's error shows where it happens.
    ByMessage,
    // By code (a text set, a check changed, a click made): inside a running
    // handler it is part of that one, so its error stops both and shows once.
    ByCode,
};
// False when the handler failed (its error has been shown). A handler raised
// by code inside another one lets its error through to that one.
bool RunHandler(const std::function<void()>& handler, Raised raised = Raised::ByMessage);
// Raises a control's event from code.
inline void Fire(const TNotifyEvent& e, TObject* sender) {
    if (e) RunHandler([&] { e(sender); }, Raised::ByCode);
}
// While it lives no handler counts as running: a nested message loop (a
// modal window's, the error box's) takes its events as messages of their own.
class OutsideHandlers {
public:
    OutsideHandlers();
    ~OutsideHandlers();
    OutsideHandlers(const OutsideHandlers&) = delete;
    OutsideHandlers& operator=(const OutsideHandlers&) = delete;

private:
    int saved_;
};

// A widget that paints a control's retained canvas (paint box, image, form).
QImage& CanvasImage(TCanvas& c);
void EnsureCanvasSize(TCanvas& c, int w, int h, TColor fill);
// Brings the canvas of a window or paint box up to date for a paint. One
// with a paint handler is painted afresh, as the desktop paints it: its
// colour, then the handler (runHandler), so what was drawn outside the
// handler lasts only until then. One without keeps what was drawn on it.
void PaintCanvas(TCanvas& c, int w, int h, TColor color, const std::function<void()>& runHandler);
// While it lives, drawing on a canvas asks for no repaint: a paint handler
// that draws must not schedule the next paint, or painting never stops.
struct CanvasRepaintsHeld {
    CanvasRepaintsHeld();
    ~CanvasRepaintsHeld();
    CanvasRepaintsHeld(const CanvasRepaintsHeld&) = delete;
    CanvasRepaintsHeld& operator=(const CanvasRepaintsHeld&) = delete;
};

bool TestingMode();
void SetTestingMode(bool on);

// Whether the focus moves being processed came from a mouse click.
void ChangeFocus(TForm* form, TWinControl* target, bool byMouse);

// Hooks the testing module uses.
struct ModalHook {
    std::function<bool(TForm*)> run;  // returns true when it queued an answer
};
ModalHook& TestModalHook();

QWidget* FormWindow(TForm* form);
QWidget* FormClient(TForm* form);
void ActivateForm(TForm* form);

// The help viewer's window, once the first help request has made it.
QWidget* HelpViewerWindow();

std::string Utf8(const QString& s);
QString Q(const std::string& s);
// A text as a list holds it (valid UTF-8).
std::string ListText(const std::string& s);
// "&x" shows x (the old underline is not drawn); "&&" shows one ampersand.
QString StripMnemonic(const std::string& s);

// Group boxes and radio groups: a filled frame titled with the caption.
void TitleGroup(const TControl* c);
void HandOverGroup(const TControl* c);

}  // namespace platform_detail
