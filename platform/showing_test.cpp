// Controls of a hidden window appear with it; controls added to a shown
// window appear at once; colours still reach the children that follow them.
#include <gtest/gtest.h>

#include "platform/testing.h"

using namespace testing_platform;

namespace {
TPanel* Patch(TWinControl* parent, int left, TColor color) {
    auto* p = new TPanel(parent);
    p->SetBevelOuter(bvNone);
    p->SetBounds(left, 0, 20, 20);
    p->SetColor(color);
    return p;
}
}  // namespace

TEST(Showing, ControlsAppearWhetherAddedBeforeOrAfterTheWindowShows) {
    TestEnvironment env;
    TForm f("ShowForm");
    f.SetClientSize(120, 40);
    Patch(&f, 0, clRed);
    Patch(&f, 20, clBlue)->SetVisible(false);
    f.Show();
    Patch(&f, 40, clLime);
    EXPECT_EQ(PixelAt(&f, 10, 10), clRed);
    EXPECT_EQ(PixelAt(&f, 30, 10), clSilver);  // hidden before the window showed, stays hidden
    EXPECT_EQ(PixelAt(&f, 50, 10), clLime);
    f.Hide();
}

TEST(Showing, ParentColourReachesFollowersAfterAnEqualColourWasSet) {
    TestEnvironment env;
    TForm f("ShowForm");
    f.SetClientSize(120, 40);
    auto* outer = Patch(&f, 0, clRed);
    outer->SetBounds(0, 0, 60, 40);
    auto* inner = Patch(outer, 0, clRed);  // the same colour as its parent, set on its own
    auto* own = Patch(outer, 30, clRed);
    inner->SetParentColor(true);
    outer->SetColor(clBlue);
    f.Show();
    EXPECT_EQ(PixelAt(&f, 10, 10), clBlue);
    EXPECT_EQ(PixelAt(&f, 40, 10), clRed);
    EXPECT_EQ(own->Color(), clRed);
    f.Hide();
}
