// Buttons: push and bitmap buttons, speed buttons, check boxes, radio
// buttons and radio groups.
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QSvgRenderer>
#include <algorithm>

#include "platform/qt_internal.h"

using namespace platform_detail;

namespace {

// Qt's own toggle is replaced: a click goes through the owner's Click to SetChecked, which sets
// the widget and fires OnClick, so a click and a change by code take one path.
class CheckWidget : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    TCheckBox* owner = nullptr;

protected:
    void nextCheckState() override {
        // The control's own state change runs the click handler.
        TCheckBox* o = owner;
        RunHandler([o] { o->Click(); });
    }
};

class RadioWidget : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    TRadioButton* owner = nullptr;

protected:
    // The base is not called, so the mark changes through the owner's SetChecked; a click on a
    // checked button ends there without an event.
    void nextCheckState() override {
        TRadioButton* o = owner;
        RunHandler([o] { o->Click(); });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && owner && owner->OnDblClick) {
            TRadioButton* o = owner;
            RunHandler([o] { o->OnDblClick(o); });
            return;
        }
        QRadioButton::mouseDoubleClickEvent(e);
    }
    // In a radio group the arrow keys move the focus and the check to the
    // next or previous button, round the group.
    void keyPressEvent(QKeyEvent* e) override {
        int step = 0;
        if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Right) step = 1;
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Left) step = -1;
        // Null for a radio button placed straight on another parent, whose arrow keys are left to
        // Qt, as are those pressed with Alt or Ctrl.
        auto* group = owner ? dynamic_cast<TRadioGroup*>(owner->Parent()) : nullptr;
        if (!step || !group || (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
            QRadioButton::keyPressEvent(e);
            return;
        }
        int n = int(group->Items().size()), at = 0;
        while (at < n && group->Button(at) != owner) ++at;
        // With n 3, at 0 and step -1, k 1 gives ((0 - 1) % 3 + 3) % 3 = 2, the last button; n is
        // added because C++ gives a negative remainder for a negative number. k stops before n, so
        // the walk does not come back to the current button, and nothing moves when no other can
        // take the focus.
        for (int k = 1; k < n; ++k) {
            TRadioButton* next = group->Button(((at + step * k) % n + n) % n);
            if (!next->CanFocus()) continue;
            TForm* form = next->Form();
            // The focus moves before the check, both inside one handler, so an exception from
            // either reaches the same error box, and if the focus change throws, the button is not
            // checked.
            RunHandler([form, next] {
                ChangeFocus(form, next, false);
                next->Click();
            });
            break;
        }
    }
    // The focused button shows its focus mark however the focus came.
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        if (opt.state & QStyle::State_HasFocus) opt.state |= QStyle::State_KeyboardFocusChange;
        p.drawControl(QStyle::CE_RadioButton, opt);
    }
};

class BitBtnWidget : public QPushButton {
public:
    using QPushButton::QPushButton;
    TBitBtn* owner = nullptr;
    bool down = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!owner) return;
        TCanvas canvas(owner);
        platform_detail::EnsureCanvasSize(canvas, width(), height(), owner->Color());
        {
            platform_detail::CanvasRepaintsHeld held;  // painting the face must not ask for another paint
            owner->PaintButton(canvas);
        }
        QPainter p(this);
        p.drawImage(0, 0, CanvasImage(canvas));
    }
};

// A plain QWidget takes no focus by default, so a click leaves the focus where it was. The press
// is kept in down, which paintEvent turns into the pushed look.
class SpeedButtonWidget : public QWidget {
public:
    using QWidget::QWidget;
    TSpeedButton* owner = nullptr;
    bool down = false;
    // A null image means it is still to be rendered, which paintEvent does on demand.
    QImage glyph;  // the picture rendered once at its size

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            down = true;
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !down) return;
        // Cleared before the click is run, so the button is already up while the handler works. A
        // release outside the button ends the press without a click.
        down = false;
        update();
        if (owner && rect().contains(e->position().toPoint())) {
            TSpeedButton* o = owner;
            RunHandler([o] { o->Click(); });
        }
    }
    void paintEvent(QPaintEvent*) override;
};

}  // namespace

