// The standard controls on their Qt widgets.
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTableWidget>
#include <QValidator>
#include <algorithm>

#include "platform/qt_internal.h"

using namespace platform_detail;

namespace {

// "&x" shows x (the old underline is not drawn); "&&" shows one ampersand.
QString StripMnemonic(const std::string& s) {
    // "&Yes && No" becomes "Yes & No", and a lone "&" at the end is dropped. Working byte by byte
    // is fine for UTF-8, because the byte of "&" never occurs inside a longer character.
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

// Passes the mouse events of the Qt label on to its TLabel. The owner is set in TLabel::HandOver;
// until then the events get only Qt's own handling.
class LabelWidget : public QLabel {
public:
    using QLabel::QLabel;
    TLabel* owner = nullptr;

protected:
    void enterEvent(QEnterEvent* e) override {
        if (owner && owner->OnMouseEnter) Application->Dispatch([this] { owner->OnMouseEnter(owner); });
        QLabel::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        if (owner && owner->OnMouseLeave) Application->Dispatch([this] { owner->OnMouseLeave(owner); });
        QLabel::leaveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A click counts only when the left button is released inside the label, so the user can
        // still drag off it to cancel.
        if (owner && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
            TLabel* o = owner;
            Application->Dispatch([o] { o->Click(); });
        }
        QLabel::mouseReleaseEvent(e);
    }
};

// What the user puts into a box is one line: a paste or a drop keeps its
// text up to its first line break, and no other control character stays.
// A text the program writes is held as it is given.
class SingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Raised through ProgramWrite while code sets the text; otherwise each change counts as the
    // user's and is filtered.
    bool programWrites = false;

    // Qt calls this after a change, with the new text and cursor. Held "abc" with "X", a line
    // break and "Y" pasted after the "a" arrives with the cursor at 4: start is 1, the part put in
    // is cut to "X", and the field ends as "aXbc" with the cursor at 2. On a deletion start
    // reaches the cursor, so the part put in is empty and nothing is altered.
    State validate(QString& text, int& pos) const override {
        if (!programWrites) {
            // The text put in ends at the cursor and starts where the text held before differs.
            qsizetype start = 0;
            while (start < pos && start < held_.size() && held_[start] == text[start]) ++start;
            QString put = text.mid(start, pos - start);
            auto lineBreak = [](QChar c) {
                return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
                       c == QChar(0x85);
            };
            // Cut at the break before the control characters are removed; the other way round the
            // carriage return and line feed would be gone and the lines would run together.
            put.truncate(std::find_if(put.cbegin(), put.cend(), lineBreak) - put.cbegin());
            put.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
            text = text.left(start) + put + text.mid(pos);
            pos = int(start + put.size());
        }
        // Remembered for program writes too, because the next user edit is compared with it.
        held_ = text;
        // The text is mended in place instead of refused, so a paste with several lines still puts
        // in its first one.
        return Acceptable;
    }

private:
    // Mutable because Qt declares validate const.
    mutable QString held_;
};

// While it lives the program writes into the box's field.
class ProgramWrite {
public:
    // A null field, or one with another validator, is accepted and makes this object do nothing. A
    // combo box without an edit field passes null.
    explicit ProgramWrite(const QLineEdit* w)
        : validator_(w ? const_cast<SingleLineValidator*>(dynamic_cast<const SingleLineValidator*>(w->validator()))
                       : nullptr) {
        if (!validator_) return;
        // The earlier value is put back at the end, so writes can nest: TComboBox::HandOver holds
        // one of these while WriteEditText opens a second. Plain clearing would end the outer
        // write too early.
        before_ = validator_->programWrites;
        validator_->programWrites = true;
    }
    ~ProgramWrite() {
        if (validator_) validator_->programWrites = before_;
    }
    ProgramWrite(const ProgramWrite&) = delete;
    ProgramWrite& operator=(const ProgramWrite&) = delete;

private:
    SingleLineValidator* validator_;
    bool before_ = false;
};

// An edit box; with hide-selection off it keeps its selection, shown, when
// the focus moves to another control.
class EditWidget : public QLineEdit {
public:
    // The validator is a child of the field and is deleted with it.
    explicit EditWidget(QWidget* parent) : QLineEdit(parent) { setValidator(new SingleLineValidator(this)); }
    bool keepSelection = false;

protected:
    void focusOutEvent(QFocusEvent* e) override {
        // Read before the base class runs, because it may drop the selection; selectionStart is -1
        // when there was none.
        int start = selectionStart(), length = int(selectedText().size());
        QLineEdit::focusOutEvent(e);
        if (keepSelection && start >= 0 && length > 0 && !hasSelectedText()) setSelection(start, length);
    }
};

class CheckWidget : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    TCheckBox* owner = nullptr;

protected:
    // Replaces Qt's own toggle. TCheckBox::Checked reads the widget, so if Qt had toggled first,
    // Click would see the new state and flip it straight back.
    void nextCheckState() override {
        // The control's own state change runs the click handler.
        TCheckBox* o = owner;
        Application->Dispatch([o] { o->Click(); });
    }
};

class RadioWidget : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    TRadioButton* owner = nullptr;

protected:
    // Click checks the button through TRadioButton::SetChecked, which also unchecks the others
    // under the same parent. A click on a button already checked changes nothing.
    void nextCheckState() override {
        TRadioButton* o = owner;
        Application->Dispatch([o] { o->Click(); });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // Without a double-click handler the event goes to Qt like an ordinary press.
        if (e->button() == Qt::LeftButton && owner && owner->OnDblClick) {
            TRadioButton* o = owner;
            Application->Dispatch([o] { o->OnDblClick(o); });
            return;
        }
        QRadioButton::mouseDoubleClickEvent(e);
    }
    // In a radio group the arrow keys move the focus and the check to the
    // next or previous button, round the group.
    void keyPressEvent(QKeyEvent* e) override {
        // Stays 0 for keys that are not arrows, and those go on to Qt.
        int step = 0;
        if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Right) step = 1;
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Left) step = -1;
        // Null for a button that stands outside a TRadioGroup; its arrow keys keep Qt's behaviour.
        auto* group = owner ? dynamic_cast<TRadioGroup*>(owner->Parent()) : nullptr;
        if (!step || !group || (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
            QRadioButton::keyPressEvent(e);
            return;
        }
        int n = int(group->Items().size()), at = 0;
        while (at < n && group->Button(at) != owner) ++at;
        // Tries the other buttons in turn, skipping those that cannot take the focus, and stops
        // before coming back to the start. When no other button can take it, the key is used up
        // without effect.
        for (int k = 1; k < n; ++k) {
            // In C++ the remainder of a negative number is negative, hence the added n: from
            // button 0 of 3 with step -1, -1 % 3 is -1, and (-1 + 3) % 3 gives button 2.
            TRadioButton* next = group->Button(((at + step * k) % n + n) % n);
            if (!next->CanFocus()) continue;
            TForm* form = next->Form();
            Application->Dispatch([form, next] {
                // The focus moves first, so a click handler runs after the change of focus. The
                // lambda copies both pointers and does not use this widget.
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
        // Qt styles may leave the focus mark out unless this flag says that the keyboard moved the
        // focus.
        if (opt.state & QStyle::State_HasFocus) opt.state |= QStyle::State_KeyboardFocusChange;
        p.drawControl(QStyle::CE_RadioButton, opt);
    }
};

// Draws nothing of Qt's own button. The face is painted by TBitBtn::PaintButton on a canvas made
// for this one paint, and the finished image is then copied to the widget.
class BitBtnWidget : public QPushButton {
public:
    using QPushButton::QPushButton;
    TBitBtn* owner = nullptr;
    bool down = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!owner) return;
        TCanvas canvas(owner);
        // The image must have the widget's size before PaintButton draws on it.
        platform_detail::EnsureCanvasSize(canvas, width(), height(), owner->Color());
        {
            platform_detail::CanvasRepaintsHeld held;  // painting the face must not ask for another paint
            owner->PaintButton(canvas);
        }
        QPainter p(this);
        p.drawImage(0, 0, CanvasImage(canvas));
    }
};

class PanelWidget : public QWidget {
public:
    using QWidget::QWidget;
    TPanel* owner = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
};

class BevelWidget : public QWidget {
public:
    using QWidget::QWidget;
    TBevel* owner = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
};

// Shows the SVG stretched over the whole widget and the canvas, if there is one, on top of it.
class ImageWidget : public QWidget {
public:
    using QWidget::QWidget;
    TImage* owner = nullptr;
    // Borrowed from the TImage, which owns it; null until TImage::Canvas is first called.
    TCanvas* canvas = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (owner && !owner->Svg().empty()) {
            p.setRenderHint(QPainter::Antialiasing, true);
            // The SVG text is read again at each paint, so a new text needs no more than a
            // repaint.
            QSvgRenderer r(QByteArray::fromStdString(owner->Svg()));
            // Without this the renderer may keep the picture's own proportions instead of filling
            // the rectangle.
            r.setAspectRatioMode(Qt::IgnoreAspectRatio);
            r.render(&p, QRectF(0, 0, width(), height()));
        }
        if (canvas) p.drawImage(0, 0, CanvasImage(*canvas));
    }
};

