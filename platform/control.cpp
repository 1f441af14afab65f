// TControl, TWinControl: geometry, colour and font following, tab order.
#include <QApplication>
#include <QHash>
#include <QPalette>
#include <QToolTip>
#include <algorithm>

#include "platform/qt_internal.h"

namespace platform_detail {

namespace {
// Keeps the tree of controls and makes, feeds and deletes the Qt widgets behind it. Setters store
// the value in the control first and touch the widget only if it is made. Widget() climbs to the
// root, from where MakeWidgets goes down the tree, makes each missing widget, enters it in this
// map and hands over the stored state. Colour and font changes run down through
// ChildColorFontChanged to the children that follow their parent. The map leads from a widget back
// to its control, so an entry must go before its widget is deleted.
QHash<const QWidget*, TControl*>& WidgetMap() {
    static QHash<const QWidget*, TControl*> map;
    return map;
}
}  // namespace

void MapWidget(QWidget* w, TControl* c) { WidgetMap().insert(w, c); }
void UnmapWidget(QWidget* w) { WidgetMap().remove(w); }

// Qt widgets inside a control's widget have no entry of their own, so the search climbs until it
// meets a mapped one. Null means that no ancestor belongs to a control.
TControl* ControlOf(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        auto it = WidgetMap().constFind(w);
        if (it != WidgetMap().constEnd()) return it.value();
    }
    return nullptr;
}

// Unlike ControlOf, passes over controls that cannot take the focus by kind and goes on to their
// parents. Whether the control found is enabled or visible is not checked here.
TWinControl* FocusableControlOf(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        auto it = WidgetMap().constFind(w);
        if (it == WidgetMap().constEnd()) continue;
        if (auto* wc = dynamic_cast<TWinControl*>(it.value()); wc && wc->CanFocusKind()) return wc;
    }
    return nullptr;
}

std::string Utf8(const QString& s) { return s.toStdString(); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
// The round trip through QString turns invalid UTF-8 into replacement characters, so the result
// equals what a Qt widget would give back for the same text.
std::string ListText(const std::string& s) { return Utf8(Q(s)); }

// A single & is dropped and a doubled one becomes a literal &: "&Save && Exit" gives "Save &
// Exit". A lone & at the end disappears.
QString StripMnemonic(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') {
                r += '&';
                ++i;
            }
            continue;
        }
        r += s[i];
    }
    return QString::fromStdString(r);
}

namespace {
QHash<TColor, TColor>& SystemColorOverrides() {
    static QHash<TColor, TColor> map;
    return map;
}
}  // namespace

QColor ToQColor(TColor c) {
    TColor rgb = ColorToRGB(c);
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

TColor FromQColor(const QColor& c) {
    return (TColor(c.red()) << 16) | (TColor(c.green()) << 8) | TColor(c.blue());
}

// Height -11 gives 11 pixels. A positive height is cut to four fifths, rounded, and is at least 1:
// 16 gives (64 + 2) / 5 = 13. Names not listed here go to Qt unchanged.
QFont ToQFont(const TFont& f) {
    QString family = Q(f.Name);
    bool bold = f.Bold;
    if (f.Name == "System") {
        // The old system font is a narrow bold face: a box's fifteen digits fit in it.
        family = "Liberation Sans Narrow";
        bold = true;
    } else if (f.Name == "MS Sans Serif" || f.Name == "Arial" || f.Name == "Helv" || f.Name == "Small Fonts") {
        family = "Liberation Sans";
    } else if (f.Name == "Times New Roman" || f.Name == "MS Serif" || f.Name == "Tms Rmn") {
        family = "Liberation Serif";
    } else if (f.Name == "Courier New" || f.Name == "Courier") {
        family = "Liberation Mono";
    }
    QFont q(family);
    q.setStyleHint(QFont::SansSerif);
    // A negative height is the character height; a positive one includes the
    // internal leading of the cell.
    int px = f.Height < 0 ? -f.Height : std::max(1, (f.Height * 4 + 2) / 5);
    if (px == 0) px = 11;
    q.setPixelSize(px);
    q.setBold(bold);
    q.setItalic(f.Italic);
    q.setUnderline(f.Underline);
    q.setStrikeOut(f.StrikeOut);
    return q;
}

}  // namespace platform_detail