// ---------------------------------------------------------------- TButtonControl, TButton

TButtonControl::TButtonControl(TWinControl* parent) : TWinControl(parent) {
    if (TForm* f = Form()) f->RegisterButton(this);
}

TButtonControl::~TButtonControl() {
    if (TForm* f = Form()) f->UnregisterButton(this);
}

void TButtonControl::Click() {
    TForm* f = Form();
    // The result is set before OnClick, so the handler can read it on the form or replace it.
    // modal_result_ is read again afterwards, so a handler that sets it to mrNone keeps a modeless
    // window open.
    if (f && modal_result_ != mrNone) f->SetModalResult(modal_result_);
    Fire(OnClick, this);
    // A modal result closes a modeless window too.
    if (f && modal_result_ != mrNone && !f->Modal()) f->Close();
}

// A virtual call made in a constructor reaches that class's own version and not a derived one's.
// So the tagged constructor makes no widget: TBitBtn uses it and makes its BitBtnWidget in its own
// constructor, while a plain TButton makes its widget here.
TButton::TButton(TWinControl* parent) : TButton(parent, Derived{}) { MakeWidgetIfParentHasOne(); }

TButton::TButton(TWinControl* parent, Derived) : TButtonControl(parent) {
    tab_stop_ = true;
    SetBounds(0, 0, 75, 25);
}

QWidget* TButton::NewWidget(QWidget* parent) { return new QPushButton(parent); }

void TButton::HandOver() {
    auto* b = W_<QPushButton>(this);
    b->setAutoDefault(false);
    b->setText(Q(caption_));
    // Through RunHandler an exception from OnClick ends in the error box instead of leaving
    // through Qt's signal call.
    QObject::connect(b, &QPushButton::clicked, [this] { RunHandler([this] { Click(); }); });
}

void TButton::SetCaption(const std::string& s) {
    caption_ = s;
    if (auto* b = Made<QPushButton>(this)) b->setText(Q(s));
}

// ---------------------------------------------------------------- TBitBtn

namespace {
const char* kGlyphOK =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><path d="M2 8.5 L6 12.5 L14 3.5" fill="none" stroke="#008000" stroke-width="2.4"/></svg>)";
const char* kGlyphCancel =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><path d="M3 3 L13 13 M13 3 L3 13" fill="none" stroke="#c00000" stroke-width="2.4"/></svg>)";
const char* kGlyphHelp =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><text x="8" y="14" font-size="15" font-weight="bold" text-anchor="middle" fill="#000080">?</text></svg>)";
const char* kGlyphNo =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><circle cx="8" cy="8" r="5.5" fill="none" stroke="#c00000" stroke-width="2"/><path d="M4 12 L12 4" stroke="#c00000" stroke-width="2"/></svg>)";
const char* kGlyphClose =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect x="3" y="2" width="8" height="12" fill="#808000" stroke="#000"/><path d="M11 8 L15 8 M13 6 L15 8 L13 10" stroke="#000" fill="none"/></svg>)";
const char* kGlyphRetry =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><path d="M13 8.5 A5 5 0 1 1 10.5 3.7" fill="none" stroke="#008000" stroke-width="2"/><path d="M8.2 1.6 L11.6 3.4 L9.6 6.6" fill="none" stroke="#008000" stroke-width="2"/></svg>)";
const char* kGlyphIgnore =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect x="6.5" y="8.5" width="3" height="5.5" fill="#808080" stroke="#000" stroke-width="0.8"/><path d="M1.5 13.5 C2.5 2.5 12.5 2.5 13.5 11" fill="none" stroke="#000080" stroke-width="1.8"/><path d="M10.7 9 L13.6 12 L15.4 8.6" fill="none" stroke="#000080" stroke-width="1.8"/></svg>)";