// The old tab set: small trapezoid tabs under the notebook, each as wide as
// its caption, the selected one joined to the page above.
class TabSetWidget : public QTabBar {
public:
    using QTabBar::QTabBar;
    // Copied from the TTabSet in HandOver and SetSelectedColor, since the widget holds no pointer
    // to its control.
    TColor selectedColor = clBtnFace;  // the other tabs are white

protected:
    QSize tabSizeHint(int index) const override {
        // The 16 extra pixels leave 8 on each side of the caption, 4 of which the slanted edge
        // takes. The height is at least the font's plus 6, so a font 15 high needs 21.
        return QSize(fontMetrics().horizontalAdvance(tabText(index)) + 16, std::max(height(), fontMetrics().height() + 6));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        p.setFont(font());
        QColor line = palette().color(QPalette::WindowText);
        // Stays -1 when no tab is selected; the page's edge is then drawn without a gap.
        int selectedLeft = -1, selectedRight = -1;
        for (int i = 0; i < count(); ++i) {
            // One pixel narrower than the tab's own rectangle, so that the right edge does not
            // fall on the next tab's left edge.
            QRect r = tabRect(i).adjusted(0, 0, -1, -2);
            bool selected = i == currentIndex();
            QPolygon tab;
            // The corners run from top left down, along the bottom and up to top right. The
            // polyline therefore leaves the top side open, and only unselected tabs get it as a
            // separate line.
            tab << QPoint(r.left(), r.top()) << QPoint(r.left() + 4, r.bottom()) << QPoint(r.right() - 4, r.bottom())
                << QPoint(r.right(), r.top());
            // The selected tab in its own colour, open at the top: it is joined to the page.
            p.setPen(Qt::NoPen);
            p.setBrush(ToQColor(selected ? selectedColor : clWindow));
            p.drawPolygon(tab);
            p.setPen(line);
            p.drawPolyline(tab);
            if (!selected) p.drawLine(tab.first(), tab.last());
            p.drawText(r, Qt::AlignCenter, tabText(i));
            if (selected) {
                selectedLeft = r.left();
                selectedRight = r.right();
            }
        }
        // The page's edge runs along the top but for the selected tab.
        p.setPen(line);
        if (selectedLeft < 0) {
            p.drawLine(0, 0, width(), 0);
        } else {
            p.drawLine(0, 0, selectedLeft, 0);
            p.drawLine(selectedRight, 0, width(), 0);
        }
    }
};

// A flat picture button that never takes Qt's button class: it tracks the press in down itself and
// sends the click on release.
class SpeedButtonWidget : public QWidget {
public:
    using QWidget::QWidget;
    TSpeedButton* owner = nullptr;
    bool down = false;
    // Null means not rendered yet. TSpeedButton::SetGlyphSvg empties it, and the next paint fills
    // it again.
    QImage glyph;  // the picture rendered once at its size

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            down = true;
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release that does not follow a press on this button is ignored.
        if (e->button() != Qt::LeftButton || !down) return;
        // Cleared before the click is sent, so a handler that asks Down() already gets false.
        down = false;
        update();
        // Letting go outside the button only raises it again, without a click.
        if (owner && rect().contains(e->position().toPoint())) {
            TSpeedButton* o = owner;
            Application->Dispatch([o] { o->Click(); });
        }
    }
    void paintEvent(QPaintEvent*) override;
};

class PaintBoxWidget : public QWidget {
public:
    using QWidget::QWidget;
    TPaintBox* owner = nullptr;
    TCanvas* canvas = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!owner || !canvas) return;
        TPaintBox* o = owner;
        // Stays empty when the box has no OnPaint; PaintCanvas is called all the same and the
        // image is still shown.
        std::function<void()> handler;
        // The control's pointer is copied into both lambdas, so neither depends on the local
        // variable.
        if (o->OnPaint) handler = [o] { Application->Dispatch([o] { o->OnPaint(o); }); };
        PaintCanvas(*canvas, width(), height(), o->Color(), handler);
        QPainter p(this);
        p.drawImage(0, 0, CanvasImage(*canvas));
    }
};

// Draws one ring per pixel of width, each a pixel further in. The second colour comes last and so
// owns the top right and bottom left corners. The rectangle is a copy: a caller that draws
// something inside the frame must shrink its own.
void DrawFrame3D(QPainter& p, QRect r, const QColor& topLeft, const QColor& bottomRight, int width) {
    for (int i = 0; i < width; ++i) {
        p.setPen(topLeft);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(bottomRight);
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        r.adjust(1, 1, -1, -1);
    }
}

// Both bevels use the same width, and the inner one starts where the outer one ends: with a width
// of 2 they cover pixels 0 to 1 and 2 to 3 from the edge. The caption is centred in the whole
// panel, over anything drawn before.
void PanelWidget::paintEvent(QPaintEvent*) {
    if (!owner) return;
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, ToQColor(owner->Color()));
    QColor hi = ToQColor(clBtnHighlight), sh = ToQColor(clBtnShadow);
    auto bevel = [&](TBevelCut cut) {
        // Leaves the rectangle as it is, so with no outer bevel the inner one lies at the panel's
        // edge.
        if (cut == bvNone) return;
        bool raised = cut == bvRaised;
        // Raised has the light colour at the top left, lowered has the two exchanged.
        DrawFrame3D(p, r, raised ? hi : sh, raised ? sh : hi, owner->BevelWidth());
        // Shrinks the captured rectangle, which is what places the next bevel inside this one.
        r.adjust(owner->BevelWidth(), owner->BevelWidth(), -owner->BevelWidth(), -owner->BevelWidth());
    };
    bevel(owner->BevelOuter());
    bevel(owner->BevelInner());
    if (!owner->Caption().empty()) {
        p.setPen(ToQColor(owner->Font().Color));
        p.setFont(ToQFont(owner->Font()));
        p.drawText(rect(), Qt::AlignCenter, StripMnemonic(owner->Caption()));
    }
}

void BevelWidget::paintEvent(QPaintEvent*) {
    if (!owner) return;
    QPainter p(this);
    QColor hi = ToQColor(clBtnHighlight), sh = ToQColor(clBtnShadow);
    bool lowered = owner->Style() == TBevelStyle::bsLowered;
    // Each shape is drawn with this pair, so lowered and raised differ only by the exchange.
    QColor a = lowered ? sh : hi, b = lowered ? hi : sh;
    // A rectangle drawn with a one-pixel pen covers one pixel more than its size each way; the
    // smaller rectangle keeps the frames inside the widget.
    QRect r = rect().adjusted(0, 0, -1, -1);
    switch (owner->Shape()) {
        case TBevelShape::bsBox: DrawFrame3D(p, rect(), a, b, 1); break;
        // Two frames, one pixel apart, look like a groove. On a bevel of 100 by 50 the first
        // covers 0 to 98 across and 0 to 48 down, the second 1 to 99 and 1 to 49.
        case TBevelShape::bsFrame:
            p.setPen(a);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(b);
            p.drawRect(r.adjusted(1, 1, 0, 0));
            break;
        // The line shapes are two touching lines in the two colours. For the bottom and the right
        // they take the last two pixels, such as rows 48 and 49 of a height of 50.
        case TBevelShape::bsTopLine:
            p.setPen(a);
            p.drawLine(0, 0, width(), 0);
            p.setPen(b);
            p.drawLine(0, 1, width(), 1);
            break;
        case TBevelShape::bsBottomLine:
            p.setPen(a);
            p.drawLine(0, height() - 2, width(), height() - 2);
            p.setPen(b);
            p.drawLine(0, height() - 1, width(), height() - 1);
            break;
        case TBevelShape::bsLeftLine:
            p.setPen(a);
            p.drawLine(0, 0, 0, height());
            p.setPen(b);
            p.drawLine(1, 0, 1, height());
            break;
        case TBevelShape::bsRightLine:
            p.setPen(a);
            p.drawLine(width() - 2, 0, width() - 2, height());
            p.setPen(b);
            p.drawLine(width() - 1, 0, width() - 1, height());
            break;
    }
}

template <class W>
W* W_(TControl* c) {
    // An unchecked cast: W must be the class that the control's NewWidget creates, or a base of
    // it.
    return static_cast<W*>(c->Widget());
}

}  // namespace

// ---------------------------------------------------------------- TLabel

namespace {

Qt::Alignment LabelAlignment(std::optional<TAlignment> a) {
    // A label whose alignment was not set is left-aligned; the text starts at the top in either
    // case.
    if (!a) return Qt::AlignLeft | Qt::AlignTop;
    return Qt::AlignTop | (*a == taCenter ? Qt::AlignHCenter : *a == taRightJustify ? Qt::AlignRight : Qt::AlignLeft);
}

// A label of its own that measures the labels whose widgets are not made
// yet, as a label's widget measures itself.
QLabel& Measurer() {
    // Made on first use, because a widget may only be created once the Qt application exists.
    static QLabel* label = new QLabel;  // lives as long as the program
    return *label;
}

}  // namespace

// The widget is made at the end of the constructor, when the fields it reads are ready and the
// virtual calls reach this class. The other controls below follow the same order.
TLabel::TLabel(TWinControl* parent) : TControl(parent) {
    MakeWidgetIfParentHasOne();
}

QWidget* TLabel::NewWidget(QWidget* parent) { return new LabelWidget(parent); }

// Brings a new widget up to date with what was set on the control before. The widget must exist
// already, since the cast uses it at once.
void TLabel::HandOver() {
    auto* w = W_<LabelWidget>(this);
    w->owner = this;
    w->setAutoFillBackground(!transparent_);
    if (transparent_) w->setAttribute(Qt::WA_TranslucentBackground, true);
    w->setAlignment(LabelAlignment(alignment_));
    if (word_wrap_) w->setWordWrap(true);
    w->setText(StripMnemonic(caption_));
}

// The size that fits the caption: measured at once by a made widget, else
// when first read, with the font and text of now.
void TLabel::AutoSize() {
    if (auto* w = Made<LabelWidget>(this)) {
        // The widget already has the text, font and wrapping, so its own hint is the size to take.
        QSize sz = w->sizeHint();
        SetBounds(left_, top_, sz.width(), sz.height());
        return;
    }
    // Replaces a measure that is still waiting, so a run of changes before the first reading costs
    // one measurement.
    measure_ = Measure{Font(), caption_, alignment_, word_wrap_};
    size_pending_ = true;
}

