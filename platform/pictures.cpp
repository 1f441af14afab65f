// Text and pictures: labels, images and paint boxes (their canvas is canvas.cpp).
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/qt_internal.h"

using namespace platform_detail;

namespace {

// Shows labels, pictures and paint boxes as Qt widgets, each holding a plain pointer back to its
// control. NewWidget makes the bare widget and HandOver then sets that pointer and passes on the
// state gathered so far; without an owner the mouse and paint handlers raise no event. Setters
// store a value in the control first and touch the widget only if it has been made, so a control
// can be set up before it is on screen. Images and paint boxes draw into a canvas the control
// owns, which the widget copies to the screen when it paints.
class LabelWidget : public QLabel {
public:
    using QLabel::QLabel;
    TLabel* owner = nullptr;

protected:
    void enterEvent(QEnterEvent* e) override {
        if (owner && owner->OnMouseEnter) RunHandler([this] { owner->OnMouseEnter(owner); });
        QLabel::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        if (owner && owner->OnMouseLeave) RunHandler([this] { owner->OnMouseLeave(owner); });
        QLabel::leaveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A press that is dragged off the label and released outside it makes no click.
        if (owner && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
            TLabel* o = owner;
            RunHandler([o] { o->Click(); });
        }
        QLabel::mouseReleaseEvent(e);
    }
};


class ImageWidget : public QWidget {
public:
    using QWidget::QWidget;
    TImage* owner = nullptr;
    TCanvas* canvas = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (owner && !owner->Svg().empty()) {
            p.setRenderHint(QPainter::Antialiasing, true);
            // The SVG text is parsed afresh at each paint, so SetSvg needs only to store it and
            // ask for a repaint.
            QSvgRenderer r(QByteArray::fromStdString(owner->Svg()));
            r.setAspectRatioMode(Qt::IgnoreAspectRatio);
            r.render(&p, QRectF(0, 0, width(), height()));
        }
        // Drawn last and unscaled, so the canvas lies over the stretched SVG.
        if (canvas) p.drawImage(0, 0, CanvasImage(*canvas));
    }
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
        std::function<void()> handler;
        // Left empty without OnPaint, which tells PaintCanvas to keep what was drawn before.
        if (o->OnPaint) handler = [o] { RunHandler([o] { o->OnPaint(o); }); };
        // The handler draws on the canvas, not on the widget, so this comes before the painter
        // copies the finished image.
        PaintCanvas(*canvas, width(), height(), o->Color(), handler);
        QPainter p(this);
        p.drawImage(0, 0, CanvasImage(*canvas));
    }
};

}  // namespace

// ---------------------------------------------------------------- TLabel

namespace {

Qt::Alignment LabelAlignment(std::optional<TAlignment> a) {
    if (!a) return Qt::AlignLeft | Qt::AlignTop;
    // The top is named in each case because QLabel by itself centres text vertically: taCenter
    // gives top and horizontal centre.
    return Qt::AlignTop | (*a == taCenter ? Qt::AlignHCenter : *a == taRightJustify ? Qt::AlignRight : Qt::AlignLeft);
}

// A label of its own that measures the labels whose widgets are not made
// yet, as a label's widget measures itself.
QLabel& Measurer() {
    // Made at the first call, not at program load, since Qt allows no widget before its
    // application object.
    static QLabel* label = new QLabel;  // lives as long as the program
    return *label;
}

}  // namespace

TLabel::TLabel(TWinControl* parent) : TControl(parent) {
    MakeWidgetIfParentHasOne();
}

QWidget* TLabel::NewWidget(QWidget* parent) { return new LabelWidget(parent); }

void TLabel::HandOver() {
    auto* w = W_<LabelWidget>(this);
    w->owner = this;
    w->setAutoFillBackground(true);
    w->setAlignment(LabelAlignment(alignment_));
    if (word_wrap_) w->setWordWrap(true);
    w->setText(StripMnemonic(caption_));
}

// The size that fits the caption: measured at once by a made widget, else
// when first read, with the font and text of now.
void TLabel::AutoSize() {
    if (auto* w = Made<LabelWidget>(this)) {
        QSize sz = w->sizeHint();
        SetBounds(left_, top_, sz.width(), sz.height());
        return;
    }
    // A copy, so later changes don't leak in: SetCaption followed by SetWordWrap(true) is still
    // measured unwrapped. A second request before the size is read replaces the first.
    measure_ = Measure{Font(), caption_, alignment_, word_wrap_};
    size_pending_ = true;
}

void TLabel::ResolvePendingSize() const {
    size_pending_ = false;
    if (!measure_) return;
    QLabel& m = Measurer();
    // The measuring label is shared, so all four settings are written each time; one left out
    // would carry over from the label measured before.
    m.setFont(ToQFont(measure_->font));
    m.setAlignment(LabelAlignment(measure_->alignment));
    m.setWordWrap(measure_->wordWrap);
    m.setText(StripMnemonic(measure_->caption));
    QSize sz = m.sizeHint();
    measure_.reset();
    auto* self = const_cast<TLabel*>(this);  // a size read for the first time is still the label's own
    self->width_ = sz.width();
    self->height_ = sz.height();
}

void TLabel::SetCaption(const std::string& s) {
    caption_ = s;
    if (auto* w = Made<LabelWidget>(this)) w->setText(StripMnemonic(s));
    if (auto_size_) AutoSize();
}

void TLabel::SetAlignment(TAlignment a) {
    alignment_ = a;
    if (auto* w = Made<LabelWidget>(this)) w->setAlignment(LabelAlignment(a));
}

void TLabel::SetAutoSize(bool v) {
    auto_size_ = v;
    // The argument is caption_ itself; assigning a std::string to itself is harmless, and the call
    // measures the label again.
    if (v) SetCaption(caption_);
}

void TLabel::SetWordWrap(bool v) {
    word_wrap_ = v;
    if (auto* w = Made<LabelWidget>(this)) w->setWordWrap(v);
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    // An empty caption keeps its size through a font change.
    if (auto_size_ && !caption_.empty()) AutoSize();
}

// ---------------------------------------------------------------- TImage, TPaintBox

TImage::TImage(TWinControl* parent) : TControl(parent) { MakeWidgetIfParentHasOne(); }

QWidget* TImage::NewWidget(QWidget* parent) { return new ImageWidget(parent); }

void TImage::HandOver() {
    auto* w = W_<ImageWidget>(this);
    w->owner = this;
    w->canvas = canvas_.get();
}

void TImage::SetSvg(const std::string& svg) {
    svg_ = svg;
    UpdateIfMade(this);
}

TCanvas* TImage::Canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(this);
        // A widget made before the canvas learns of it here; one made later gets it in HandOver.
        if (auto* w = Made<ImageWidget>(this)) w->canvas = canvas_.get();
    }
    return canvas_.get();
}

// The canvas exists before the body runs, so HandOver finds it if the widget is made there.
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
    canvas_->Clear(Color());
    // Raised by code, so an error inside another running handler stops that one too.
    Fire(OnPaint, this);
    UpdateIfMade(this);
}
