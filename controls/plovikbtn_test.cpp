// The colour bitmap button: its face follows the parent's colour until set.
#include "controls/plovikbtn.h"

#include <gtest/gtest.h>

#include "platform/testing.h"

using namespace testing_platform;

namespace {

struct Window : TForm {
    Window() : TForm("Window") {
        SetClientSize(300, 200);
        SetColor(clSilver);
        Panel = new TPanel(this);
        Panel->SetBounds(150, 0, 150, 200);
        Panel->SetColor(clWhite);
        Button = new PlovikButton(this);
        Button->SetBounds(10, 10, 89, 33);
        Button->SetCaption("Calc");
    }
    TPanel* Panel;
    PlovikButton* Button;
};

TColor FacePixel(PlovikButton* b) { return PixelAt(b, 8, b->Height() / 2); }

}  // namespace

TEST(PlovikButton, StartsWithThePlatformButtonDefaults) {
    TestEnvironment env;
    Window w;
    PlovikButton b(&w);
    EXPECT_EQ(b.Width(), 89);
    EXPECT_EQ(b.Height(), 33);
    EXPECT_EQ(b.Kind(), bkCustom);
    EXPECT_EQ(b.Layout(), blGlyphLeft);
    EXPECT_EQ(b.Spacing(), 4);
    EXPECT_EQ(b.Margin(), -1);
    EXPECT_EQ(b.Style(), TButtonStyle::bsAutoDetect);
    EXPECT_TRUE(b.TabStop());
}

TEST(PlovikButton, FaceFollowsTheParentUntilItsColourIsSet) {
    TestEnvironment env;
    Window w;
    EXPECT_EQ(w.Button->Color(), clSilver);
    EXPECT_EQ(FacePixel(w.Button), clSilver);

    w.Button->SetParent(w.Panel);
    EXPECT_EQ(w.Button->Color(), clWhite);
    EXPECT_EQ(FacePixel(w.Button), clWhite);

    w.Panel->SetColor(clAqua);
    EXPECT_EQ(FacePixel(w.Button), clAqua);

    w.Button->SetColor(clSilver);
    w.Panel->SetColor(clYellow);
    EXPECT_FALSE(w.Button->ParentColor());
    EXPECT_EQ(w.Button->Color(), clSilver);
    EXPECT_EQ(FacePixel(w.Button), clSilver);
}

TEST(PlovikButton, OldLookCornersTakeTheSystemButtonColourTheFaceDoesNot) {
    TestEnvironment env;
    TColor saved = ColorToRGB(clBtnFace);
    SetSystemColor(clBtnFace, clYellow);
    Window w;
    PlovikButton* b = w.Button;
    const int r = b->Width() - 1, bottom = b->Height() - 1;
    for (auto [x, y] : {std::pair{0, 0}, {r, 0}, {0, bottom}, {r, bottom}})
        EXPECT_EQ(PixelAt(b, x, y), clYellow) << x << "," << y;
    EXPECT_EQ(PixelAt(b, 1, 0), ColorToRGB(clWindowFrame));
    EXPECT_EQ(FacePixel(b), clSilver);

    // The new look fills the whole rectangle with the face colour.
    b->SetStyle(TButtonStyle::bsNew);
    EXPECT_EQ(PixelAt(b, b->Width() / 2, 1), clSilver);
    EXPECT_NE(PixelAt(b, 0, 0), clYellow);
    SetSystemColor(clBtnFace, saved);
}

TEST(PlovikButton, OKKindIsTheDefaultButtonAndClosesTheDialogWithResultOne) {
    TestEnvironment env;
    Window w;
    w.Button->SetKind(bkOK);
    EXPECT_TRUE(w.Button->Default());
    EXPECT_EQ(w.Button->Caption(), "OK");
    EXPECT_EQ(w.Button->ModalResult(), mrOk);
    EXPECT_FALSE(w.Button->GlyphSvg().empty());
    env.AnswerModal(&w, [](TForm& f) { PressEnter(&f); });
    EXPECT_EQ(w.ShowModal(), mrOk);
}