// Turns the stored request into a size. Nothing happens when no request is waiting.
void TLabel::ResolvePendingSize() const {
    size_pending_ = false;
    if (!measure_) return;
    // The measuring label is shared and still holds the values of the label measured before; font,
    // alignment, wrapping and text must therefore all be set.
    QLabel& m = Measurer();
    m.setFont(ToQFont(measure_->font));
    m.setAlignment(LabelAlignment(measure_->alignment));
    m.setWordWrap(measure_->wordWrap);
    m.setText(StripMnemonic(measure_->caption));
    QSize sz = m.sizeHint();
    measure_.reset();
    auto* self = const_cast<TLabel*>(this);  // a size read for the first time is still the label's own
    // The fields are written directly, without going through SetBounds.
    self->width_ = sz.width();
    self->height_ = sz.height();
}

void TLabel::SetCaption(const std::string& s) {
    caption_ = s;
    // The widget gets the text before AutoSize, which asks it for its size hint.
    if (auto* w = Made<LabelWidget>(this)) w->setText(StripMnemonic(s));
    if (auto_size_) AutoSize();
}

void TLabel::SetAlignment(TAlignment a) {
    alignment_ = a;
    if (auto* w = Made<LabelWidget>(this)) w->setAlignment(LabelAlignment(a));
}

void TLabel::SetAutoSize(bool v) {
    auto_size_ = v;
    // Setting the same caption again is what measures the label. Switching off leaves the size as
    // it is.
    if (v) SetCaption(caption_);
}

void TLabel::SetTransparent(bool v) {
    transparent_ = v;
    if (auto* w = Made<LabelWidget>(this)) {
        w->setAutoFillBackground(!v);
        w->setAttribute(Qt::WA_TranslucentBackground, v);
    }
}

void TLabel::SetWordWrap(bool v) {
    word_wrap_ = v;
    if (auto* w = Made<LabelWidget>(this)) w->setWordWrap(v);
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    // With an empty caption a new font leaves the size alone.
    if (auto_size_ && !caption_.empty()) AutoSize();
}

// ---------------------------------------------------------------- TEdit

namespace {
// The text as the edit field holds it: valid UTF-8, at most maxLength characters.
QString EditText(const std::string& s, int maxLength) {
    QString q = Q(s);
    // Characters are counted as QString counts them, in UTF-16 units: a letter with an accent that
    // takes two bytes in UTF-8 counts as one.
    return q.size() > maxLength ? q.left(maxLength) : q;
}
// A text the program writes is shown from its first character, with no selection.
void ShowFromStart(QLineEdit* w) {
    // A combo box without an edit field passes null.
    if (w) w->setCursorPosition(0);
}
Qt::Alignment EditAlignment(TAlignment a) {
    return a == taCenter ? Qt::AlignHCenter : a == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
}
}  // namespace

TEdit::TEdit(TWinControl* parent) : TWinControl(parent) {
    color_ = clWindow;
    // An edit field keeps its own window colour instead of taking its parent's.
    parent_color_ = false;
    tab_stop_ = true;
    SetBounds(0, 0, 121, 25);
    MakeWidgetIfParentHasOne();
}

QWidget* TEdit::NewWidget(QWidget* parent) { return new EditWidget(parent); }

void TEdit::HandOver() {
    auto* w = W_<EditWidget>(this);
    w->setFrame(true);
    // 32767 is also QLineEdit's own limit, so only another value has to be passed on. This comes
    // before the text, which the field cuts to the limit.
    if (max_length_ != 32767) w->setMaxLength(max_length_);
    if (read_only_) w->setReadOnly(true);
    if (alignment_) w->setAlignment(EditAlignment(*alignment_));
    w->keepSelection = keep_selection_;
    {
        // Without this the validator would treat the stored text as typed and cut it at a line
        // break.
        ProgramWrite writing(w);
        w->setText(Q(text_));
    }
    // Comes after the text, because setText drops the selection.
    if (sel_length_ > 0) w->setSelection(sel_start_, sel_length_);
    else ShowFromStart(w);
    // The signal textEdited comes only from the user's edits, not from setText; SetText can
    // therefore fire OnChange itself without a second event.
    QObject::connect(w, &QLineEdit::textEdited, [this](const QString&) { Fire(OnChange, this); });
}

std::string TEdit::Text() const {
    // Once the widget is made it holds the text, and text_ is no longer kept up to date.
    if (auto* w = Made<QLineEdit>(this)) return Utf8(w->text());
    return text_;
}

void TEdit::SetText(const std::string& s) {
    if (auto* w = Made<QLineEdit>(this)) {
        // The same text again fires no OnChange and leaves the cursor and selection where they
        // are.
        if (Utf8(w->text()) == s) return;
        ProgramWrite writing(w);
        w->setText(Q(s));
        ShowFromStart(w);
    } else {
        if (text_ == s) return;
        text_ = Utf8(EditText(s, max_length_));
        // The same values a QLineEdit reports when nothing is selected, so callers see no
        // difference between the two states.
        sel_start_ = -1;
        sel_length_ = 0;
    }
    Fire(OnChange, this);
}

bool TEdit::ReadOnly() const {
    if (auto* w = Made<QLineEdit>(this)) return w->isReadOnly();
    return read_only_;
}
void TEdit::SetReadOnly(bool v) {
    read_only_ = v;
    if (auto* w = Made<QLineEdit>(this)) w->setReadOnly(v);
}
void TEdit::SetHideSelection(bool v) {
    keep_selection_ = !v;
    if (auto* w = Made<EditWidget>(this)) w->keepSelection = !v;
}
void TEdit::SetMaxLength(int n) {
    // Zero or a negative number takes the limit away, which here means 32767.
    max_length_ = n > 0 ? n : 32767;
    // The made field cuts its own text, so the stored copy below is left alone.
    if (auto* w = Made<QLineEdit>(this)) return w->setMaxLength(max_length_);
    // The field cuts its text to the new length and drops the selection.
    text_ = Utf8(EditText(text_, max_length_));
    sel_start_ = -1;
    sel_length_ = 0;
}
void TEdit::SetAlignment(TAlignment a) {
    alignment_ = a;
    if (auto* w = Made<QLineEdit>(this)) w->setAlignment(EditAlignment(a));
}
void TEdit::SelectAll() {
    if (auto* w = Made<QLineEdit>(this)) return w->selectAll();
    // Measured on the QString and not on the bytes, to agree with the positions the widget uses
    // later. An empty text gives no selection, which is -1 and 0.
    int length = int(Q(text_).size());
    sel_start_ = length > 0 ? 0 : -1;
    sel_length_ = length;
}
int TEdit::SelStart() const {
    if (auto* w = Made<QLineEdit>(this)) return w->selectionStart();
    return sel_start_;
}
int TEdit::SelLength() const {
    if (auto* w = Made<QLineEdit>(this)) return int(w->selectedText().size());
    return sel_length_;
}

// ---------------------------------------------------------------- buttons

TButtonControl::TButtonControl(TWinControl* parent) : TWinControl(parent) {
    // The form keeps a list of its buttons through this pair of calls; a control without a form is
    // not listed.
    if (TForm* f = Form()) f->RegisterButton(this);
}

TButtonControl::~TButtonControl() {
    // The counterpart of the constructor, so that the form is not left with a pointer to a deleted
    // button.
    if (TForm* f = Form()) f->UnregisterButton(this);
}

// The result is set before OnClick, so the handler can still change it on the form. modal_result_
// is read again afterwards: a handler that sets it to mrNone on the button keeps a modeless window
// open. A modal form is not closed here; it only gets the result.
void TButtonControl::Click() {
    TForm* f = Form();
    if (f && modal_result_ != mrNone) f->SetModalResult(modal_result_);
    Fire(OnClick, this);
    // A modal result closes a modeless window too.
    if (f && modal_result_ != mrNone && !f->Modal()) f->Close();
}

TButton::TButton(TWinControl* parent) : TButton(parent, Derived{}) { MakeWidgetIfParentHasOne(); }

// The constructor for derived classes, which makes no widget. During this constructor virtual
// calls still reach TButton, so a widget made here would be a plain QPushButton, and the cast in
// TBitBtn::HandOver would be wrong.
TButton::TButton(TWinControl* parent, Derived) : TButtonControl(parent) {
    tab_stop_ = true;
    SetBounds(0, 0, 75, 25);
}

QWidget* TButton::NewWidget(QWidget* parent) { return new QPushButton(parent); }

void TButton::HandOver() {
    auto* b = W_<QPushButton>(this);
    // In a dialog Qt would otherwise let push buttons answer the Enter key by themselves.
    b->setAutoDefault(false);
    b->setText(Q(caption_));
    // The handler runs through the control's Click, so a press by the user and a call from code
    // take the same path.
    QObject::connect(b, &QPushButton::clicked, [this] { Application->Dispatch([this] { Click(); }); });
}

void TButton::SetCaption(const std::string& s) {
    caption_ = s;
    if (auto* b = Made<QPushButton>(this)) b->setText(Q(s));
}

// ---------------------------------------------------------------- TBitBtn

namespace {
// The pictures are drawn in a box of 16 by 16 units; TBitBtn::PaintButton scales them to 18
// pixels.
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
    // mrNone here means that a click on this kind leaves the form's result alone.
    int modalResult;
    bool isDefault, isCancel;
    // Points to one of the constant texts above, or to an empty text for no picture.
    const char* glyph;
};

// Kinds may share a picture and still differ: bkOK, bkYes and bkAll have the same tick, but bkAll
// is not a Default button. SetKind applies these values and Kind compares against them, so a
// changed row affects both.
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

// Kept apart from the traits because the caption does not take part in the comparison in Kind: a
// button with a new caption keeps its kind.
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

