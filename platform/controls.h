#pragma once
// Our window and control class library. Qt lives behind the pointers in the
// .cpp files; nothing here includes it.
//
// Properties are accessor pairs (Text()/SetText()), events are public
// std::function members named as the original's (OnClick, OnExit, ...).
// Controls are created with their parent and owned by it.
//
// A control keeps its own state; its Qt widget is made only when the window
// is first shown, painted, printed or rendered (or something asks for the
// widget), and is then handed that state. A window never shown costs no widgets.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;  // only platform/ sees inside
class QImage;
class TCanvas;
class TControl;
using TColor = std::uint32_t;

namespace platform_detail {
struct ControlImpl;
struct FormImpl;
// Makes the widgets of a control and its children in the parent widget.
void MakeWidgets(TControl* c, QWidget* parentWidget);
QImage& CanvasImage(TCanvas& c);
void EnsureCanvasSize(TCanvas& c, int w, int h, TColor fill);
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
enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
using enum TBorderStyle;
enum class TBevelCut { bvNone, bvLowered, bvRaised };
using enum TBevelCut;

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

// ---------------------------------------------------------------- TCanvas

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
using enum TPenStyle;
enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
};
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

// Drawing on an image of the control's size, so nothing lands outside the
// control. What was drawn survives a repaint of a control without a paint
// handler; one with a handler is painted afresh (see TPaintBox). Coordinates
// are the control's client pixels.
class TCanvas {
public:
    explicit TCanvas(TControl* owner);
    ~TCanvas();
    TPen Pen;
    TBrush Brush;
    TFont Font;
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void FillRect(const TRect& r);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Polygon(const std::vector<TPoint>& points);
    void Polyline(const std::vector<TPoint>& points);
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);
    void SetPixel(int x, int y, TColor c);
    TColor Pixel(int x, int y) const;
    TPoint PenPos() const { return pen_pos_; }
    // Empties the retained image to the given colour.
    void Clear(TColor c);
    // Draws an SVG document scaled into the rectangle (pictures of the windows).
    void DrawSvg(const std::string& svg, const TRect& r);
    // Width and height of the retained image.
    int Width() const;
    int Height() const;

private:
    friend QImage& platform_detail::CanvasImage(TCanvas& c);
    friend void platform_detail::EnsureCanvasSize(TCanvas& c, int w, int h, TColor fill);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    TControl* owner_;
    TPoint pen_pos_;
};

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
    void SetWidth(int v) { SetBounds(left_, top_, v, Height()); }
    void SetHeight(int v) { SetBounds(left_, top_, Width(), v); }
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
    bool ParentFont() const { return parent_font_; }
    void SetParentFont(bool v);

    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& s);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h);
    bool ShowHint() const;
    void SetShowHint(bool v);
    bool ParentShowHint() const { return parent_show_hint_; }
    void SetParentShowHint(bool v);

    int HelpContext() const { return help_context_; }
    void SetHelpContext(int c) { help_context_ = c; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    // Clicks the control as the user would (events run through the dispatcher).
    virtual void Click();
    void Repaint();
    void Invalidate() { Repaint(); }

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
    int TabOrder() const;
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

// ---------------------------------------------------------------- forms

enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8
};

enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
enum class TPrintScale { poNone, poProportional, poPrintToFit };
using enum TPrintScale;
enum class TFormPosition { poDesigned, poScreenCenter };

class TButtonControl;

class TForm : public TWinControl {
public:
    explicit TForm(const std::string& name);
    ~TForm() override;

    // Window look.
    void SetClientSize(int width, int height);
    void SetBorderStyle(TBorderStyle b);
    TBorderStyle BorderStyle() const { return border_style_; }
    void SetBorderIcons(unsigned icons);
    void SetPosition(TFormPosition p) { position_ = p; }
    bool KeyPreview() const { return key_preview_; }
    void SetKeyPreview(bool v) { key_preview_ = v; }
    void SetCaption(const std::string& s) override;

    // Showing.
    void Show();  // modeless: visible and brought to the front
    void Hide();
    void Close();  // hides (calculators are never freed); a modal loop ends with mrCancel
    int ShowModal();
    bool Modal() const;
    int ModalResult() const { return modal_result_; }
    void SetModalResult(int r);
    void BringToFront();
    bool Active() const;  // the active window of the program