// What a kind sets: its modal result, Default or Cancel, and its glyph.
struct KindTraits {
    int modalResult;
    bool isDefault, isCancel;
    const char* glyph;
};

// bkClose carries no modal result, so Click closes no window for it and that is left to the
// OnClick handler. bkYes and bkNo also act as the default and the cancel button.
KindTraits TraitsOf(TBitBtnKind k) {
    switch (k) {
        case bkOK: return {mrOk, true, false, kGlyphOK};
        case bkCancel: return {mrCancel, false, true, kGlyphCancel};
        case bkHelp: return {mrNone, false, false, kGlyphHelp};
        case bkYes: return {mrYes, true, false, kGlyphOK};
        case bkNo: return {mrNo, false, true, kGlyphNo};
        case bkClose: return {mrNone, false, false, kGlyphClose};
        case bkAbort: return {mrAbort, false, false, kGlyphCancel};
        case bkRetry: return {mrRetry, false, false, kGlyphRetry};
        case bkIgnore: return {mrIgnore, false, false, kGlyphIgnore};
        case bkAll: return {mrAll, false, false, kGlyphOK};
        default: return {mrNone, false, false, ""};
    }
}
}  // namespace

// An ampersand marks the letter after it as the mnemonic. Kind() does not compare captions, so a
// button given another caption keeps its kind.
std::string BitBtnKindCaption(TBitBtnKind k) {
    switch (k) {
        case bkOK: return "OK";
        case bkCancel: return "Cancel";
        case bkHelp: return "&Help";
        case bkYes: return "&Yes";
        case bkNo: return "&No";
        case bkClose: return "&Close";
        case bkAbort: return "Abort";
        case bkRetry: return "&Retry";
        case bkIgnore: return "&Ignore";
        case bkAll: return "&All";
        default: return "";
    }
}

TBitBtn::TBitBtn(TWinControl* parent) : TButton(parent, Derived{}) {
    SetBounds(0, 0, 89, 33);
    MakeWidgetIfParentHasOne();
}

QWidget* TBitBtn::NewWidget(QWidget* parent) { return new BitBtnWidget(parent); }

void TBitBtn::HandOver() {
    TButton::HandOver();
    auto* b = W_<BitBtnWidget>(this);
    b->owner = this;
    b->setAttribute(Qt::WA_Hover, false);
    QObject::connect(b, &QPushButton::pressed, [b] { b->update(); });
    QObject::connect(b, &QPushButton::released, [b] { b->update(); });
}

void TBitBtn::SetKind(TBitBtnKind k) {
    kind_ = k;
    if (k == bkCustom) return;
    caption_ = BitBtnKindCaption(k);
    if (auto* b = Made<QPushButton>(this)) b->setText(Q(caption_));
    const KindTraits t = TraitsOf(k);
    modal_result_ = t.modalResult;
    default_ = t.isDefault;
    cancel_ = t.isCancel;
    glyph_svg_ = t.glyph;
    // The glyph is the kind's own now; without this reset an earlier SetGlyphSvg would make the
    // next Kind() answer bkCustom.
    glyph_modified_ = false;
    UpdateIfMade(this);
}

TBitBtnKind TBitBtn::Kind() const {
    // The modal result, Default and Cancel are the plain button's: whether
    // they still match the kind is seen when the kind is asked for.
    if (kind_ != bkCustom) {
        // Example: after SetKind(bkOK) a modal result of mrNone no longer matches mrOk, and the
        // answer is bkCustom. It is written to kind_, so the button stays custom even when the old
        // values are put back.
        const KindTraits t = TraitsOf(kind_);
        if (modal_result_ != t.modalResult || default_ != t.isDefault || cancel_ != t.isCancel || glyph_modified_)
            kind_ = bkCustom;
    }
    return kind_;
}