// Uses the constructor that makes no widget, sets its own larger size, and only then makes the
// BitBtnWidget.
TBitBtn::TBitBtn(TWinControl* parent) : TButton(parent, Derived{}) {
    SetBounds(0, 0, 89, 33);
    MakeWidgetIfParentHasOne();
}

QWidget* TBitBtn::NewWidget(QWidget* parent) { return new BitBtnWidget(parent); }

void TBitBtn::HandOver() {
    // First the plain button's caption and click connection; the rest concerns only the painted
    // face.
    TButton::HandOver();
    auto* b = W_<BitBtnWidget>(this);
    b->owner = this;
    // The face does not change under the mouse, so entering and leaving need no repaint.
    b->setAttribute(Qt::WA_Hover, false);
    // The pressed look is read from isDown during the paint, so both changes need one.
    QObject::connect(b, &QPushButton::pressed, [b] { b->update(); });
    QObject::connect(b, &QPushButton::released, [b] { b->update(); });
}

void TBitBtn::SetKind(TBitBtnKind k) {
    kind_ = k;
    // Custom sets nothing: caption, picture, result and the two flags stay as they were.
    if (k == bkCustom) return;
    caption_ = BitBtnKindCaption(k);
    if (auto* b = Made<QPushButton>(this)) b->setText(Q(caption_));
    const KindTraits t = TraitsOf(k);
    modal_result_ = t.modalResult;
    default_ = t.isDefault;
    cancel_ = t.isCancel;
    // Written directly, since SetGlyphSvg would mark the picture as changed and Kind would then
    // answer bkCustom.
    glyph_svg_ = t.glyph;
    glyph_modified_ = false;
    UpdateIfMade(this);
}