    // Focus.
    TWinControl* ActiveControl() const { return active_control_; }
    void SetActiveControl(TWinControl* c);
    // Next focusable tab stop after c (wrapping), or nullptr.
    TWinControl* FindNextControl(TWinControl* c, bool forward) const;
    void SelectNext(TWinControl* c, bool forward);

    // Events.
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnCreate;
    TNotifyEvent OnPaint;

    // The window's own canvas, painted under its controls; with OnPaint each
    // paint starts from the window's colour, as a paint box's does.
    TCanvas* Canvas();

    // Printing of the window's image on the default printer, no dialog.
    TPrintScale PrintScale() const { return print_scale_; }
    void SetPrintScale(TPrintScale s) { print_scale_ = s; }
    void Print();

    // Default and cancel buttons are found by the form when Enter and Escape arrive.
    void RegisterButton(TButtonControl* b);
    void UnregisterButton(TButtonControl* b);
    TButtonControl* DefaultButton() const;
    TButtonControl* CancelButton() const;

    platform_detail::FormImpl* FormImplementation() const { return form_impl_.get(); }

protected:
    QWidget* NewWidget(QWidget* parent) override;

private:
    friend struct platform_detail::FormImpl;
    friend class TWinControl;
    std::unique_ptr<platform_detail::FormImpl> form_impl_;
    TWinControl* active_control_ = nullptr;
    TBorderStyle border_style_ = bsSizeable;
    std::optional<unsigned> border_icons_;  // set after the border style
    TFormPosition position_ = TFormPosition::poDesigned;
    bool key_preview_ = false;
    int modal_result_ = 0;
    TPrintScale print_scale_ = poProportional;
    std::vector<TButtonControl*> buttons_;
    std::unique_ptr<TCanvas> canvas_;
};

// ---------------------------------------------------------------- the application

enum class THelpCommand { HELP_CONTENTS, HELP_CONTEXT };

class TApplication {
public:
    TApplication();
    ~TApplication();
    // Sets up the toolkit; call once before creating forms.
    void Initialize(int& argc, char** argv);
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& t);
    const std::string& HelpFile() const { return help_file_; }
    void SetHelpFile(const std::string& f) { help_file_ = f; }
    // Asks the help engine (services.h) for a topic or the contents of HelpFile().
    bool HelpCommand(THelpCommand command, int data);
    bool HelpContext(int topic) { return HelpCommand(THelpCommand::HELP_CONTEXT, topic); }
    TForm* MainForm() const { return main_form_; }
    // Creates a form; the first becomes the main form.
    template <class T>
    void CreateForm(T*& ref) {
        ref = new T();
        if (!main_form_) main_form_ = ref;
        forms_.emplace_back(ref);
    }
    // Shows the main form and runs the message loop until it closes.
    int Run();
    void Terminate();
    void ProcessMessages();
    // The class library's error box: title Title() (63 characters at most),
    // stop icon, OK, the message with a full stop added.
    void ShowException(const std::exception& e);
    // Runs a handler as every event does: floating-point status cleared, and an
    // exception shown in the error box.
    void Dispatch(const std::function<void()>& handler);
    const std::vector<std::unique_ptr<TForm>>& Forms() const { return forms_; }
    bool Terminated() const { return terminated_; }

private:
    std::string title_;
    std::string help_file_;
    TForm* main_form_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
    bool terminated_ = false;
    int* argc_ = nullptr;
};

extern TApplication* Application;

// ---------------------------------------------------------------- standard controls

class TLabel : public TControl {
public:
    explicit TLabel(TWinControl* parent);
    void SetCaption(const std::string& s) override;
    void SetAlignment(TAlignment a);
    void SetAutoSize(bool v);
    void SetTransparent(bool v);
    void SetWordWrap(bool v);
    TNotifyEvent OnMouseEnter;  // raised by the platform while idle
    TNotifyEvent OnMouseLeave;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;
    void FontChanged() override;
    void ResolvePendingSize() const override;
    void AutoSize();
    bool auto_size_ = true;
    std::optional<TAlignment> alignment_;
    bool transparent_ = false, word_wrap_ = false;
    // What the size is measured with: the font and text when it was asked for.
    struct Measure {
        TFont font;
        std::string caption;
        std::optional<TAlignment> alignment;
        bool wordWrap = false;
    };
    mutable std::optional<Measure> measure_;
};

