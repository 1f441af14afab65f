#pragma once
// Buttons: push and bitmap buttons, speed buttons, check boxes, radio
// buttons and radio groups.
#include "platform/canvas.h"
#include "platform/control.h"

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
    void SetLayout(TButtonLayout l);  // drawn glyph-left whatever it says: the one layout the windows use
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

// A speed button: a flat picture button that takes no focus; the picture
// (SVG) is drawn centred at its own size on a raised face, sunk while pressed.
class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TWinControl* parent);
    void SetGlyphSvg(const std::string& svg, int width, int height);
    const std::string& GlyphSvg() const { return glyph_svg_; }
    int GlyphWidth() const { return glyph_w_; }
    int GlyphHeight() const { return glyph_h_; }

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    std::string glyph_svg_;
    int glyph_w_ = 0, glyph_h_ = 0;
};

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

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    bool checked_ = false;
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