void TBitBtn::SetCaption(const std::string& s) {
    TButton::SetCaption(s);
    UpdateIfMade(this);
}

void TBitBtn::SetLayout(TButtonLayout l) { layout_ = l; UpdateIfMade(this); }
void TBitBtn::SetSpacing(int s) { spacing_ = s; UpdateIfMade(this); }
void TBitBtn::SetMargin(int m) { margin_ = m; UpdateIfMade(this); }
void TBitBtn::SetStyle(TButtonStyle s) { style_ = s; UpdateIfMade(this); }
void TBitBtn::SetGlyphSvg(const std::string& svg) {
    glyph_svg_ = svg;
    glyph_modified_ = true;
    UpdateIfMade(this);
}
bool TBitBtn::Pressed() const {
    auto* b = Made<QPushButton>(this);
    return b && b->isDown();
}

// Returns what is left inside frame and bevel, where the callers put glyph and text. A client of
// 89 by 33 with bevel 2 gives (1, 1, 88, 32) inside the frame and (3, 3, 86, 30) inside the bevel;
// with the focus frame it is (4, 4, 85, 29). The canvas's pen and brush are left changed.
TRect PaintOldButtonFace(TCanvas& canvas, const TRect& client, int bevelWidth, bool isRounded, bool isDown,
                        bool isFocused, TColor faceColor) {
    // A framed face with a 3-D bevel; rounded corners keep the system button colour.
    TRect r = client;
    canvas.Pen.Color = clWindowFrame;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Color = faceColor;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    if (isRounded) {
        canvas.SetPixel(r.Left, r.Top, clBtnFace);
        canvas.SetPixel(r.Right - 1, r.Top, clBtnFace);
        canvas.SetPixel(r.Left, r.Bottom - 1, clBtnFace);
        canvas.SetPixel(r.Right - 1, r.Bottom - 1, clBtnFace);
    }
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    if (isFocused) {
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        canvas.Brush.Style = TBrushStyle::bsSolid;
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    if (!isDown) {
        // Each turn draws one ring a pixel further in, light at left and top and shadow at right
        // and bottom, so the face seems raised.
        for (int i = 0; i < bevelWidth; ++i) {
            canvas.Pen.Color = clBtnHighlight;
            canvas.MoveTo(r.Left + i, r.Bottom - 1 - i);
            canvas.LineTo(r.Left + i, r.Top + i);
            canvas.LineTo(r.Right - 1 - i, r.Top + i);
            canvas.Pen.Color = clBtnShadow;
            canvas.MoveTo(r.Right - 1 - i, r.Top + i);
            canvas.LineTo(r.Right - 1 - i, r.Bottom - 1 - i);
            canvas.LineTo(r.Left + i, r.Bottom - 1 - i);
        }
    } else {
        // The pushed face has a single shadow line whatever the bevel width. The rectangle
        // returned still loses the full bevel, so its size does not depend on the press; the
        // callers shift the contents by a pixel themselves.
        canvas.Pen.Color = clBtnShadow;
        canvas.MoveTo(r.Left, r.Bottom - 1);
        canvas.LineTo(r.Left, r.Top);
        canvas.LineTo(r.Right, r.Top);
    }
    return {r.Left + bevelWidth, r.Top + bevelWidth, r.Right - bevelWidth, r.Bottom - bevelWidth};
}

// The style is not used, and the face takes the system button colour. PaintButton calls this as a
// virtual function, so a derived button such as PlovikButton can draw another face, and then
// places glyph and text in the rectangle returned.
TRect TBitBtn::PaintButtonFace(TCanvas& canvas, const TRect& client, int bevelWidth, TButtonStyle, bool isRounded,
                               bool isDown, bool isFocused) {
    return PaintOldButtonFace(canvas, client, bevelWidth, isRounded, isDown, isFocused, clBtnFace);
}

void TBitBtn::PaintButton(TCanvas& canvas) {
    bool down = Pressed();
    // A default button gets the extra frame even without the focus; the dotted rectangle at the
    // end needs the real focus.
    bool focused = Focused() || Default();
    TRect client{0, 0, Width(), Height()};
    TRect inner = PaintButtonFace(canvas, client, 2, style_, true, down, focused);
    QImage& img = CanvasImage(canvas);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont font = ToQFont(Font());
    p.setFont(font);
    QFontMetrics fm(font);
    QString text = Q(caption_);
    int tw = fm.horizontalAdvance(StripMnemonic(caption_));
    int th = fm.height();
    int gw = glyph_svg_.empty() ? 0 : 18, gh = gw;
    // Spacing counts just between a glyph and a text; either alone is centred on its own.
    int gap = (gw && tw) ? spacing_ : 0;
    int totalW = gw + gap + tw;
    int off = down ? 1 : 0;
    // Glyph, gap and text are centred as one block. With inner from 3 to 86, glyph 18, gap 4 and
    // text 30 wide, totalW is 52 and x is (89 - 52) / 2 = 18, or 19 while pressed. A margin of 0
    // or more replaces this and counts from the inner left edge.
    int x = (inner.Left + inner.Right - totalW) / 2 + off;
    if (margin_ >= 0) x = inner.Left + margin_ + off;
    int cy = (inner.Top + inner.Bottom) / 2 + off;
    if (gw) {
        QSvgRenderer r(QByteArray::fromStdString(glyph_svg_));
        if (!Enabled()) p.setOpacity(0.4);
        r.render(&p, QRectF(x, cy - gh / 2.0, gw, gh));
        p.setOpacity(1.0);
    }
    QRect tr(x + gw + gap, cy - th / 2, tw, th);
    // A font colour of clWindowText gives way to the button text colour and another colour stays;
    // a disabled button is grey in both cases.
    p.setPen(Enabled() ? ToQColor(Font().Color == clWindowText ? clBtnText : Font().Color) : ToQColor(clGrayText));
    p.drawText(tr, Qt::AlignCenter | Qt::TextShowMnemonic, text);
    if (Focused() && tw) {
        QPen dot(ToQColor(clBlack));
        dot.setStyle(Qt::DotLine);
        p.setPen(dot);
        p.setBrush(Qt::NoBrush);
        p.drawRect(tr.adjusted(-2, -1, 1, 0));
    }
}

// ---------------------------------------------------------------- TSpeedButton

void SpeedButtonWidget::paintEvent(QPaintEvent*) {
    if (!owner) return;
    TCanvas canvas(owner);
    EnsureCanvasSize(canvas, width(), height(), owner->Color());
    TRect inner;
    {
        CanvasRepaintsHeld held;  // painting the face must not ask for another paint
        inner = PaintOldButtonFace(canvas, {0, 0, width(), height()}, 1, false, down, false, owner->Color());
    }
    QImage& img = CanvasImage(canvas);
    int gw = owner->GlyphWidth(), gh = owner->GlyphHeight();
    if (!owner->GlyphSvg().empty() && gw > 0 && gh > 0) {
        if (glyph.isNull()) {
            glyph = QImage(gw, gh, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels, so it is cleared first; transparent lets the
            // face show through round the drawing.
            glyph.fill(Qt::transparent);
            QPainter rp(&glyph);
            rp.setRenderHint(QPainter::Antialiasing, true);
            QSvgRenderer(QByteArray::fromStdString(owner->GlyphSvg())).render(&rp, QRectF(0, 0, gw, gh));
        }
        int off = down ? 1 : 0;
        QPainter gp(&img);
        gp.drawImage((inner.Left + inner.Right - gw) / 2 + off, (inner.Top + inner.Bottom - gh) / 2 + off, glyph);
    }
    QPainter p(this);
    p.drawImage(0, 0, img);
}

TSpeedButton::TSpeedButton(TWinControl* parent) : TControl(parent) {
    SetBounds(0, 0, 25, 25);
    MakeWidgetIfParentHasOne();
}

QWidget* TSpeedButton::NewWidget(QWidget* parent) { return new SpeedButtonWidget(parent); }

void TSpeedButton::HandOver() { W_<SpeedButtonWidget>(this)->owner = this; }

void TSpeedButton::SetGlyphSvg(const std::string& svg, int width, int height) {
    glyph_svg_ = svg;
    glyph_w_ = width;
    glyph_h_ = height;
    if (auto* w = Made<SpeedButtonWidget>(this)) {
        w->glyph = QImage();
        w->update();
    }
}

// ---------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(TWinControl* parent) : TWinControl(parent) {
    tab_stop_ = true;
    SetBounds(0, 0, 97, 17);
    MakeWidgetIfParentHasOne();
}

namespace {
// Text on the left of the box needs the right-to-left layout; the other alignments put the box
// first.
Qt::LayoutDirection CheckBoxDirection(TAlignment a) { return a == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight; }
}  // namespace

QWidget* TCheckBox::NewWidget(QWidget* parent) { return new CheckWidget(parent); }

void TCheckBox::HandOver() {
    auto* w = W_<CheckWidget>(this);
    w->owner = this;
    w->setText(StripMnemonic(caption_));
    w->setChecked(checked_);
    if (alignment_) w->setLayoutDirection(CheckBoxDirection(*alignment_));
}

bool TCheckBox::Checked() const {
    if (auto* w = Made<QCheckBox>(this)) return w->isChecked();
    return checked_;
}

void TCheckBox::SetChecked(bool v) {
    // An unchanged state fires nothing. Otherwise the state is in place before OnClick, which runs
    // for a change by code as for a click.
    if (Checked() == v) return;
    checked_ = v;
    if (auto* w = Made<QCheckBox>(this)) w->setChecked(v);
    Fire(OnClick, this);
}

void TCheckBox::Click() { SetChecked(!Checked()); }

void TCheckBox::SetCaption(const std::string& s) {
    caption_ = s;
    if (auto* w = Made<QCheckBox>(this)) w->setText(StripMnemonic(s));
}

void TCheckBox::SetAlignment(TAlignment a) {
    alignment_ = a;
    if (auto* w = Made<QCheckBox>(this)) w->setLayoutDirection(CheckBoxDirection(a));
}

// ---------------------------------------------------------------- TRadioButton

TRadioButton::TRadioButton(TWinControl* parent) : TWinControl(parent) {
    tab_stop_ = false;
    SetBounds(0, 0, 113, 17);
    MakeWidgetIfParentHasOne();
}

QWidget* TRadioButton::NewWidget(QWidget* parent) { return new RadioWidget(parent); }

void TRadioButton::HandOver() {
    auto* w = W_<RadioWidget>(this);
    w->owner = this;
    // Qt would otherwise uncheck the other buttons on its own, past their checked_ and tab_stop_,
    // which would then disagree with the widgets.
    w->setAutoExclusive(false);
    w->setText(StripMnemonic(caption_));
    w->setChecked(checked_);
}

void TRadioButton::SetChecked(bool v) {
    if (checked_ == v) return;
    checked_ = v;
    tab_stop_ = v;
    if (auto* w = Made<QRadioButton>(this)) w->setChecked(v);
    if (v) {
        if (parent_) {
            // The parent is the scope of the choice: checking one button clears the other radio
            // buttons on it. Clearing raises no event, so OnClick fires once, for the new button,
            // when the others are already clear.
            for (TControl* c : parent_->Controls()) {
                if (auto* r = dynamic_cast<TRadioButton*>(c); r && r != this) {
                    r->SetChecked(false);
                    // Needed beside SetChecked(false), which returns early for an unchecked
                    // button: in a group without a choice the first button holds the tab stop and
                    // has to give it up here.
                    r->SetTabStop(false);
                }
            }
        }
        Fire(OnClick, this);
    }
}

void TRadioButton::Click() { SetChecked(true); }

void TRadioButton::SetCaption(const std::string& s) {
    caption_ = s;
    if (auto* w = Made<QRadioButton>(this)) w->setText(StripMnemonic(s));
}

// ---------------------------------------------------------------- TRadioGroup

TRadioGroup::TRadioGroup(TWinControl* parent) : TWinControl(parent) { MakeWidgetIfParentHasOne(); }
QWidget* TRadioGroup::NewWidget(QWidget* parent) { return new QGroupBox(parent); }
void TRadioGroup::HandOver() {
    HandOverGroup(this);
    Widget()->setFocusPolicy(Qt::NoFocus);  // its buttons take the focus
}
void TRadioGroup::SetCaption(const std::string& s) {
    caption_ = s;
    TitleGroup(this);
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
    for (TRadioButton* b : buttons_) delete b;
    buttons_.clear();
    items_ = items;
    for (size_t i = 0; i < items.size(); ++i) {
        auto* b = new TRadioButton(this);
        b->SetCaption(items[i]);
        // Each handler carries its button's index. item_index_ is updated before OnChange, so the
        // code it calls reads the new choice.
        b->OnClick = [this, i](TObject*) {
            if (item_index_ != int(i)) {
                item_index_ = int(i);
                Fire(OnChange, this);
            }
        };
        buttons_.push_back(b);
    }
    // The choice survives as an index, not as a text, and SetItemIndex fits it to the new list
    // without an OnChange: an old choice of 4 with three new items becomes 2.
    int keep = item_index_;
    item_index_ = -1;
    SetItemIndex(keep);
    Layout();
}

void TRadioGroup::SetColumns(int c) {
    // At least one column, as Layout divides by it.
    columns_ = std::max(1, c);
    Layout();
}

// A high index ends at the last item and a negative one at -1. An empty list gives -1 as well,
// because n - 1 is then -1.
void TRadioGroup::SetItemIndex(int i) {
    int n = int(items_.size());
    if (i >= n) i = n - 1;
    if (i < 0) i = -1;
    item_index_ = i;
    for (int k = 0; k < n; ++k) {
        auto b = buttons_[k];
        auto saved = b->OnClick;
        // The handler is taken off while the state is set, so a choice made by code raises no
        // OnChange.
        b->OnClick = nullptr;
        b->SetChecked(k == i);
        b->OnClick = saved;
        // Tab enters the group at its checked button, or at its first when none is.
        b->SetTabStop(k == i || (i < 0 && k == 0));
    }
}

TRadioButton* TRadioGroup::Button(int i) const { return (i >= 0 && i < int(buttons_.size())) ? buttons_[i] : nullptr; }

void TRadioGroup::Layout() {
    int n = int(buttons_.size());
    // Also keeps rows from being 0, which is a divisor below.
    if (!n) return;
    // Rounded up, and the columns are filled from top to bottom: five items in 2 columns give (5 +
    // 2 - 1) / 2 = 3 rows, items 0 to 2 on the left and 3 and 4 on the right.
    int rows = (n + columns_ - 1) / columns_;
    int top = 18, left = 8;
    int colW = (width_ - 2 * left) / columns_;
    // A height of 105 with 3 rows gives (105 - 18 - 6) / 3 = 27, so the rows start at 18, 45 and
    // 72. A button is at most 20 high and no higher than its row, so rows do not overlap.
    int rowH = std::max(17, (height_ - top - 6) / std::max(rows, 1));
    for (int i = 0; i < n; ++i) {
        int col = i / rows, row = i % rows;
        buttons_[i]->SetBounds(left + col * colW, top + row * rowH, colW - 4, std::min(rowH, 20));
    }
}
