// TCanvas: drawing on a retained image that survives repaints.
#include <QPainter>
#include <cmath>

#include "platform/qt_internal.h"

// Implements drawing on a QImage that each canvas keeps, so earlier output stays until it is
// painted over or cleared. Drawing calls other than Clear first fit the image to the owning
// control, then paint through a short-lived QPainter with whichever of Pen, Brush and Font apply.
// The painter sits in an inner block so that it has ended before the owner's widget is asked to
// update. MoveTo, LineTo, Polyline and TextOut share the pen position, and a global counter can
// suppress the update requests.
struct TCanvas::Impl {
    QImage image;
};

namespace platform_detail {

QImage& CanvasImage(TCanvas& c) { return c.impl_->image; }

// Resizes by copying the old image to the top left of a new one filled with the given colour.
// Going from 100 x 50 to 120 x 40 keeps the left 100 columns of the first 40 rows and fills the 20
// new columns; the cut rows are lost. Sizes below 1 become 1, since a null QImage cannot be
// painted on.
void EnsureCanvasSize(TCanvas& c, int w, int h, TColor fill) {
    QImage& img = c.impl_->image;
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (img.width() == w && img.height() == h) return;
    QImage next(w, h, QImage::Format_RGB32);
    next.fill(ToQColor(fill));
    if (!img.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, img);
    }
    img = next;
}

}  // namespace platform_detail

using namespace platform_detail;

// Counts the live holders, so they may nest. While it is above zero, drawing still reaches the
// image but update requests are dropped, not queued for later.
static int g_repaints_held = 0;

platform_detail::CanvasRepaintsHeld::CanvasRepaintsHeld() { ++g_repaints_held; }
platform_detail::CanvasRepaintsHeld::~CanvasRepaintsHeld() { --g_repaints_held; }

void platform_detail::PaintCanvas(TCanvas& c, int w, int h, TColor color, const std::function<void()>& runHandler) {
    EnsureCanvasSize(c, w, h, color);
    if (!runHandler) return;
    // The handler draws first, so this paint already shows it; its drawing
    // must not ask for the next paint, or painting never stops.
    CanvasRepaintsHeld held;
    c.Clear(color);
    runHandler();
}