TBitBtnKind TBitBtn::Kind() const {
    // The modal result, Default and Cancel are the plain button's: whether
    // they still match the kind is seen when the kind is asked for.
    if (kind_ != bkCustom) {
        const KindTraits t = TraitsOf(kind_);
        // Once a difference has been seen, the kind stays custom: a bkOK button whose result was
        // mrNone when Kind was called does not become bkOK again when mrOk is put back. Only
        // SetKind does that.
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
    // Counts as changed even when the new picture is equal to the kind's own.
    glyph_modified_ = true;
    UpdateIfMade(this);
}
bool TBitBtn::Pressed() const {
    auto* b = Made<QPushButton>(this);
    // A button without a widget is never down.
    return b && b->isDown();
}
bool TBitBtn::HasFocusRect() const { return Focused(); }

// Returns the rectangle left inside frame and bevel; Right and Bottom lie one past the last pixel.
// For 89 by 33 with a bevel of 2 this is 3, 3, 86, 30, and with the focus frame 4, 4, 85, 29.
TRect PaintOldButtonFace(TCanvas& canvas, const TRect& client, int bevelWidth, bool isRounded, bool isDown,
                        bool isFocused, TColor faceColor) {
    // A framed face with a 3-D bevel; rounded corners keep the system button colour.
    TRect r = client;
    canvas.Pen.Color = clWindowFrame;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Color = faceColor;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    // Fills the face and draws its frame in one call, so it must come before everything else.
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    if (isRounded) {
        // Giving the four corner pixels the system colour makes the frame look rounded against a
        // background of that colour.
        canvas.SetPixel(r.Left, r.Top, clBtnFace);
        canvas.SetPixel(r.Right - 1, r.Top, clBtnFace);
        canvas.SetPixel(r.Left, r.Bottom - 1, clBtnFace);
        canvas.SetPixel(r.Right - 1, r.Bottom - 1, clBtnFace);
    }
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    if (isFocused) {
        // The second frame must not fill again, so the brush is cleared for it and then put back.
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        canvas.Brush.Style = TBrushStyle::bsSolid;
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    if (!isDown) {
        // One ring per step: light from the bottom left up and along the top, then shadow down the
        // right side and back along the bottom.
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
        // A pressed face has a single shadow line at the top and left, whatever the bevel width.
        canvas.Pen.Color = clBtnShadow;
        canvas.MoveTo(r.Left, r.Bottom - 1);
        canvas.LineTo(r.Left, r.Top);
        canvas.LineTo(r.Right, r.Top);
    }
    // The same for a raised and a pressed face; the callers move the contents themselves by one
    // pixel when down.
    return {r.Left + bevelWidth, r.Top + bevelWidth, r.Right - bevelWidth, r.Bottom - bevelWidth};
}

TRect TBitBtn::PaintButtonFace(TCanvas& canvas, const TRect& client, int bevelWidth, TButtonStyle, bool isRounded,
                               bool isDown, bool isFocused) {
    return PaintOldButtonFace(canvas, client, bevelWidth, isRounded, isDown, isFocused, clBtnFace);
}

void TBitBtn::PaintButton(TCanvas& canvas) {
    bool down = Pressed();
    // A Default button shows the second frame without having the focus; the dotted frame further
    // down needs the real focus.
    bool focused = Focused() || Default();
    TRect client{0, 0, Width(), Height()};
    // Painted first, since the picture and text are drawn over it straight into the canvas's
    // image.
    TRect inner = PaintButtonFace(canvas, client, 2, style_, true, down, focused);
    QImage& img = CanvasImage(canvas);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont font = ToQFont(Font());
    p.setFont(font);
    QFontMetrics fm(font);
    QString text = Q(caption_);
    // Measured without the ampersand, because the drawing below turns it into an underline;
    // counting it would push the text off centre.
    int tw = fm.horizontalAdvance(StripMnemonic(caption_));
    int th = fm.height();
    // The picture is always 18 by 18, and without one it takes no room.
    int gw = glyph_svg_.empty() ? 0 : 18, gh = gw;
    // The spacing counts only between a picture and a text; either of them alone is centred by
    // itself.
    int gap = (gw && tw) ? spacing_ : 0;
    int totalW = gw + gap + tw;
    int off = down ? 1 : 0;
    // With the face from 3 to 86, a picture of 18, a spacing of 4 and a text of 14, the total is
    // 36 and x is (3 + 86 - 36) / 2 = 26, or 27 while pressed.
    int x = (inner.Left + inner.Right - totalW) / 2 + off;
    // A margin of zero or more replaces the centring by a fixed distance from the left; a negative
    // one keeps it.
    if (margin_ >= 0) x = inner.Left + margin_ + off;
    int cy = (inner.Top + inner.Bottom) / 2 + off;
    if (gw) {
        QSvgRenderer r(QByteArray::fromStdString(glyph_svg_));
        // A disabled button shows its picture faded. The opacity has to go back to 1 before the
        // text, which has a grey colour of its own.
        if (!Enabled()) p.setOpacity(0.4);
        r.render(&p, QRectF(x, cy - gh / 2.0, gw, gh));
        p.setOpacity(1.0);
    }
    QRect tr(x + gw + gap, cy - th / 2, tw, th);
    // A font still in the window text colour counts as not chosen, and the button text colour is
    // used.
    p.setPen(Enabled() ? ToQColor(Font().Color == clWindowText ? clBtnText : Font().Color) : ToQColor(clGrayText));
    p.drawText(tr, Qt::AlignCenter | Qt::TextShowMnemonic, text);
    if (Focused() && tw) {
        QPen dot(ToQColor(clBlack));
        dot.setStyle(Qt::DotLine);
        p.setPen(dot);
        p.setBrush(Qt::NoBrush);
        // The uneven numbers allow for the extra pixel of the pen: the frame ends up 2 pixels out
        // at the sides and 1 above and below.
        p.drawRect(tr.adjusted(-2, -1, 1, 0));
    }
}

// ---------------------------------------------------------------- TSpeedButton

void SpeedButtonWidget::paintEvent(QPaintEvent*) {
    // Paints like BitBtnWidget, on a canvas of its own that is then copied, but with square
    // corners, a bevel of 1, the control's colour and no focus frame.
    if (!owner) return;
    TCanvas canvas(owner);
    EnsureCanvasSize(canvas, width(), height(), owner->Color());
    TRect inner;
    {
        // Held only for the drawing of the face; the picture below is painted on the image
        // directly.
        CanvasRepaintsHeld held;  // painting the face must not ask for another paint
        inner = PaintOldButtonFace(canvas, {0, 0, width(), height()}, 1, false, down, false, owner->Color());
    }
    QImage& img = CanvasImage(canvas);
    int gw = owner->GlyphWidth(), gh = owner->GlyphHeight();
    if (!owner->GlyphSvg().empty() && gw > 0 && gh > 0) {
        // Rendering the SVG is done once for each picture, not at each paint.
        if (glyph.isNull()) {
            glyph = QImage(gw, gh, QImage::Format_ARGB32_Premultiplied);
            // A new QImage has undefined contents, so it is made transparent before drawing.
            glyph.fill(Qt::transparent);
            QPainter rp(&glyph);
            rp.setRenderHint(QPainter::Antialiasing, true);
            QSvgRenderer(QByteArray::fromStdString(owner->GlyphSvg())).render(&rp, QRectF(0, 0, gw, gh));
        }
        int off = down ? 1 : 0;
        QPainter gp(&img);
        // On a button of 25 by 25 the inside runs from 2 to 23, so a picture of 16 starts at (2 +
        // 23 - 16) / 2 = 4, or at 5 while pressed.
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
        // Without this the paint would go on using the picture rendered from the old SVG.
        w->glyph = QImage();
        w->update();
    }
}

bool TSpeedButton::Down() const {
    // True only while the mouse button is held after a press here.
    auto* w = Made<SpeedButtonWidget>(this);
    return w && w->down;
}

// ---------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(TWinControl* parent) : TWinControl(parent) {
    tab_stop_ = true;
    SetBounds(0, 0, 97, 17);
    MakeWidgetIfParentHasOne();
}

namespace {
// Left-justified means the text stands left of the box, which Qt gets by laying the widget out
// from right to left.
Qt::LayoutDirection CheckBoxDirection(TAlignment a) { return a == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight; }
}  // namespace

QWidget* TCheckBox::NewWidget(QWidget* parent) { return new CheckWidget(parent); }

void TCheckBox::HandOver() {
    auto* w = W_<CheckWidget>(this);
    w->owner = this;
    w->setText(StripMnemonic(caption_));
    // A setChecked from code does not go through nextCheckState, so handing the state over runs no
    // click handler.
    w->setChecked(checked_);
    if (alignment_) w->setLayoutDirection(CheckBoxDirection(*alignment_));
}

bool TCheckBox::Checked() const {
    // The widget holds the state once it is made.
    if (auto* w = Made<QCheckBox>(this)) return w->isChecked();
    return checked_;
}

void TCheckBox::SetChecked(bool v) {
    // Setting the present state again fires nothing. A real change fires OnClick, whether it came
    // from the user or from code.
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
    // A single radio button is no tab stop until it is checked; SetChecked moves the stop along
    // with the check.
    tab_stop_ = false;
    SetBounds(0, 0, 113, 17);
    MakeWidgetIfParentHasOne();
}

QWidget* TRadioButton::NewWidget(QWidget* parent) { return new RadioWidget(parent); }

void TRadioButton::HandOver() {
    auto* w = W_<RadioWidget>(this);
    w->owner = this;
    // Qt's own exclusion would refuse to uncheck the checked button, so SetChecked(false) would
    // leave it shown as checked. The exclusion is done in SetChecked instead.
    w->setAutoExclusive(false);
    w->setText(StripMnemonic(caption_));
    w->setChecked(checked_);
}

void TRadioButton::SetChecked(bool v) {
    if (checked_ == v) return;
    // Set before the others are changed, so a handler already finds the new state.
    checked_ = v;
    tab_stop_ = v;
    if (auto* w = Made<QRadioButton>(this)) w->setChecked(v);
    if (v) {
        if (parent_) {
            // The other radio buttons directly under the same parent form the group. The nested
            // call with false neither loops nor fires, so OnClick runs once, for the newly checked
            // button.
            for (TControl* c : parent_->Controls()) {
                if (auto* r = dynamic_cast<TRadioButton*>(c); r && r != this) {
                    r->SetChecked(false);
                    // Needed besides SetChecked, which returns early for an unchecked button:
                    // TRadioGroup gives its first button the tab stop when none is checked, and it
                    // would keep it.
                    r->SetTabStop(false);
                }
            }
        }
        Fire(OnClick, this);
    }
}

void TRadioButton::Click() { SetChecked(true); }

void TRadioButton::DblClick() {
    // A call from code checks the button first. In the widget's double click this was already done
    // by the first press and release, so it fires OnDblClick alone.
    Click();
    Fire(OnDblClick, this);
}

void TRadioButton::SetCaption(const std::string& s) {
    caption_ = s;
    if (auto* w = Made<QRadioButton>(this)) w->setText(StripMnemonic(s));
}

// ---------------------------------------------------------------- TComboBox
// Until its widget is made the box keeps its items, chosen item and edit
// text itself, changing them as the drop-down list would.

namespace {
// A text as the list holds it (valid UTF-8).
std::string ListText(const std::string& s) { return Utf8(Q(s)); }
// The program writes the edit field's text: shown from its first character.
void WriteEditText(QComboBox* w, const QString& text) {
    // A box with a fixed list has no edit field to write to.
    if (!w->isEditable()) return;
    ProgramWrite writing(w->lineEdit());
    w->setEditText(text);
    ShowFromStart(w->lineEdit());
}
}  // namespace

TComboBox::TComboBox(TWinControl* parent, Style style) : TWinControl(parent), style_(style) {
    color_ = clWindow;
    parent_color_ = false;
    tab_stop_ = true;
    SetBounds(0, 0, 145, 24);
    MakeWidgetIfParentHasOne();
}

QWidget* TComboBox::NewWidget(QWidget* parent) { return new QComboBox(parent); }

void TComboBox::HandOver() {
    auto* w = W_<QComboBox>(this);
    // Comes first, because it creates the edit field that the validator and the connection below
    // need.
    w->setEditable(style_ == csDropDown);
    // Qt would otherwise add a typed text to the list when Enter is pressed.
    w->setInsertPolicy(QComboBox::NoInsert);
    // The combo box hands the validator to its edit field, where ProgramWrite looks for it.
    if (w->isEditable()) w->setValidator(new SingleLineValidator(w));
    {
        QSignalBlocker block(w);
        for (const auto& s : items_) w->addItem(Q(s));
        ProgramWrite writing(w->lineEdit());
        // Comes after the items, because Qt chooses the first one by itself when an empty box gets
        // items.
        w->setCurrentIndex(item_index_);
        // Comes after the index, which overwrites the edit field with the item's text; a text of
        // its own set earlier would be lost.
        WriteEditText(w, Q(edit_text_));
    }
    if (w->lineEdit()) {
        // Typing a text of one's own leaves no item chosen.
        QObject::connect(w->lineEdit(), &QLineEdit::textEdited, [this, w](const QString& text) {
            {
                QSignalBlocker block(w);
                // Taken before the index changes: that empties the field, so the text and then the
                // cursor are put back. Without this each key typed in the middle of a text would
                // throw the cursor to its end.
                int cursor = w->lineEdit()->cursorPosition();
                w->setCurrentIndex(-1);
                w->setEditText(text);
                w->lineEdit()->setCursorPosition(cursor);
            }
            // Fired when the text and index agree again, so a handler reads the final state.
            Fire(OnChange, this);
        });
    }
    // This signal comes only from a choice by the user, so the setters fire no OnChange through
    // it.
    QObject::connect(w, QOverload<int>::of(&QComboBox::activated), [this](int) { Fire(OnChange, this); });
}

std::vector<std::string> TComboBox::Items() const {
    auto* w = Made<QComboBox>(this);
    if (!w) return items_;
    std::vector<std::string> out;
    for (int i = 0; i < w->count(); ++i) out.push_back(Utf8(w->itemText(i)));
    return out;
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
    auto* w = Made<QComboBox>(this);
    if (!w) {
        items_.clear();
        // Stored in the form the widget would return, so that Items and SetText compare alike
        // before and after the widget is made.
        for (const auto& s : items) items_.push_back(ListText(s));
        item_index_ = -1;  // the edit text stays
        return;
    }
    QSignalBlocker block(w);
    // Clearing the box also empties the edit field, so the text is saved first and written back
    // last.
    QString text = w->currentText();
    w->clear();
    for (const auto& s : items) w->addItem(Q(s));
    // Undoes Qt's choice of the first item added to an empty box.
    w->setCurrentIndex(-1);
    WriteEditText(w, text);
}

void TComboBox::AddItem(const std::string& s) {
    auto* w = Made<QComboBox>(this);
    if (!w) {
        items_.push_back(ListText(s));
        return;
    }
    QSignalBlocker block(w);
    QString text = w->currentText();
    // With nothing chosen this is -1, and putting it back keeps the first item added from being
    // chosen.
    int index = w->currentIndex();
    w->addItem(Q(s));
    w->setCurrentIndex(index);
    WriteEditText(w, text);
}

void TComboBox::ClearItems() {
    auto* w = Made<QComboBox>(this);
    if (!w) {
        items_.clear();
        item_index_ = -1;
        return;
    }
    QSignalBlocker block(w);
    QString text = w->currentText();
    w->clear();
    WriteEditText(w, text);
}

// A text written by code keeps the chosen item, as the old drop-down list did.
int TComboBox::ItemIndex() const {
    // The index is kept apart from the text: SetText on an editable box does not change it, while
    // typing by the user sets it to -1.
    if (auto* w = Made<QComboBox>(this)) return w->currentIndex();
    return item_index_;
}

void TComboBox::SetItemIndex(int i) {
    auto* w = Made<QComboBox>(this);
    if (!w) {
        // With 3 items, 0 to 2 are valid; -1, 3 and the like leave nothing chosen.
        bool valid = i >= 0 && i < int(items_.size());
        item_index_ = valid ? i : -1;
        // Choosing an item writes its text into the edit field, and an index outside the list
        // empties it. For a fixed list the text comes from the item, in Text.
        if (style_ == csDropDown) edit_text_ = valid ? items_[i] : std::string();
        return;
    }
    // Setting the index from code is silent; SelectItemAsUser adds the event.
    QSignalBlocker block(w);
    if (i < 0 || i >= w->count()) {
        w->setCurrentIndex(-1);
        if (w->isEditable()) w->setEditText("");
    } else {
        // The field is rewritten by the new index, so the validator must know that the program
        // does it. Both helpers accept a box without a field.
        ProgramWrite writing(w->lineEdit());
        w->setCurrentIndex(i);
        ShowFromStart(w->lineEdit());
    }
}

std::string TComboBox::Text() const {
    if (auto* w = Made<QComboBox>(this)) return Utf8(w->currentText());
    if (style_ == csDropDown) return edit_text_;
    // The index is either -1 or inside items_, which SetItems, ClearItems and SetItemIndex see to.
    return item_index_ >= 0 ? items_[item_index_] : std::string();
}

void TComboBox::SetText(const std::string& s) {
    if (auto* w = Made<QComboBox>(this)) {
        QSignalBlocker block(w);
        if (w->isEditable()) {
            WriteEditText(w, Q(s));
        } else {
            // A text that is not in the list gives -1 and so clears the choice; of equal items the
            // first is taken.
            w->setCurrentIndex(w->findText(Q(s)));
        }
    } else if (style_ == csDropDown) {
        edit_text_ = ListText(s);
    } else {
        // The same search before the widget exists: case counts and the first match wins.
        auto it = std::find(items_.begin(), items_.end(), ListText(s));
        item_index_ = it == items_.end() ? -1 : int(it - items_.begin());
    }
    // Fires even when the text is the same as before, unlike TEdit::SetText.
    Fire(OnChange, this);
}

void TComboBox::SetItemHeight(int) {}

void TComboBox::SelectItemAsUser(int i) {
    SetItemIndex(i);
    Fire(OnChange, this);
}

// ---------------------------------------------------------------- TListBox

TListBox::TListBox(TWinControl* parent) : TWinControl(parent) {
    color_ = clWindow;
    parent_color_ = false;
    tab_stop_ = true;
    MakeWidgetIfParentHasOne();
}

QWidget* TListBox::NewWidget(QWidget* parent) { return new QListWidget(parent); }

void TListBox::HandOver() {
    auto* w = W_<QListWidget>(this);
    {
        // Filling the list must not look like an action of the user.
        QSignalBlocker block(w);
        for (const auto& s : items_) w->addItem(Q(s));
        w->setCurrentRow(item_index_);
    }
    // Comes from mouse clicks on an item; moving through the list with the arrow keys fires no
    // OnClick.
    QObject::connect(w, &QListWidget::itemClicked, [this](QListWidgetItem*) { Fire(OnClick, this); });
    QObject::connect(w, &QListWidget::itemDoubleClicked, [this](QListWidgetItem*) { Fire(OnDblClick, this); });
}

std::vector<std::string> TListBox::Items() const {
    auto* w = Made<QListWidget>(this);
    if (!w) return items_;
    std::vector<std::string> out;
    for (int i = 0; i < w->count(); ++i) out.push_back(Utf8(w->item(i)->text()));
    return out;
}

void TListBox::SetItems(const std::vector<std::string>& items) {
    auto* w = Made<QListWidget>(this);
    if (!w) {
        items_.clear();
        for (const auto& s : items) items_.push_back(ListText(s));
        // A new list starts with nothing chosen.
        item_index_ = -1;
        return;
    }
    QSignalBlocker block(w);
    w->clear();
    for (const auto& s : items) w->addItem(Q(s));
}

int TListBox::ItemIndex() const {
    if (auto* w = Made<QListWidget>(this)) return w->currentRow();
    return item_index_;
}

void TListBox::SetItemIndex(int i) {
    auto* w = Made<QListWidget>(this);
    if (!w) {
        // An index outside the list clears the choice, as the widget does with a row it does not
        // have.
        item_index_ = i >= 0 && i < int(items_.size()) ? i : -1;
        return;
    }
    QSignalBlocker block(w);
    w->setCurrentRow(i);
}

void TListBox::SelectItemAsUser(int i) {
    // Silent by itself, so OnClick is fired here exactly once.
    SetItemIndex(i);
    Fire(OnClick, this);
}

// ---------------------------------------------------------------- group boxes, panels, bevels

namespace {
// Group boxes and radio groups: a filled frame titled with the caption.
void TitleGroup(const TControl* c) {
    // Does nothing before the widget is made; HandOverGroup calls it again then with the stored
    // caption.
    if (auto* w = Made<QGroupBox>(c)) w->setTitle(StripMnemonic(c->Caption()));
}
void HandOverGroup(const TControl* c) {
    c->Widget()->setAutoFillBackground(true);
    TitleGroup(c);
}
}  // namespace

TGroupBox::TGroupBox(TWinControl* parent) : TWinControl(parent) { MakeWidgetIfParentHasOne(); }
QWidget* TGroupBox::NewWidget(QWidget* parent) { return new QGroupBox(parent); }
void TGroupBox::HandOver() { HandOverGroup(this); }
void TGroupBox::SetCaption(const std::string& s) {
    caption_ = s;
    TitleGroup(this);
}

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
    // The buttons are owned through these plain pointers, and the list is emptied at once so that
    // no deleted button can be reached.
    for (TRadioButton* b : buttons_) delete b;
    buttons_.clear();
    items_ = items;
    for (size_t i = 0; i < items.size(); ++i) {
        auto* b = new TRadioButton(this);
        b->SetCaption(items[i]);
        // Each handler keeps the position of its button. It compares first, so OnChange runs only
        // when the chosen item really changes.
        b->OnClick = [this, i](TObject*) {
            if (item_index_ != int(i)) {
                item_index_ = int(i);
                Fire(OnChange, this);
            }
        };
        buttons_.push_back(b);
    }
    // The choice survives a new list as far as it fits: index 4 with 3 new items becomes 2, and an
    // empty list gives -1.
    int keep = item_index_;
    item_index_ = -1;
    SetItemIndex(keep);
    // New buttons have the size from their constructor until this places them.
    Layout();
}

