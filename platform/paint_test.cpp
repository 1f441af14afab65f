// Painting a button draws on a canvas of its own; that must not ask for the
// next paint, or a window with a button repaints without end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include "platform/controls.h"
#include "platform/testing.h"

namespace {

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

int PaintsWhileIdle(TControl* c) {
    PaintCounter counter;
    c->Widget()->installEventFilter(&counter);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 150) QApplication::processEvents(QEventLoop::AllEvents, 10);
    c->Widget()->removeEventFilter(&counter);
    return counter.paints;
}

}  // namespace

TEST(Painting, ButtonsPaintOnceAndThenRest) {
    testing_platform::TestEnvironment env;
    TForm form("PaintForm");
    form.SetClientSize(200, 100);
    auto* bit = new TBitBtn(&form);
    bit->SetCaption("OK");
    auto* speed = new TSpeedButton(&form);
    speed->SetBounds(100, 0, 50, 50);
    speed->SetGlyphSvg("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 8 8'><rect width='8' height='8'/></svg>", 32, 32);
    form.Show();
    QApplication::processEvents();
    bit->Repaint();
    speed->Repaint();
    EXPECT_LE(PaintsWhileIdle(bit), 1);
    EXPECT_LE(PaintsWhileIdle(speed), 1);
    form.Hide();
}

// The drawing convention the windows' pictures are laid out by: a line
// paints its start and not its end, shapes leave out their right and bottom
// edges.
TEST(Painting, LinesLeaveOutTheirEndAndShapesTheirRightAndBottomEdges) {
    testing_platform::TestEnvironment env;
    TForm form("CanvasForm");
    form.SetClientSize(120, 120);
    TCanvas* c = form.Canvas();
    c->Clear(clWhite);
    c->Pen = TPen{clBlack, 1, psSolid};
    auto black = [&](int x, int y) { return c->Pixel(x, y) == clBlack; };
    auto dark = [&](int x, int y) {
        TColor p = c->Pixel(x, y);
        return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 200;
    };

    c->MoveTo(10, 5);
    c->LineTo(20, 5);  // then on down, end to end
    c->LineTo(20, 15);
    EXPECT_TRUE(black(10, 5));
    EXPECT_TRUE(black(19, 5));
    EXPECT_TRUE(black(20, 5));  // the second line's start
    EXPECT_TRUE(black(20, 14));
    EXPECT_FALSE(black(20, 15));
    EXPECT_FALSE(black(21, 5));
    c->MoveTo(30, 5);
    c->LineTo(35, 10);
    EXPECT_TRUE(black(30, 5));
    EXPECT_TRUE(black(34, 9));
    EXPECT_FALSE(black(35, 10));
    c->MoveTo(40, 20);
    c->LineTo(30, 20);  // drawn backwards: its start is at the right
    EXPECT_TRUE(black(40, 20));
    EXPECT_TRUE(black(31, 20));
    EXPECT_FALSE(black(30, 20));
    c->Polyline({{50, 5}, {60, 5}, {60, 10}});
    EXPECT_TRUE(black(60, 5));
    EXPECT_TRUE(black(60, 9));
    EXPECT_FALSE(black(60, 10));
    EXPECT_EQ(c->PenPos().X, 60);
    EXPECT_EQ(c->PenPos().Y, 10);

    c->Brush = TBrush{clSilver, TBrushStyle::bsSolid};
    c->Rectangle(10, 30, 20, 40);
    EXPECT_TRUE(black(10, 30));
    EXPECT_TRUE(black(19, 39));
    EXPECT_EQ(c->Pixel(15, 35), clSilver);
    EXPECT_EQ(c->Pixel(20, 35), clWhite);
    EXPECT_EQ(c->Pixel(15, 40), clWhite);
    c->FillRect({30, 30, 40, 40});
    EXPECT_EQ(c->Pixel(39, 39), clSilver);
    EXPECT_EQ(c->Pixel(40, 35), clWhite);
    EXPECT_EQ(c->Pixel(35, 40), clWhite);

    // A circle in the box (50, 30) to (61, 41) touches x 50 and 60, y 30 and 40.
    c->Ellipse(50, 30, 61, 41);
    EXPECT_TRUE(dark(50, 35));
    EXPECT_TRUE(dark(60, 35));
    EXPECT_TRUE(dark(55, 30));
    EXPECT_TRUE(dark(55, 40));
    for (int i = 28; i <= 43; ++i) {
        EXPECT_FALSE(dark(49, i)) << i;
        EXPECT_FALSE(dark(61, i)) << i;
        EXPECT_FALSE(dark(i + 22, 29)) << i;
        EXPECT_FALSE(dark(i + 22, 41)) << i;
    }

    // A closed outline paints every corner.
    c->Polygon({{10, 60}, {30, 60}, {30, 80}});
    EXPECT_TRUE(black(10, 60));
    EXPECT_TRUE(black(30, 60));
    EXPECT_TRUE(black(30, 80));
    EXPECT_EQ(c->Pixel(27, 65), clSilver);
}

// A paint box draws inside itself only. One with a paint handler is painted
// afresh each time, so what was drawn beside the handler goes at the next
// paint; one without keeps what was drawn on it.
TEST(Painting, APaintBoxKeepsItsDrawingInsideItselfAndAHandlerPaintsItAfresh) {
    testing_platform::TestEnvironment env;
    TForm form("PaintBoxForm");
    form.SetClientSize(120, 120);
    form.SetColor(clWhite);
    auto* kept = new TPaintBox(&form);
    kept->SetBounds(10, 10, 40, 40);
    auto* handled = new TPaintBox(&form);
    handled->SetBounds(70, 10, 40, 40);
    handled->OnPaint = [](TObject* s) {
        TCanvas* c = static_cast<TPaintBox*>(s)->Canvas();
        c->Pen = TPen{clBlack, 3, psSolid};
        c->MoveTo(-100, 20);  // far past the box on both sides
        c->LineTo(200, 20);
    };
    form.Show();
    for (TPaintBox* box : {kept, handled}) {
        TCanvas* c = box->Canvas();
        c->Brush = TBrush{clRed, TBrushStyle::bsSolid};
        c->Ellipse(-60, -60, 100, 100);
    }
    kept->Repaint();
    handled->Repaint();
    auto rows = testing_platform::PixelRows(&form);
    int outside = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            bool inKept = x >= 10 && x < 50 && y >= 10 && y < 50, inHandled = x >= 70 && x < 110 && y >= 10 && y < 50;
            if (!inKept && !inHandled && rows[size_t(y)][size_t(x)] != clWhite) ++outside;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(rows[15][30], clRed);    // kept
    EXPECT_EQ(rows[30][90], clBlack);  // the handler's drawing
    EXPECT_EQ(rows[15][90], clWhite);  // and nothing else
    form.Hide();
}
