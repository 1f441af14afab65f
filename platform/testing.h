#pragma once
// Test seams: doubles for every service, answers for modal windows and
// message boxes, and user actions on controls, all headless.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/services.h"
#include "platform/sysutils.h"

namespace testing_platform {

struct HelpCall {
    std::string file;
    bool contents = false;
    int topic = 0;
};
struct StartCall {
    std::string program;
    std::vector<std::string> args;
};

// Installs recording doubles for the services while it lives, and makes sure
// the application is initialised (offscreen). One per test.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    // Message boxes (error boxes included), in order.
    std::vector<MessageRequest> messages;
    // Answers for the next boxes (modal results); when empty the box's first button.
    std::deque<int> messageAnswers;
    // Called while a box is "shown" (e.g. to look at the form's focus then).
    std::function<void(const MessageRequest&)> onMessage;

    // Runs inside the modal loop of the form when it is shown modally next;
    // the function closes it (a click on OK, SetModalResult ...). Without an
    // answer a modal window closes at once with mrCancel.
    void AnswerModal(TForm* form, std::function<void(TForm&)> inside);

    std::vector<HelpCall> helpCalls;
    bool helpResult = true;
    std::vector<StartCall> started;
    std::vector<std::string> opened;
    // Files and addresses go to the real opener service, which starts this
    // program as the desktop's opener, instead of being recorded.
    void UseDesktopOpener(const std::string& program);
    std::vector<PrintRequest> printed;
    // When set, printing throws EPrinter with this text.
    std::string printerError;
    std::vector<SaveDialogRequest> saveDialogs;
    // Answers for the save dialog (empty text = Cancel).
    std::deque<std::string> saveAnswers;

    // The texts of the error boxes shown, without their titles.
    std::vector<std::string> MessageTexts() const;
    void ClearRecords();
};

// A fresh folder under the temporary folder, removed with all it holds when
// it ends; optionally the current folder while it lives.
class ScratchDir {
public:
    enum Mode { Stay, Enter };
    explicit ScratchDir(Mode mode = Stay);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    std::string previous_;
};

// The regional decimal separator while it lives, then the one before. The
// program reads it once at start, before it creates its windows: create the
// windows of a test after this, and they fill their lists as in that region.
class RegionalSeparator {
public:
    explicit RegionalSeparator(char separator) : saved_(DecimalSeparator) { DecimalSeparator = separator; }
    ~RegionalSeparator() { DecimalSeparator = saved_; }
    RegionalSeparator(const RegionalSeparator&) = delete;
    RegionalSeparator& operator=(const RegionalSeparator&) = delete;

private:
    char saved_;
};

// User actions. Each goes through the platform's own event path.
void Focus(TWinControl* control);                  // a mouse click into the control
void Type(TEdit* edit, const std::string& text);   // replaces the text as typed keys would
void Enter(TEdit* edit, const std::string& text);  // focus, then type
void PressKey(TWinControl* control, std::uint16_t vk, TShiftState shift = 0);  // key to the focused control
void PressTab(TForm* form, bool backwards = false);
void PressEnter(TForm* form);
void PressEscape(TForm* form);
void PressF1(TForm* form);
void Click(TControl* control);  // mouse click: windowed controls that take focus get it first
void DoubleClick(TControl* control);
// A left click delivered as the desktop delivers it, so a modal window
// elsewhere in the program can keep it from the control.
void ClickThroughDesktop(TControl* control);
void ClickThroughDesktop(TControl* control, int x, int y);  // at a point of the control
// Keys delivered to the form's window as the window system delivers them:
// the focused widget, or a list dropped down, takes them as on the desktop.
void KeyThroughDesktop(TForm* form, std::uint16_t vk, TShiftState shift = 0);
void TypeThroughDesktop(TForm* form, const std::string& text);
// A click into the box, its text selected with Ctrl+A, then the text typed
// key by key (an empty text deletes the selection), all through the desktop.
void FillThroughDesktop(TWinControl* box, const std::string& text);
// The text put on the clipboard, then Ctrl+V.
void PasteThroughDesktop(TForm* form, const std::string& text);
// What the desktop shows. A box (edit or combo box) shows its text from the
// first character when its pixels, as far as the leading characters that
// fit it reach, are those of a twin field holding only those characters.
bool ShowsTextFromStart(TWinControl* box);
bool DroppedDown(TComboBox* box);
// Where the tab set draws tab i, in its own pixels.
TRect TabBounds(TTabSet* tabs, int i);
// The help viewer, driven as the desktop drives it, so that a modal window of
// ours could keep the input from it.
bool HelpViewerShown();
// Clicks the first link of the page that leads to href ("contents:", "topic:7");
// false when the page has none.
bool ClickHelpLink(const std::string& href);
void PressEscapeInHelp();
// A key to the viewer as the desktop delivers it (Backspace, Alt+Left ...).
void PressKeyInHelp(std::uint16_t vk, TShiftState shift = 0);
// Clicks the viewer's button of that text ("Back", "Forward"); false when it
// has none that can be pressed.
bool ClickHelpButton(const std::string& text);
// The mouse's back (or forward) side button, over the page.
void ClickMouseSideButtonInHelp(bool forward);
void CloseHelpThroughDesktop();  // its close box, or the window manager's close
// The desktop gives the activation to another program's window, so no window
// of ours is active, and then back to the form's window, as the platform
// plugin reports both.
void SwitchToOtherProgram();
void SwitchBackTo(TForm* form);
void Hover(TControl* control);
void Unhover(TControl* control);
// The control that has the platform's focus in the form.
TWinControl* Focused(TForm* form);
// The boxes' texts, in order.
std::vector<std::string> TextsOf(const std::vector<TEdit*>& boxes);
// Enters each non-empty text into its box, in order, then leaves the last
// box entered with Tab: the boxes before it are left by the click into the next.
void EnterEachThenTab(TForm* form, const std::vector<TEdit*>& boxes, const std::vector<std::string>& texts);
// Where the focus stands after each of count presses of Enter, or of Tab.
std::vector<TWinControl*> FocusAfterEachEnter(TForm* form, int count);
std::vector<TWinControl*> FocusAfterEachTab(TForm* form, int count);
// Pixel of the form's client image.
TColor PixelAt(TControl* control, int x, int y);
// Every pixel of the control's image, row by row.
std::vector<std::vector<TColor>> PixelRows(TControl* control);
// Pumps pending events.
void Pump();
// Pumps events until done() holds or the time is up; returns done().
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 10000);

}  // namespace testing_platform