using namespace platform_detail;

TColor ColorToRGB(TColor c) {
    // Plain colours lose their top byte. System colours look for an override first, then use the
    // fixed table, where an unlisted one becomes silver.
    if (!(c & clSystem)) return c & 0xFFFFFF;
    auto it = SystemColorOverrides().constFind(c);
    if (it != SystemColorOverrides().constEnd()) return it.value();
    // The classic desktop colours, so windows look the same everywhere.
    switch (c) {
        case clBtnFace: return clSilver;
        case clBtnShadow: return clGray;
        case clBtnHighlight: return clWhite;
        case clWindow: return clWhite;
        case clWindowText: return clBlack;
        case clWindowFrame: return clBlack;
        case clBtnText: return clBlack;
        case clHighlight: return clNavy;
        case clHighlightText: return clWhite;
        case clGrayText: return clGray;
        default: return clSilver;
    }
}

void SetSystemColor(TColor systemColor, TColor rgb) {
    SystemColorOverrides().insert(systemColor, rgb);
    // Painters that resolve system colours while painting, such as those of panels and bevels,
    // pick up the change on this repaint.
    for (QWidget* w : QApplication::allWidgets()) w->update();
}

// ---------------------------------------------------------------- TControl

TControl::TControl(TWinControl* parent) : impl_(std::make_unique<ControlImpl>()), parent_(parent) {
    impl_->owner = this;
    // The parent holds a raw pointer but owns the control and deletes it in its destructor. The
    // order of this list is also the order in which the widgets are made.
    if (parent_) parent_->children_.push_back(this);
}

TControl::~TControl() {
    if (parent_) {
        auto& ch = parent_->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
    }
    if (impl_ && impl_->widget) {
        // Unmapped first, so that a lookup during the deletion cannot reach this half-destroyed
        // control.
        UnmapWidget(impl_->widget);
        delete impl_->widget;
        impl_->widget = nullptr;
    }
}

bool TControl::HandleAllocated() const { return impl_->widget != nullptr; }

QWidget* TControl::Widget() const {
    if (!impl_->widget) {
        // The whole window at once: its controls show together, stacked in the order they were made.
        TControl* root = const_cast<TControl*>(this);
        while (root->parent_) root = root->parent_;
        MakeWidgets(root, nullptr);
    }
    return impl_->widget;
}

// Called from the derived constructors, because NewWidget is pure virtual here and could not be
// reached from the base constructor.
void TControl::MakeWidgetIfParentHasOne() {
    if (parent_ && parent_->HandleAllocated()) MakeWidgets(this, parent_->impl_->widget);
}

namespace platform_detail {

void MakeWidgets(TControl* c, QWidget* parentWidget) {
    // An existing widget ends the descent, so each control gets one widget at most.
    if (c->impl_->widget) return;
    QWidget* w = c->NewWidget(parentWidget);
    // Stored before the steps below, which need it: HandOverGroup calls Widget(), which would
    // otherwise start again from the root.
    c->impl_->widget = w;
    MapWidget(w, c);
    if (dynamic_cast<TWinControl*>(c)) w->setFocusPolicy(Qt::ClickFocus);
    // A window's client area is placed by the window.
    if (!dynamic_cast<TForm*>(c)) w->setGeometry(c->left_, c->top_, c->Width(), c->Height());
    if (!c->enabled_) w->setEnabled(false);
    c->ApplyFont();
    c->ApplyPalette();
    c->HandOver();
    if (auto* wc = dynamic_cast<TWinControl*>(c))
        for (TControl* child : wc->children_) MakeWidgets(child, w);
    if (c->parent_) {
        // Qt leaves a child added to a visible parent hidden until it is shown. Under a parent not
        // yet visible, nothing is needed, as the child appears with it. A root control is not
        // shown here.
        if (!c->visible_) w->hide();
        else if (parentWidget && parentWidget->isVisible()) w->show();
    }
}

}  // namespace platform_detail