class TEdit : public TWinControl {
public:
    explicit TEdit(TWinControl* parent);
    std::string Text() const;
    void SetText(const std::string& s);
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    void SetAutoSelect(bool v) { auto_select_ = v; }
    bool AutoSelect() const { return auto_select_; }
    void SetHideSelection(bool v);
    void SetMaxLength(int n);
    void SetAlignment(TAlignment a);
    void SelectAll();
    int SelStart() const;
    int SelLength() const;
    bool CanFocusKind() const override { return true; }
    TNotifyEvent OnChange;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    bool auto_select_ = true;
    // Until the widget is made (then the widget holds them).
    std::string text_;
    bool read_only_ = false, keep_selection_ = false;
    int max_length_ = 32767;
    std::optional<TAlignment> alignment_;
    int sel_start_ = -1, sel_length_ = 0;
};

class TButtonControl : public TWinControl {
public:
    bool Default() const { return default_; }
    void SetDefault(bool v) { default_ = v; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    int ModalResult() const { return modal_result_; }
    void SetModalResult(int r) { modal_result_ = r; }
    bool CanFocusKind() const override { return true; }
    // A click: the form's modal result is set first, then OnClick runs.
    void Click() override;
    ~TButtonControl() override;

protected:
    explicit TButtonControl(TWinControl* parent);
    bool default_ = false, cancel_ = false;
    int modal_result_ = 0;
};

class TButton : public TButtonControl {
public:
    explicit TButton(TWinControl* parent);
    void SetCaption(const std::string& s) override;

protected:
    struct Derived {};
    TButton(TWinControl* parent, Derived);  // for derived buttons, which make the widget
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;
};

enum class TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
using enum TBitBtnKind;
enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
using enum TButtonLayout;
enum class TButtonStyle { bsAutoDetect, bsWin31, bsNew };

// The bitmap button: caption and an optional glyph, drawn by the button itself.
class TBitBtn : public TButton {
public:
    explicit TBitBtn(TWinControl* parent);
    // The kind set, or bkCustom once the modal result, Default, Cancel or the
    // glyph was changed from what the kind gave.
    TBitBtnKind Kind() const;
    // A kind other than bkCustom sets its caption, glyph, modal result and
    // Default (OK, Yes) or Cancel (Cancel, No).
    void SetKind(TBitBtnKind k);
    void SetCaption(const std::string& s) override;
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout l);
    int Spacing() const { return spacing_; }
    void SetSpacing(int s);
    int Margin() const { return margin_; }
    void SetMargin(int m);
    TButtonStyle Style() const { return style_; }
    void SetStyle(TButtonStyle s);
    // A glyph as an SVG document (the kinds have their own).
    void SetGlyphSvg(const std::string& svg);
    const std::string& GlyphSvg() const { return glyph_svg_; }
    bool Pressed() const;
    bool HasFocusRect() const;

    // Face painting, overridable by derived buttons. Returns the inner rectangle.
    virtual TRect PaintButtonFace(TCanvas& canvas, const TRect& client, int bevelWidth, TButtonStyle style,
                                  bool isRounded, bool isDown, bool isFocused);
    // Paints the whole button (face, glyph, caption, focus) into the canvas.
    void PaintButton(TCanvas& canvas);

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;
    mutable TBitBtnKind kind_ = bkCustom;
    bool glyph_modified_ = false;
    TButtonLayout layout_ = blGlyphLeft;
    int spacing_ = 4, margin_ = -1;
    TButtonStyle style_ = TButtonStyle::bsAutoDetect;
    std::string glyph_svg_;
};

// The old look of a button face, filled with faceColor. Returns the inner rectangle.
TRect PaintOldButtonFace(TCanvas& canvas, const TRect& client, int bevelWidth, bool isRounded, bool isDown,
                        bool isFocused, TColor faceColor);

// Standard caption of a bitmap button kind.
std::string BitBtnKindCaption(TBitBtnKind k);

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TWinControl* parent);
    bool Checked() const;
    // OnClick runs on every change of state, by the user or by code.
    void SetChecked(bool v);
    void SetCaption(const std::string& s) override;
    void SetAlignment(TAlignment a);
    bool CanFocusKind() const override { return true; }
    void Click() override;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    bool checked_ = false;
    std::optional<TAlignment> alignment_;
};