namespace {

// Widths below 1 become 1, because Qt gives width 0 a meaning of its own.
QPen MakePen(const TPen& pen) {
    if (pen.Style == psClear) return QPen(Qt::NoPen);
    QPen p(ToQColor(pen.Color));
    p.setWidth(std::max(pen.Width, 1));
    switch (pen.Style) {
        case psDash: p.setStyle(Qt::DashLine); break;
        case psDot: p.setStyle(Qt::DotLine); break;
        case psDashDot: p.setStyle(Qt::DashDotLine); break;
        case psDashDotDot: p.setStyle(Qt::DashDotDotLine); break;
        default: p.setStyle(Qt::SolidLine); break;
    }
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

QBrush MakeBrush(const TBrush& b) {
    if (b.Style == TBrushStyle::bsClear) return QBrush(Qt::NoBrush);
    return QBrush(ToQColor(b.Color));
}

// A thin line paints its start and not its end point, so lines drawn end to
// end touch each pixel once and a line to x stops at x - 1. Wide pens keep
// their round ends.
void DrawLine(QPainter& p, const QImage& image, const TPen& pen, TPoint a, TPoint b) {
    if (std::max(pen.Width, 1) > 1) {
        p.drawLine(a.X, a.Y, b.X, b.Y);
        return;
    }
    // With no length the start is also the end point, which a thin line leaves out, so nothing is
    // painted.
    if (a.X == b.X && a.Y == b.Y) return;
    p.save();
    // Clipping out the end pixel is what shortens the line: from (0, 0) to (5, 0) it paints x 0 to
    // 4, and a following line from (5, 0) paints x 5.
    p.setClipRegion(QRegion(image.rect()).subtracted(QRegion(b.X, b.Y, 1, 1)));
    p.drawLine(a.X, a.Y, b.X, b.Y);
    p.restore();
}

// The ellipse inside the box from (x1, y1) to (x2, y2), its right and bottom
// edges left out: an antialiased outline is centred half a pixel in.
QRectF EllipseBox(int x1, int y1, int x2, int y2) { return QRectF(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1); }

}  // namespace

// The owner may be null; the image then keeps its own size, at least 1 x 1, and starts out white.
TCanvas::TCanvas(TControl* owner) : impl_(std::make_unique<Impl>()), owner_(owner) {}
TCanvas::~TCanvas() = default;

// Every drawing call paints on the retained image and asks the control to show it.
#define CANVAS_PAINTER                                                              \
    EnsureCanvasSize(*this, owner_ ? owner_->Width() : impl_->image.width(),        \
                     owner_ ? owner_->Height() : impl_->image.height(),             \
                     owner_ ? owner_->Color() : clWhite);                           \
    QPainter p(&impl_->image);                                                      \
    p.setRenderHint(QPainter::Antialiasing, false);

static void Changed(TControl* owner) {
    if (g_repaints_held == 0 && owner) UpdateIfMade(owner);
}

void TCanvas::MoveTo(int x, int y) { pen_pos_ = {x, y}; }

void TCanvas::LineTo(int x, int y) {
    {
        CANVAS_PAINTER
        p.setPen(MakePen(Pen));
        DrawLine(p, impl_->image, Pen, pen_pos_, {x, y});
    }
    pen_pos_ = {x, y};
    Changed(owner_);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    {
        CANVAS_PAINTER
        p.setPen(MakePen(Pen));
        p.setBrush(MakeBrush(Brush));
        // Qt's one-pixel outline reaches one pixel beyond the given width, hence the - 1: x from 0
        // to 10 outlines columns 0 to 9.
        p.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    }
    Changed(owner_);
}

// Right and Bottom are left out: 0 to 10 fills columns 0 to 9. A clear brush leaves the pixels
// alone.
void TCanvas::FillRect(const TRect& r) {
    {
        CANVAS_PAINTER
        if (Brush.Style != TBrushStyle::bsClear) p.fillRect(r.Left, r.Top, r.Width(), r.Height(), ToQColor(Brush.Color));
    }
    Changed(owner_);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    {
        CANVAS_PAINTER
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(MakePen(Pen));
        p.setBrush(MakeBrush(Brush));
        p.drawEllipse(EllipseBox(x1, y1, x2, y2));
    }
    Changed(owner_);
}

// The last two points only give directions from the centre, so they need not lie on the ellipse.
// The arc runs counterclockwise from the first direction to the second. Y is negated because image
// rows count downwards while the angles count upwards.
void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    {
        CANVAS_PAINTER
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(MakePen(Pen));
        double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
        double a1 = std::atan2(-(y3 - cy), x3 - cx) * 180.0 / M_PI;
        double a2 = std::atan2(-(y4 - cy), x4 - cx) * 180.0 / M_PI;
        // A start at 90 degrees and an end at 0 give -90, which becomes 270. Equal directions give
        // 0, which becomes a full turn of 360.
        double span = a2 - a1;
        while (span <= 0) span += 360.0;
        // Qt takes arc angles in sixteenths of a degree, so 270 degrees is passed as 4320.
        p.drawArc(EllipseBox(x1, y1, x2, y2), int(std::lround(a1 * 16)), int(std::lround(span * 16)));
    }
    Changed(owner_);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    {
        CANVAS_PAINTER
        QPolygon poly;
        for (const auto& pt : points) poly << QPoint(pt.X, pt.Y);
        if (std::max(Pen.Width, 1) > 1) {
            p.setPen(MakePen(Pen));
            p.setBrush(MakeBrush(Brush));
            p.drawPolygon(poly);
        } else {
            // Filled first, then closed with thin lines, each starting at a corner.
            p.setPen(Qt::NoPen);
            p.setBrush(MakeBrush(Brush));
            p.drawPolygon(poly);
            p.setPen(MakePen(Pen));
            // The modulo leads the last corner back to the first and closes the outline. With no
            // points the loop body never runs, so there is no division by zero.
            for (size_t i = 0; i < points.size(); ++i)
                DrawLine(p, impl_->image, Pen, points[i], points[(i + 1) % points.size()]);
        }
    }
    Changed(owner_);
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    {
        CANVAS_PAINTER
        p.setPen(MakePen(Pen));
        for (size_t i = 1; i < points.size(); ++i) DrawLine(p, impl_->image, Pen, points[i - 1], points[i]);
    }
    // A single point draws nothing but still moves the pen; an empty list leaves it where it was.
    if (!points.empty()) pen_pos_ = points.back();
    Changed(owner_);
}

void TCanvas::SetPixel(int x, int y, TColor c) {
    {
        CANVAS_PAINTER
        if (impl_->image.rect().contains(x, y)) impl_->image.setPixel(x, y, ToQColor(c).rgb());
    }
    Changed(owner_);
}

// Reads the image as it stands without fitting it to the owner, so before the first drawing every
// position gives white, as do positions outside.
TColor TCanvas::Pixel(int x, int y) const {
    if (!impl_->image.rect().contains(x, y)) return clWhite;
    return FromQColor(QColor(impl_->image.pixel(x, y)));
}

// Makes a new image instead of resizing, since nothing old is to be kept. The pen position stays.
void TCanvas::Clear(TColor c) {
    int w = owner_ ? owner_->Width() : impl_->image.width();
    int h = owner_ ? owner_->Height() : impl_->image.height();
    impl_->image = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    impl_->image.fill(ToQColor(c));
    Changed(owner_);
}
