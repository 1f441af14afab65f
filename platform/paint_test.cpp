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