// Null when the topmost control is not a form, as in a tree not yet placed in a window.
TForm* TControl::Form() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::SetParent(TWinControl* p) {
    if (p == parent_) return;
    if (parent_) {
        auto& ch = parent_->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
        // Windowed controls stand in two lists of the parent, and both must let go of the pointer.
        // In the new parent the control comes last in the tab order.
        if (auto* self = dynamic_cast<TWinControl*>(this)) {
            auto& tl = parent_->tab_list_;
            tl.erase(std::remove(tl.begin(), tl.end(), self), tl.end());
        }
    }
    parent_ = p;
    if (p) {
        p->children_.push_back(this);
        if (auto* self = dynamic_cast<TWinControl*>(this)) p->tab_list_.push_back(self);
        // A control that has a widget keeps it; one without gets one in a window that has them.
        if (HandleAllocated()) {
            // Asking for the new parent's widget makes that window's widgets if need be.
            // QWidget::setParent hides the widget, so its visibility is set again afterwards.
            Widget()->setParent(p->Widget());
            Widget()->setGeometry(left_, top_, Width(), Height());
            Widget()->setVisible(visible_);
        } else {
            MakeWidgetIfParentHasOne();
        }
    }
    // Inherited colours and fonts may differ under the new parent.
    ColorChanged();
    FontChanged();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // An explicit size ends the wait for a measured one.
    size_pending_ = false;
    if (QWidget* w = MadeWidget(this)) w->setGeometry(left, top, width, height);
}

void TControl::Move(int left, int top) {
    // While the size is pending only the position is stored, since SetBounds would fix the
    // unmeasured width and height.
    if (!size_pending_) return SetBounds(left, top, width_, height_);
    left_ = left;
    top_ = top;
}

void TControl::SetVisible(bool v) {
    visible_ = v;
    // A control without a parent only stores the flag here.
    if (QWidget* w = MadeWidget(this); w && parent_) w->setVisible(v);
}

bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->parent_) {
        // The walk ends at the form without asking whether the form itself is visible.
        if (dynamic_cast<const TForm*>(c)) return true;
        if (!c->visible_) return false;
    }
    return true;
}

void TControl::SetEnabled(bool v) {
    enabled_ = v;
    if (QWidget* w = MadeWidget(this)) w->setEnabled(v);
}

TColor TControl::Color() const { return (parent_color_ && parent_) ? parent_->Color() : color_; }

void TControl::SetColor(TColor c) {
    color_ = c;
    parent_color_ = false;
    ColorChanged();
}

void TControl::SetParentColor(bool v) {
    // Read while the parent is still followed, so the inherited colour is kept: under a red parent
    // the control stays red after SetParentColor(false).
    if (!v) color_ = Color();
    parent_color_ = v;
    ColorChanged();
}

const TFont& TControl::Font() const { return (parent_font_ && parent_) ? parent_->Font() : font_; }

void TControl::SetFont(const TFont& f) {
    font_ = f;
    parent_font_ = false;
    FontChanged();
}

void TControl::SetCaption(const std::string& s) {
    caption_ = s;
    UpdateIfMade(this);
}

void TControl::SetHint(const std::string& h) { hint_ = h; }

bool TControl::ShowHint() const {
    if (parent_show_hint_ && parent_) return parent_->ShowHint();
    return show_hint_;
}

void TControl::SetShowHint(bool v) {
    show_hint_ = v;
    parent_show_hint_ = false;
}

void TControl::SetParentShowHint(bool v) {
    // Keeps the inherited value, as SetParentColor does; it must be read before the flag changes.
    if (!v) show_hint_ = ShowHint();
    parent_show_hint_ = v;
}

void TControl::Click() { Fire(OnClick, this); }

void TControl::Repaint() {
    if (QWidget* w = MadeWidget(this)) w->repaint();
}

