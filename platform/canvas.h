#pragma once
// Drawing: pens, brushes and the canvas of a window, image or paint box.
#include "platform/control.h"

class QImage;
class TCanvas;

namespace platform_detail {
QImage& CanvasImage(TCanvas& c);
void EnsureCanvasSize(TCanvas& c, int w, int h, TColor fill);
}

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
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void FillRect(const TRect& r);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Polygon(const std::vector<TPoint>& points);
    void Polyline(const std::vector<TPoint>& points);
    void SetPixel(int x, int y, TColor c);
    TColor Pixel(int x, int y) const;
    TPoint PenPos() const { return pen_pos_; }
    // Empties the retained image to the given colour.
    void Clear(TColor c);

private:
    friend QImage& platform_detail::CanvasImage(TCanvas& c);
    friend void platform_detail::EnsureCanvasSize(TCanvas& c, int w, int h, TColor fill);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    TControl* owner_;
    TPoint pen_pos_;
};