void TRadioGroup::SetColumns(int c) {
    // At least one, because Layout divides by it.
    columns_ = std::max(1, c);
    Layout();
}

void TRadioGroup::SetItemIndex(int i) {
    int n = int(items_.size());
    // Beyond the end means the last item. With no items this gives -1, nothing chosen.
    if (i >= n) i = n - 1;
    if (i < 0) i = -1;
    item_index_ = i;
    for (int k = 0; k < n; ++k) {
        auto b = buttons_[k];
        // The handler is taken off while the button changes, so setting the index from code fires
        // no OnChange and not the button's own handler either.
        auto saved = b->OnClick;
        b->OnClick = nullptr;
        b->SetChecked(k == i);
        b->OnClick = saved;
        // Tab enters the group at its checked button, or at its first when none is.
        b->SetTabStop(k == i || (i < 0 && k == 0));
    }
}

TRadioButton* TRadioGroup::Button(int i) const { return (i >= 0 && i < int(buttons_.size())) ? buttons_[i] : nullptr; }

// Fills the columns from top to bottom. Five buttons in 2 columns need (5 + 2 - 1) / 2 = 3 rows,
// so buttons 3 and 4 start the second column. In a group of 200 by 105 a column is (200 - 16) / 2
// = 92 wide and a row (105 - 18 - 6) / 3 = 27 high, so button 3 stands at 100, 18 with a size of
// 88 by 20.
void TRadioGroup::Layout() {
    int n = int(buttons_.size());
    if (!n) return;
    int rows = (n + columns_ - 1) / columns_;
    int top = 18, left = 8;
    int colW = (width_ - 2 * left) / columns_;
    // Rows are at least 17 apart, however low the group is.
    int rowH = std::max(17, (height_ - top - 6) / std::max(rows, 1));
    for (int i = 0; i < n; ++i) {
        int col = i / rows, row = i % rows;
        buttons_[i]->SetBounds(left + col * colW, top + row * rowH, colW - 4, std::min(rowH, 20));
    }
}

TPanel::TPanel(TWinControl* parent) : TWinControl(parent) { MakeWidgetIfParentHasOne(); }

QWidget* TPanel::NewWidget(QWidget* parent) { return new PanelWidget(parent); }
// Until this is set PanelWidget paints nothing; the panel's looks are read from the control at
// each paint.
void TPanel::HandOver() { W_<PanelWidget>(this)->owner = this; }

// These setters only store the value and ask for a repaint, since nothing is copied into the
// widget.
void TPanel::SetBevelOuter(TBevelCut b) { bevel_outer_ = b; UpdateIfMade(this); }
void TPanel::SetBevelInner(TBevelCut b) { bevel_inner_ = b; UpdateIfMade(this); }
void TPanel::SetBevelWidth(int w) { bevel_width_ = w; UpdateIfMade(this); }
void TPanel::SetBorderWidth(int w) { border_width_ = w; UpdateIfMade(this); }
void TPanel::SetCaption(const std::string& s) { caption_ = s; UpdateIfMade(this); }

TBevel::TBevel(TWinControl* parent) : TControl(parent) { MakeWidgetIfParentHasOne(); }

QWidget* TBevel::NewWidget(QWidget* parent) { return new BevelWidget(parent); }

void TBevel::HandOver() {
    W_<BevelWidget>(this)->owner = this;
    // A bevel is decoration: clicks go through to what lies under it.
    Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::SetShape(TBevelShape s) { shape_ = s; UpdateIfMade(this); }
void TBevel::SetStyle(TBevelStyle s) { style_ = s; UpdateIfMade(this); }

// ---------------------------------------------------------------- pictures

TImage::TImage(TWinControl* parent) : TControl(parent) { MakeWidgetIfParentHasOne(); }

QWidget* TImage::NewWidget(QWidget* parent) { return new ImageWidget(parent); }

void TImage::HandOver() {
    auto* w = W_<ImageWidget>(this);
    w->owner = this;
    // Null when no one has asked for the canvas yet; Canvas then hands it over itself.
    w->canvas = canvas_.get();
}

void TImage::SetSvg(const std::string& svg) {
    svg_ = svg;
    UpdateIfMade(this);
}

TCanvas* TImage::Canvas() {
    // Made on first request, so an image that only shows an SVG has none. The control owns it and
    // the widget borrows the pointer, so both places that can come second have to pass it on.
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(this);
        if (auto* w = Made<ImageWidget>(this)) w->canvas = canvas_.get();
    }
    return canvas_.get();
}

// The canvas is made in the initializer list because HandOver, which may run from the
// constructor's body, gives it to the widget; without a canvas the widget paints nothing.
TPaintBox::TPaintBox(TWinControl* parent) : TControl(parent), canvas_(std::make_unique<TCanvas>(this)) {
    MakeWidgetIfParentHasOne();
}

QWidget* TPaintBox::NewWidget(QWidget* parent) { return new PaintBoxWidget(parent); }

void TPaintBox::HandOver() {
    auto* w = W_<PaintBoxWidget>(this);
    w->owner = this;
    w->canvas = canvas_.get();
}

