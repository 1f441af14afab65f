#pragma once
// The base of the class library: colours, fonts and the other small types,
// TControl and TWinControl. Qt lives behind the pointers in the .cpp files;
// no header of the library includes it.
//
// Properties are accessor pairs (Text()/SetText()), events are public
// std::function members named as the original's (OnClick, OnExit, ...).
// Controls are created with their parent and owned by it.
//
// A control and its widget: the control keeps its own state (bounds,
// colours, font, caption, texts, items, checks) and answers from it while it
// has no widget. Its Qt widget is made only when the window is first shown,
// painted, printed or rendered, or something asks for the widget; then the
// widgets of the whole window are made at once, and each is handed its
// control's state: the base hands the bounds, colours, fonts and enabled
// state, the control's HandOver the rest. From then on what the widget shows
// and the user edits (a box's text, a list's items and choice, a check mark)
// is read from the widget. A window never shown costs no widgets.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;  // only platform/ sees inside
class TControl;
using TColor = std::uint32_t;

namespace platform_detail {
struct ControlImpl;
struct FormImpl;
// Makes the widgets of a control and its children in the parent widget.
void MakeWidgets(TControl* c, QWidget* parentWidget);
}

// ---------------------------------------------------------------- colours, fonts

// TColor is 0x00RRGGBB; values with the top bit set are system colours resolved when painted.
constexpr TColor clBlack = 0x000000, clMaroon = 0x800000, clGreen = 0x008000, clOlive = 0x808000,
                 clNavy = 0x000080, clPurple = 0x800080, clTeal = 0x008080, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0xFF0000, clLime = 0x00FF00, clYellow = 0xFFFF00,
                 clBlue = 0x0000FF, clFuchsia = 0xFF00FF, clAqua = 0x00FFFF, clWhite = 0xFFFFFF;
constexpr TColor clSystem = 0x80000000;
constexpr TColor clBtnFace = clSystem | 15, clBtnShadow = clSystem | 16, clBtnHighlight = clSystem | 20,
                 clWindow = clSystem | 5, clWindowText = clSystem | 8, clWindowFrame = clSystem | 6,
                 clBtnText = clSystem | 18, clHighlight = clSystem | 13, clHighlightText = clSystem | 14,
                 clGrayText = clSystem | 17;
// The RGB value of a colour, system colours resolved from the desktop palette.
TColor ColorToRGB(TColor c);
// Lets a test change a system colour (e.g. the button face).
void SetSystemColor(TColor systemColor, TColor rgb);

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;  // pixels; negative = character height without leading
    TColor Color = clWindowText;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    bool operator==(const TFont&) const = default;
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};
struct TPoint {
    int X = 0, Y = 0;
};

// Shift state of a key or mouse event.
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;

// Virtual key codes the windows look at.
constexpr std::uint16_t VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32,
                        VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37,
                        VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_DELETE = 46, VK_F1 = 112;

class TObject {
public:
    virtual ~TObject() = default;
};

class TControl;
class TWinControl;
class TForm;
class TCanvas;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;

// ---------------------------------------------------------------- TControl

class TControl : public TObject {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    TWinControl* Parent() const { return parent_; }
    // Moves the control to another parent (keeps its bounds).
    void SetParent(TWinControl* p);
    TForm* Form() const;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { ResolveSize(); return width_; }
    int Height() const { ResolveSize(); return height_; }
    // Moving keeps a size still to be measured (an auto-sized label's).
    void SetLeft(int v) { Move(v, top_); }
    void SetTop(int v) { Move(left_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    // Visible, and every parent up to the form visible too.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);

    // Colour: follows the parent's until set.
    TColor Color() const;
    void SetColor(TColor c);
    bool ParentColor() const { return parent_color_; }
    void SetParentColor(bool v);
    // Font: follows the parent's until set.
    const TFont& Font() const;
    void SetFont(const TFont& f);

    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& s);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h);
    bool ShowHint() const;
    void SetShowHint(bool v);
    void SetParentShowHint(bool v);

    int HelpContext() const { return help_context_; }
    void SetHelpContext(int c) { help_context_ = c; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    // Clicks the control as the user would (events run through the dispatcher).
    virtual void Click();
    void Repaint();

    // The control's widget (platform/ only), made on demand: asking for it
    // makes the widgets of the control's whole window.
    QWidget* Widget() const;
    // Whether the widget has been made.
    bool HandleAllocated() const;

protected:
    explicit TControl(TWinControl* parent);
    friend class TWinControl;
    friend class TForm;
    friend struct platform_detail::ControlImpl;
    friend struct platform_detail::FormImpl;
    friend void platform_detail::MakeWidgets(TControl* c, QWidget* parentWidget);
    // Making the widget: NewWidget makes the Qt object in the parent's widget;
    // the base hands it the bounds, colours, fonts and enabled state; then
    // HandOver gives it the rest of the control's own state.
    virtual QWidget* NewWidget(QWidget* parent) = 0;
    virtual void HandOver() {}
    // Called at the end of a control's own constructor: a control added to a
    // window whose widgets exist gets its widget at once.
    void MakeWidgetIfParentHasOne();
    // A size that is measured only when read (an auto-sized label's).
    void ResolveSize() const {
        if (size_pending_) ResolvePendingSize();
    }
    virtual void ResolvePendingSize() const {}
    void Move(int left, int top);
    virtual void ColorChanged();
    virtual void FontChanged();
    void ApplyPalette();
    void ApplyFont();
    std::unique_ptr<platform_detail::ControlImpl> impl_;
    TWinControl* parent_ = nullptr;
    std::string name_;
    std::string caption_;
    std::string hint_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true, enabled_ = true;
    TColor color_ = clBtnFace;
    bool parent_color_ = true;
    TFont font_;
    bool parent_font_ = true;
    bool show_hint_ = false, parent_show_hint_ = true;
    int help_context_ = 0;
    mutable bool size_pending_ = false;
};

// A control that can hold others and take the focus.
class TWinControl : public TControl {
public:
    ~TWinControl() override;
    const std::vector<TControl*>& Controls() const { return children_; }

    // Tab order among the parent's windowed controls, 0-based.
    void SetTabOrder(int order);
    bool TabStop() const { return tab_stop_; }
    virtual void SetTabStop(bool v) { tab_stop_ = v; }
    // Controls that can take the focus at all (edits, buttons...) say so.
    virtual bool CanFocusKind() const { return false; }
    bool CanFocus() const;  // kind, showing and enabled up to the form
    bool Focused() const;
    void SetFocus();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyDown;

    // The windowed children in tab order.
    std::vector<TWinControl*> TabList() const;

protected:
    explicit TWinControl(TWinControl* parent);
    friend class TControl;
    friend class TForm;
    friend void platform_detail::MakeWidgets(TControl* c, QWidget* parentWidget);
    void ChildColorFontChanged();
    std::vector<TControl*> children_;
    std::vector<TWinControl*> tab_list_;
    bool tab_stop_ = false;
};