class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TWinControl* parent);
    bool Checked() const { return checked_; }
    // Checking one unchecks its siblings; a checked radio button is a tab stop.
    // Code can uncheck it, also the last checked of its group.
    void SetChecked(bool v);
    void SetCaption(const std::string& s) override;
    bool CanFocusKind() const override { return true; }
    void Click() override;
    // A double click as the user makes it: OnClick then OnDblClick.
    void DblClick();

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    bool checked_ = false;
};

class TComboBox : public TWinControl {
public:
    enum Style { csDropDown, csDropDownList };
    explicit TComboBox(TWinControl* parent, Style style = csDropDown);
    std::vector<std::string> Items() const;
    void SetItems(const std::vector<std::string>& items);
    void AddItem(const std::string& s);
    void ClearItems();
    // -1 = none. Setting it by code raises no OnChange.
    int ItemIndex() const;
    void SetItemIndex(int i);
    std::string Text() const;
    void SetText(const std::string& s);
    void SetItemHeight(int h);
    bool CanFocusKind() const override { return true; }
    // The user picks an item (OnChange runs).
    void SelectItemAsUser(int i);
    TNotifyEvent OnChange;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    Style style_;
    std::vector<std::string> items_;
    int item_index_ = -1;
    std::string edit_text_;  // the edit field's text (drop-down with edit field)
};

class TListBox : public TWinControl {
public:
    explicit TListBox(TWinControl* parent);
    std::vector<std::string> Items() const;
    void SetItems(const std::vector<std::string>& items);
    int ItemIndex() const;
    void SetItemIndex(int i);
    bool CanFocusKind() const override { return true; }
    void SelectItemAsUser(int i);

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    std::vector<std::string> items_;
    int item_index_ = -1;
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TWinControl* parent);
    void SetCaption(const std::string& s) override;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;
};

class TRadioGroup : public TWinControl {
public:
    explicit TRadioGroup(TWinControl* parent);
    void SetCaption(const std::string& s) override;
    void SetItems(const std::vector<std::string>& items);
    const std::vector<std::string>& Items() const { return items_; }
    void SetColumns(int c);
    // Clamped: above the last item selects the last, below 0 selects none (-1).
    int ItemIndex() const { return item_index_; }
    void SetItemIndex(int i);
    // The focus goes to the buttons: Tab enters at the checked one (the
    // first when none is), the arrow keys move the check round the group.
    TRadioButton* Button(int i) const;  // the item's radio button
    TNotifyEvent OnChange;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    void Layout();
    std::vector<std::string> items_;
    std::vector<TRadioButton*> buttons_;
    int columns_ = 1;
    int item_index_ = -1;
};

class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl* parent);
    void SetBevelOuter(TBevelCut b);
    void SetBevelInner(TBevelCut b);
    void SetBevelWidth(int w);
    void SetBorderWidth(int w);
    void SetCaption(const std::string& s) override;
    TBevelCut BevelOuter() const { return bevel_outer_; }
    TBevelCut BevelInner() const { return bevel_inner_; }
    int BevelWidth() const { return bevel_width_; }

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    TBevelCut bevel_outer_ = bvRaised, bevel_inner_ = bvNone;
    int bevel_width_ = 1, border_width_ = 0;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
enum class TBevelStyle { bsLowered, bsRaised };

class TBevel : public TControl {
public:
    explicit TBevel(TWinControl* parent);
    void SetShape(TBevelShape s);
    void SetStyle(TBevelStyle s);
    TBevelShape Shape() const { return shape_; }
    TBevelStyle Style() const { return style_; }

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    TBevelShape shape_ = TBevelShape::bsBox;
    TBevelStyle style_ = TBevelStyle::bsLowered;
};

// A picture: SVG text drawn to the control's size (stretched), or a retained canvas.
class TImage : public TControl {
public:
    explicit TImage(TWinControl* parent);
    void SetSvg(const std::string& svg);
    const std::string& Svg() const { return svg_; }
    void SetStretch(bool v) { stretch_ = v; }
    TCanvas* Canvas();

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    std::string svg_;
    bool stretch_ = true;
    std::unique_ptr<TCanvas> canvas_;
};

// A speed button: a flat picture button that takes no focus; the picture
// (SVG) is drawn centred at its own size on a raised face, sunk while pressed.
class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TWinControl* parent);
    void SetGlyphSvg(const std::string& svg, int width, int height);
    const std::string& GlyphSvg() const { return glyph_svg_; }
    int GlyphWidth() const { return glyph_w_; }
    int GlyphHeight() const { return glyph_h_; }
    bool Down() const;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    std::string glyph_svg_;
    int glyph_w_ = 0, glyph_h_ = 0;
};