void TControl::ApplyPalette() {
    QWidget* w = MadeWidget(this);
    if (!w) return;
    QPalette pal = w->palette();
    QColor bg = ToQColor(Color());
    QColor fg = ToQColor(Font().Color);
    pal.setColor(QPalette::Window, bg);
    pal.setColor(QPalette::Button, bg);
    pal.setColor(QPalette::Base, bg);
    pal.setColor(QPalette::WindowText, fg);
    pal.setColor(QPalette::ButtonText, fg);
    pal.setColor(QPalette::Text, fg);
    // Disabled controls show their text greyed, as the old controls did.
    QColor gray = ToQColor(clGrayText);
    // Comes after the calls above, because setColor without a group sets the disabled colours too.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, gray);
    // Colour and font changes cascade through the children: setting an
    // unchanged palette again would only resolve and propagate it for nothing.
    // A control that follows its parent in both may keep inheriting it.
    if (pal == w->palette() && (w->testAttribute(Qt::WA_SetPalette) || (parent_ && parent_color_ && parent_font_))) return;
    w->setPalette(pal);
    w->update();
}

void TControl::ApplyFont() {
    QWidget* w = MadeWidget(this);
    if (!w) return;
    QFont f = ToQFont(Font());
    // An equal font may merely be inherited. A control with a font of its own must still set it
    // once, or a later change in the parent widget would reach it.
    if (f == w->font() && (w->testAttribute(Qt::WA_SetFont) || (parent_ && parent_font_))) return;
    w->setFont(f);
}

void TControl::ColorChanged() {
    ApplyPalette();
    if (auto* wc = dynamic_cast<TWinControl*>(this)) wc->ChildColorFontChanged();
}

void TControl::FontChanged() {
    ApplyFont();
    // The text colour is part of TFont but reaches the widget through the palette.
    ApplyPalette();
    if (auto* wc = dynamic_cast<TWinControl*>(this)) wc->ChildColorFontChanged();
}

// ---------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TWinControl* parent) : TControl(parent) {
    if (parent) parent->tab_list_.push_back(this);
}

// Children go first, while their widgets still exist; deleting this control's widget first would
// destroy theirs and leave dangling pointers. Each child removes itself from children_, which ends
// the loop.
TWinControl::~TWinControl() {
    // The form must not keep a deleted control as its active one. Once a form's own destruction
    // has come this far, the cast in Form() no longer finds a TForm, and this step is skipped.
    if (TForm* f = Form(); f && f != this && f->ActiveControl() == this) f->SetActiveControl(nullptr);
    while (!children_.empty()) delete children_.back();
    if (parent_) {
        auto& tl = parent_->tab_list_;
        tl.erase(std::remove(tl.begin(), tl.end(), this), tl.end());
    }
}

void TWinControl::ChildColorFontChanged() {
    if (!HandleAllocated()) return;  // the widgets are handed the colours and fonts when made
    for (TControl* c : children_) {
        bool follows = c->parent_color_ || c->parent_font_;
        // A child with its own colour and font ends the descent, as nothing below it can inherit
        // the change. One that follows in either is still gone through.
        if (!follows) continue;
        if (c->parent_font_) c->ApplyFont();
        c->ApplyPalette();
        if (auto* wc = dynamic_cast<TWinControl*>(c)) wc->ChildColorFontChanged();
    }
}

void TWinControl::SetTabOrder(int order) {
    if (!parent_) return;
    auto& tl = parent_->tab_list_;
    tl.erase(std::remove(tl.begin(), tl.end(), this), tl.end());
    // Clamped after the removal, so the position counts among the others: in A, B, C, moving A to
    // 2 gives B, C, A, and so does 9. A negative order puts it first.
    order = std::clamp(order, 0, int(tl.size()));
    tl.insert(tl.begin() + order, this);
}

// Returns a copy, so a caller can change the tab order while walking through it.
std::vector<TWinControl*> TWinControl::TabList() const { return tab_list_; }

bool TWinControl::CanFocus() const {
    if (!CanFocusKind()) return false;
    for (const TControl* c = this; c; c = c->parent_) {
        // Tested before the stop at the form, so a disabled form keeps its controls from the
        // focus, while its visibility is not asked.
        if (!c->enabled_) return false;
        if (dynamic_cast<const TForm*>(c)) break;
        if (!c->visible_) return false;
    }
    return true;
}

bool TWinControl::Focused() const {
    TForm* f = Form();
    return f && f->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    TForm* f = Form();
    // A control outside a form has nothing to hold its focus, and the form cannot be its own
    // active control.
    if (!f || f == this) return;
    ChangeFocus(f, this, false);
}