TCanvas* TPaintBox::Canvas() { return canvas_.get(); }

void TPaintBox::Refresh() {
    // Clears the drawing and runs OnPaint at once, without waiting for a paint event, so the
    // canvas is up to date even before there is a widget.
    canvas_->Clear(Color());
    Fire(OnPaint, this);
    UpdateIfMade(this);
}

// ---------------------------------------------------------------- notebook and tab set

namespace {
QWidget* FilledWidget(QWidget* parent) {
    auto* w = new QWidget(parent);
    // A plain QWidget would let its parent's background show through.
    w->setAutoFillBackground(true);
    return w;
}

// A page is an ordinary container whose widget is filled, so it hides what lies behind it.
class NotebookPage : public TWinControl {
public:
    explicit NotebookPage(TWinControl* parent) : TWinControl(parent) { MakeWidgetIfParentHasOne(); }

protected:
    QWidget* NewWidget(QWidget* parent) override { return FilledWidget(parent); }
};
}  // namespace

TNotebook::TNotebook(TWinControl* parent) : TWinControl(parent) { MakeWidgetIfParentHasOne(); }

QWidget* TNotebook::NewWidget(QWidget* parent) { return FilledWidget(parent); }

TWinControl* TNotebook::AddPage(const std::string& caption) {
    auto* page = new NotebookPage(this);
    page->SetCaption(caption);
    // Takes the notebook's size of this moment.
    page->SetBounds(0, 0, width_, height_);
    pages_.push_back(page);
    // The first page added becomes the current one, without an OnPageChanged.
    if (page_index_ < 0) page_index_ = 0;
    for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->SetVisible(int(i) == page_index_);
    return page;
}

TWinControl* TNotebook::Page(int i) const { return (i >= 0 && i < int(pages_.size())) ? pages_[i] : nullptr; }
int TNotebook::PageCount() const { return int(pages_.size()); }

void TNotebook::SetPageIndex(int i) {
    // A page that does not exist, or is already shown, changes nothing and fires nothing.
    if (i < 0 || i >= int(pages_.size()) || i == page_index_) return;
    page_index_ = i;
    // Done before the look at the focus, which asks whether the active control can still have it.
    for (size_t k = 0; k < pages_.size(); ++k) pages_[k]->SetVisible(int(k) == i);
    // The focus cannot stay on a hidden page.
    if (TForm* f = Form()) {
        TWinControl* a = f->ActiveControl();
        if (a && !a->CanFocus()) f->SetActiveControl(nullptr);
    }
    Fire(OnPageChanged, this);
}

TTabSet::TTabSet(TWinControl* parent) : TWinControl(parent) { MakeWidgetIfParentHasOne(); }

QWidget* TTabSet::NewWidget(QWidget* parent) { return new TabSetWidget(parent); }

void TTabSet::HandOver() {
    auto* w = W_<TabSetWidget>(this);
    w->selectedColor = selected_color_;
    // With the settings below, this leaves the bar to TabSetWidget: no arrows, tabs as wide as
    // their captions, and no base line from Qt, since the paint draws the edge itself.
    w->setUsesScrollButtons(false);
    w->setShape(QTabBar::RoundedSouth);
    w->setDrawBase(false);
    w->setExpanding(false);
    w->setFocusPolicy(Qt::NoFocus);
    {
        QSignalBlocker block(w);
        for (const auto& t : tabs_) w->addTab(StripMnemonic(t));
        // The tab the bar really shows, which may differ from tab_index_ after a request for a tab
        // that does not exist.
        w->setCurrentIndex(bar_index_);
    }
    QObject::connect(w, &QTabBar::tabBarClicked, [this](int i) {
        // A click beside the tabs arrives as -1 and is dropped. A click on the tab already
        // selected is passed on too.
        if (i >= 0) Application->Dispatch([this, i] { ClickTab(i); });
    });
}

void TTabSet::SetTabs(const std::vector<std::string>& tabs) {
    tabs_ = tabs;
    // New tabs start with the first one selected. With an empty list the bar has none, while
    // tab_index_ keeps its number.
    if (!tabs.empty()) tab_index_ = bar_index_ = 0;
    else bar_index_ = -1;
    auto* w = Made<QTabBar>(this);
    if (!w) return;
    QSignalBlocker block(w);
    while (w->count()) w->removeTab(0);
    for (const auto& t : tabs) w->addTab(StripMnemonic(t));
    if (!tabs.empty()) w->setCurrentIndex(0);
}

void TTabSet::SetTabIndex(int i) {
    // Kept as given, even out of range: with 3 tabs a request for 5 leaves tab_index_ at 5 and the
    // bar on the tab it had.
    tab_index_ = i;
    // The bar keeps its tab when asked for one it does not have.
    if (i >= 0 && i < int(tabs_.size())) bar_index_ = i;
    if (auto* w = Made<QTabBar>(this)) {
        // Setting the index from code fires nothing; ClickTab adds the OnClick.
        QSignalBlocker block(w);
        w->setCurrentIndex(i);
    }
}

void TTabSet::SetSelectedColor(TColor c) {
    selected_color_ = c;
    if (auto* w = Made<TabSetWidget>(this)) {
        w->selectedColor = c;
        w->update();
    }
}
void TTabSet::SetBackgroundColor(TColor c) { SetColor(c); }

void TTabSet::ClickTab(int i) {
    SetTabIndex(i);
    Fire(OnClick, this);
}

// ---------------------------------------------------------------- TStringGrid

namespace {

// The fixed rows and columns are titles: the current cell never moves into them.
class GridWidget : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // The widget's own copy of the counts, written by StyleFixed. The stored shape changes read
    // them, so each sees the counts of its own moment in the replay.
    int fixedRows = 1, fixedCols = 1;
    TColor fixedColor = clSilver;

    // An invalid index is not fixed, so an empty spot in the grid passes through to Qt.
    bool IsFixed(const QModelIndex& i) const { return i.isValid() && (i.row() < fixedRows || i.column() < fixedCols); }

    // Puts the current cell on the first plain cell when it is missing or fixed.
    void KeepCurrentOutOfFixed() {
        // With no plain cell at all there is nowhere to go, and the current cell is left alone.
        if (rowCount() <= fixedRows || columnCount() <= fixedCols) return;
        QModelIndex cur = currentIndex();
        // Row and column are raised separately: with one fixed row and column, cell 0, 3 becomes
        // 1, 3 and cell 0, 0 becomes 1, 1.
        int r = cur.isValid() ? std::max(cur.row(), fixedRows) : fixedRows;
        int c = cur.isValid() ? std::max(cur.column(), fixedCols) : fixedCols;
        if (cur.isValid() && r == cur.row() && c == cur.column()) return;
        // This correction is no selection by the user and must not be reported as one.
        QSignalBlocker block(this);
        setCurrentCell(r, c);
    }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers mods) override {
        QModelIndex cur = currentIndex();
        // Qt works out the target first; only one inside the titles is moved. With one fixed
        // column, a target at row 2, column 0 becomes row 2, column 1.
        QModelIndex next = QTableWidget::moveCursor(action, mods);
        if (!IsFixed(next)) return next;
        int r = std::max(next.row(), fixedRows), c = std::max(next.column(), fixedCols);
        // When no plain cell lies in that direction the cursor stays where it was.
        if (r >= rowCount() || c >= columnCount()) return cur;
        return model()->index(r, c);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Dropped before Qt sees it, so a press on a title moves neither the current cell nor the
        // selection.
        if (IsFixed(indexAt(e->position().toPoint()))) return;
        QTableWidget::mousePressEvent(e);
    }
    // The title row shown in the header keeps the grid's font.
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::FontChange) horizontalHeader()->setFont(font());
        QTableWidget::changeEvent(e);
    }
};

// Widget() makes the widget when there is none, so this is for callers that need it; those that
// must not create it check HandleAllocated first.
GridWidget* Grid(const TControl* c) { return static_cast<GridWidget*>(c->Widget()); }

}  // namespace

// The header's text of a column follows the column's cell in the title row.
static void SyncTitle(GridWidget* g, int col) {
    QTableWidgetItem* h = g->horizontalHeaderItem(col);
    if (!h) {
        h = new QTableWidgetItem;
        // The grid takes ownership of the header item.
        g->setHorizontalHeaderItem(col, h);
    }
    QTableWidgetItem* it = g->item(0, col);
    // A title cell without an item gives an empty header.
    h->setText(it ? it->text() : QString());
}

// Brings cells, header and current cell in line with the counts of fixed rows and columns. It runs
// after each change of shape and also creates the missing items, which SetCell and HandOver rely
// on: without an item a cell's text could not be stored.
static void StyleFixed(GridWidget* g, int fixedRows, int fixedCols) {
    g->fixedRows = fixedRows;
    g->fixedCols = fixedCols;
    for (int r = 0; r < g->rowCount(); ++r) {
        for (int c = 0; c < g->columnCount(); ++c) {
            QTableWidgetItem* it = g->item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                g->setItem(r, c, it);
            }
            bool fixed = r < fixedRows || c < fixedCols;
            // Every change of the grid's shape restyles all cells: touch only those that differ.
            Qt::ItemFlags flags = fixed ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (it->flags() != flags) it->setFlags(flags);
            // An empty brush gives a plain cell the grid's own background again, for instance when
            // the number of fixed rows gets smaller.
            QBrush background = fixed ? QBrush(ToQColor(g->fixedColor)) : QBrush();
            if (it->background() != background) it->setBackground(background);
        }
    }
    // A single title row stays in view while the rows scroll: the header shows
    // it and the row itself is hidden (its cells keep their texts).
    const bool frozen = fixedRows == 1;
    auto* header = g->horizontalHeader();
    header->setVisible(frozen);
    // Runs for all rows, so the first row comes back when the fixed rows change from one to none
    // or two.
    for (int r = 0; r < g->rowCount(); ++r) g->setRowHidden(r, frozen && r == 0);
    if (frozen) {
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // As high as a row, so the header looks like the row it stands for.
        header->setFixedHeight(g->verticalHeader()->defaultSectionSize());
        // A style sheet is costly to set: only when it changes.
        QString sheet = QString("QHeaderView::section { background-color: %1; border: none;"
                                " border-right: 1px solid #808080; border-bottom: 1px solid #808080;"
                                " padding-left: 2px; }")
                            .arg(ToQColor(g->fixedColor).name());
        if (header->styleSheet() != sheet) header->setStyleSheet(sheet);
        // The header has texts of its own, which must be copied again after columns are added.
        for (int c = 0; c < g->columnCount(); ++c) SyncTitle(g, c);
    }
    // Comes last: a cell that was plain before may now be a title.
    g->KeepCurrentOutOfFixed();
}