// A paint box: a canvas clipped to the box. With OnPaint, every paint starts
// from the box's colour and runs it; without, the box keeps what was drawn.
class TPaintBox : public TControl {
public:
    explicit TPaintBox(TWinControl* parent);
    TCanvas* Canvas();
    TNotifyEvent OnPaint;
    // Repaints at once: the canvas is cleared to the parent's colour, then OnPaint runs.
    void Refresh();

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    std::unique_ptr<TCanvas> canvas_;
};

// Notebook: pages of controls, one shown at a time.
class TNotebook : public TWinControl {
public:
    explicit TNotebook(TWinControl* parent);
    // Adds a page; its controls are created with the returned page as parent.
    TWinControl* AddPage(const std::string& caption);
    TWinControl* Page(int i) const;
    int PageCount() const;
    int PageIndex() const { return page_index_; }
    // Changing the page raises OnPageChanged.
    void SetPageIndex(int i);
    TNotifyEvent OnPageChanged;

protected:
    QWidget* NewWidget(QWidget* parent) override;

private:
    std::vector<TWinControl*> pages_;
    int page_index_ = -1;
};

// Tab set at the foot of a notebook.
class TTabSet : public TWinControl {
public:
    explicit TTabSet(TWinControl* parent);
    void SetTabs(const std::vector<std::string>& tabs);
    const std::vector<std::string>& Tabs() const { return tabs_; }
    int TabIndex() const { return tab_index_; }
    void SetTabIndex(int i);  // by code: no OnClick
    void SetSelectedColor(TColor c);
    void SetBackgroundColor(TColor c);
    // The user clicks a tab: TabIndex changes, then OnClick.
    void ClickTab(int i);

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    std::vector<std::string> tabs_;
    int tab_index_ = -1;
    int bar_index_ = -1;  // the tab the bar shows: an invalid index leaves it as it was
    TColor selected_color_ = clBtnFace;
};

// String grid with fixed first row and column, whole-row selection.
class TStringGrid : public TWinControl {
public:
    explicit TStringGrid(TWinControl* parent);
    void SetColCount(int n);
    void SetRowCount(int n);
    int ColCount() const { return cols_; }
    int RowCount() const { return rows_; }
    void SetFixedCols(int n);
    void SetFixedRows(int n);
    void SetDefaultColWidth(int w);
    void SetDefaultRowHeight(int h);
    void SetColWidth(int col, int w);
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& s);
    // Current row (selection of whole rows).
    int Row() const;
    void SetRow(int r);
    int TopRow() const;
    void SetTopRow(int r);
    // First and last row of the selection.
    int SelectionTop() const;
    int SelectionBottom() const;
    void SetRowSelect(bool v);
    void SetFixedColor(TColor c);
    bool CanFocusKind() const override { return true; }
    // The user clicks a cell (selects its row).
    void ClickCell(int col, int row);
    TNotifyEvent OnSelectCell;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    // Changes of the grid's shape, kept in order until the widget is made.
    void Shape(std::function<void(QWidget*)> change);
    std::vector<std::function<void(QWidget*)>> shape_changes_;
    std::vector<std::vector<std::string>> cells_;  // [row][col]
    int cols_ = 5, rows_ = 5, fixed_cols_ = 1, fixed_rows_ = 1;
};

// ---------------------------------------------------------------- menus

class TMenuItem : public TObject {
public:
    explicit TMenuItem(const std::string& caption);
    ~TMenuItem() override;
    const std::string& Caption() const { return caption_; }
    TMenuItem* Add(const std::string& caption);
    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }
    TMenuItem* Find(const std::string& caption) const;
    int HelpContext() const { return help_context_; }
    void SetHelpContext(int c) { help_context_ = c; }
    // The user chooses the item (runs through the dispatcher).
    void Click();
    TNotifyEvent OnClick;

private:
    std::string caption_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
    int help_context_ = 0;
};

class TMainMenu {
public:
    // The menu bar above the form's client area.
    explicit TMainMenu(TForm* form);
    ~TMainMenu();
    TMenuItem* Add(const std::string& caption);
    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }

private:
    TForm* form_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};