TStringGrid::TStringGrid(TWinControl* parent) : TWinControl(parent) {
    color_ = clWindow;
    parent_color_ = false;
    tab_stop_ = true;
    // Columns come first, so that SetRowCount makes its rows with the right number of cells. Both
    // calls are also the first recorded shape changes, and the later ones build on them.
    SetColCount(cols_);
    SetRowCount(rows_);
    MakeWidgetIfParentHasOne();
}

QWidget* TStringGrid::NewWidget(QWidget* parent) { return new GridWidget(parent); }

void TStringGrid::HandOver() {
    auto* g = Grid(this);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // Whole rows are selected from the start; SetRowSelect can change this, and its recorded call
    // runs after this line.
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g->setShowGrid(true);
    g->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The shape as it was changed, so the current cell ends where it did; then the texts.
    for (const auto& change : shape_changes_) change(g);
    // From here on the widget holds the shape, and Shape applies changes to it directly.
    shape_changes_.clear();
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (!cells_[r][c].empty()) g->item(r, c)->setText(Q(cells_[r][c]));
    // The widget holds the texts now, and Cell and SetCell go to it.
    cells_.clear();
    // The replay copied the titles while the cells were still empty, so they are copied once more.
    if (fixed_rows_ == 1)
        for (int c = 0; c < cols_; ++c) SyncTitle(g, c);
    QObject::connect(g, &QTableWidget::cellClicked, [this](int row, int col) {
        // Qt gives the row first, ClickCell takes the column first.
        Application->Dispatch([this, row, col] { ClickCell(col, row); });
    });
}

// Applies a change now if there is a widget, else keeps it for HandOver, which runs the changes in
// the order they came. A change gets the widget as its argument and should use its counts, not the
// control's, which may have moved on by the time of the replay.
void TStringGrid::Shape(std::function<void(QWidget*)> change) {
    if (QWidget* w = MadeWidget(this)) return change(w);
    shape_changes_.push_back(std::move(change));
}

void TStringGrid::SetColCount(int n) {
    cols_ = n;
    // The texts are kept here only until the widget is made. A negative count is taken as zero for
    // them.
    if (!HandleAllocated())
        for (auto& row : cells_) row.resize(std::max(n, 0));
    Shape([n](QWidget* w) {
        auto* g = static_cast<GridWidget*>(w);
        g->setColumnCount(n);
        // The new columns have no items yet; this creates and styles them.
        StyleFixed(g, g->fixedRows, g->fixedCols);
    });
}

void TStringGrid::SetRowCount(int n) {
    rows_ = n;
    // Rows that stay keep their texts, and new ones start with empty cells, one for each column.
    if (!HandleAllocated()) cells_.resize(std::max(n, 0), std::vector<std::string>(std::max(cols_, 0)));
    Shape([n](QWidget* w) {
        auto* g = static_cast<GridWidget*>(w);
        g->setRowCount(n);
        StyleFixed(g, g->fixedRows, g->fixedCols);
    });
}

void TStringGrid::SetFixedCols(int n) {
    fixed_cols_ = n;
    Shape([n](QWidget* w) {
        auto* g = static_cast<GridWidget*>(w);
        StyleFixed(g, g->fixedRows, n);
    });
}

void TStringGrid::SetFixedRows(int n) {
    fixed_rows_ = n;
    Shape([n](QWidget* w) {
        auto* g = static_cast<GridWidget*>(w);
        StyleFixed(g, n, g->fixedCols);
    });
}

void TStringGrid::SetDefaultColWidth(int width) {
    Shape([width](QWidget* w) {
        auto* g = static_cast<GridWidget*>(w);
        g->horizontalHeader()->setDefaultSectionSize(width);
        // The loop also overrides widths set earlier with SetColWidth, so a width of one column
        // has to be set after the default.
        for (int c = 0; c < g->columnCount(); ++c) g->setColumnWidth(c, width);
    });
}

void TStringGrid::SetDefaultRowHeight(int h) {
    Shape([h](QWidget* w) {
        auto* g = static_cast<GridWidget*>(w);
        // Qt's own minimum would otherwise keep low rows from getting as low as asked.
        g->verticalHeader()->setMinimumSectionSize(1);
        g->verticalHeader()->setDefaultSectionSize(h);
        for (int r = 0; r < g->rowCount(); ++r) g->setRowHeight(r, h);
        // The header stands for the hidden title row and has to follow its height.
        if (g->fixedRows == 1) g->horizontalHeader()->setFixedHeight(h);
    });
}

void TStringGrid::SetColWidth(int col, int width) {
    Shape([col, width](QWidget* w) { static_cast<GridWidget*>(w)->setColumnWidth(col, width); });
}

std::string TStringGrid::Cell(int col, int row) const {
    if (!HandleAllocated()) {
        // The storage is by row and then column, the arguments the other way round. A cell outside
        // the grid reads as empty.
        bool inside = row >= 0 && row < rows_ && col >= 0 && col < cols_;
        return inside ? cells_[row][col] : std::string();
    }
    QTableWidgetItem* it = Grid(this)->item(row, col);
    return it ? Utf8(it->text()) : std::string();
}

void TStringGrid::SetCell(int col, int row, const std::string& s) {
    if (!HandleAllocated()) {
        // A text for a cell outside the grid is dropped, as it is below when the widget has no
        // item there.
        if (row >= 0 && row < rows_ && col >= 0 && col < cols_) cells_[row][col] = ListText(s);
        return;
    }
    QTableWidgetItem* it = Grid(this)->item(row, col);
    if (!it) return;
    it->setText(Q(s));
    // The title row itself is hidden, so without this its new text would not be seen.
    if (row == 0 && fixed_rows_ == 1) SyncTitle(Grid(this), col);
}

// The current row and the scrolling are the widget's: asking for them makes it.
int TStringGrid::Row() const {
    int r = Grid(this)->currentRow();
    // With no current cell Qt gives -1, and the answer is the first row below the titles.
    return r < fixed_rows_ ? fixed_rows_ : r;
}

void TStringGrid::SetRow(int r) {
    auto* g = Grid(this);
    // Moving by code is silent; ClickCell fires the events itself.
    QSignalBlocker block(g);
    // The first plain column, or column 0 when all columns are fixed: with one fixed column of
    // five it is 1, with one of one it is 0.
    g->setCurrentCell(r, std::max(fixed_cols_, 0) < cols_ ? fixed_cols_ : 0);
    g->selectRow(r);
}

int TStringGrid::TopRow() const {
    auto* g = Grid(this);
    // The row at the upper edge of the visible part. It is -1 when no row is there, and the first
    // plain row is given instead.
    int r = g->rowAt(0);
    return r < 0 ? fixed_rows_ : std::max(r, fixed_rows_);
}

void TStringGrid::SetTopRow(int r) {
    auto* g = Grid(this);
    // A row outside the grid is ignored and leaves the scrolling as it is.
    if (r < 0 || r >= rows_) return;
    g->scrollToItem(g->item(r, 0), QAbstractItemView::PositionAtTop);
}

// One row is selected at a time, so top and bottom are both the current row.
int TStringGrid::SelectionTop() const { return Row(); }
int TStringGrid::SelectionBottom() const { return Row(); }
void TStringGrid::SetRowSelect(bool v) {
    Shape([v](QWidget* w) {
        static_cast<GridWidget*>(w)->setSelectionBehavior(v ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    });
}
void TStringGrid::SetFixedColor(TColor c) {
    Shape([c](QWidget* w) {
        auto* g = static_cast<GridWidget*>(w);
        // Stored in the widget first, because StyleFixed reads it from there for the cells and the
        // header.
        g->fixedColor = c;
        StyleFixed(g, g->fixedRows, g->fixedCols);
    });
}

void TStringGrid::ClickCell(int col, int row) {
    // A click on a title selects nothing and fires nothing.
    if (row < fixed_rows_ || col < fixed_cols_) return;
    SetRow(row);
    // The row is set before both events, so their handlers read the new Row(); the selection is
    // reported before the click.
    Fire(OnSelectCell, this);
    Fire(OnClick, this);
}

// ---------------------------------------------------------------- menus

TMenuItem::TMenuItem(const std::string& caption) : caption_(caption) {}
TMenuItem::~TMenuItem() = default;

TMenuItem* TMenuItem::Add(const std::string& caption) {
    // The item owns its subitems. They are held by pointer, so a returned pointer stays valid when
    // more items are added and the list grows.
    items_.push_back(std::make_unique<TMenuItem>(caption));
    return items_.back().get();
}

TMenuItem* TMenuItem::Find(const std::string& caption) const {
    // Looks only at the direct subitems, not deeper. The caption must match exactly, with an
    // ampersand if it has one, and the first of equal captions is returned.
    for (const auto& i : items_)
        if (i->Caption() == caption) return i.get();
    return nullptr;
}

void TMenuItem::Click() { Fire(OnClick, this); }
