// The colour bitmap button: its face follows the parent's colour until set.
#include "controls/plovikbtn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "platform/testing.h"

using namespace testing_platform;

namespace {

// A silver form with a white panel on its right half gives the button two possible parents of
// different colours. The button starts on the form and spans x 10 to 99, clear of the panel at
// 150.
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

// Samples 8 pixels in from the left at half height, past the bevel; the captions used here must
// stay clear of that point.
TColor FacePixel(PlovikButton* b) { return PixelAt(b, 8, b->Height() / 2); }

}  // namespace

TEST(PlovikButton, StartsWithThePlatformButtonDefaults) {
    TestEnvironment env;
    Window w;
    // Declared after the window, so it is destroyed before its parent.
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

    // Moving the button must change its colour at once, with no SetColor call on it.
    w.Button->SetParent(w.Panel);
    EXPECT_EQ(w.Button->Color(), clWhite);
    EXPECT_EQ(FacePixel(w.Button), clWhite);

    w.Panel->SetColor(clAqua);
    EXPECT_EQ(FacePixel(w.Button), clAqua);

    // Setting a colour ends the following, so the yellow given to the panel next must not reach
    // the button.
    w.Button->SetColor(clSilver);
    w.Panel->SetColor(clYellow);
    EXPECT_FALSE(w.Button->ParentColor());
    EXPECT_EQ(w.Button->Color(), clSilver);
    EXPECT_EQ(FacePixel(w.Button), clSilver);
}

TEST(PlovikButton, OldLookCornersTakeTheSystemButtonColourTheFaceDoesNot) {
    TestEnvironment env;
    // System colours outlive the window, so the old value is kept here and put back at the end.
    // The checks between are EXPECTs, which let the test run on to that line when one fails.
    TColor saved = ColorToRGB(clBtnFace);
    SetSystemColor(clBtnFace, clYellow);
    Window w;
    PlovikButton* b = w.Button;
    const int r = b->Width() - 1, bottom = b->Height() - 1;
    // With the default 89 by 33 size the corners are 0,0, then 88,0, then 0,32 and 88,32.
    for (auto [x, y] : {std::pair{0, 0}, {r, 0}, {0, bottom}, {r, bottom}})
        EXPECT_EQ(PixelAt(b, x, y), clYellow) << x << "," << y;
    EXPECT_EQ(PixelAt(b, 1, 0), ColorToRGB(clWindowFrame));
    EXPECT_EQ(FacePixel(b), clSilver);

    // The new look fills the whole rectangle with the face colour.
    b->SetStyle(TButtonStyle::bsNew);
    // Row 1 is the top line of the inner frame, which a raised button draws in the face colour;
    // row 0 would show the highlight instead.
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
    // The answer has to be set up before ShowModal, which returns only once the dialog is closed.
    // Enter goes to the form, not the button, so the result proves that the default button was
    // found.
    env.AnswerModal(&w, [](TForm& f) { PressEnter(&f); });
    EXPECT_EQ(w.ShowModal(), mrOk);
}

namespace {

// Pixels of the face that are neither grey nor black nor white: the kinds'
// glyphs are in colour, the face, bevel and caption are not.
int ColouredPixels(PlovikButton* b) {
    int n = 0;
    for (const auto& row : PixelRows(b))
        for (TColor c : row) {
            // Only the spread between the strongest and weakest channel counts, so the order of
            // the channels doesn't matter. Silver, C0C0C0, has a spread of 0, while 008000 has 128
            // and is counted.
            int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, bl = c & 0xFF;
            if (std::max({r, g, bl}) - std::min({r, g, bl}) > 40) ++n;
        }
    return n;
}

}  // namespace

TEST(PlovikButton, EveryKindShowsAGlyphOfItsOwn) {
    TestEnvironment env;
    Window w;
    w.Show();
    PlovikButton* b = w.Button;
    // The baseline: without a glyph nothing is coloured, so pixels counted later come from the
    // glyph.
    EXPECT_EQ(ColouredPixels(b), 0);
    std::map<std::string, TBitBtnKind> glyphs;
    for (TBitBtnKind k : {bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll}) {
        b->SetKind(k);
        SCOPED_TRACE(b->Caption());
        EXPECT_GT(ColouredPixels(b), 10);
        // emplace reports false for a drawing already in the map, so Retry and Ignore must differ
        // from the kinds before them in the list. The others are only recorded and may share a
        // drawing.
        if (k == bkRetry || k == bkIgnore) EXPECT_TRUE(glyphs.emplace(b->GlyphSvg(), k).second);
        else glyphs.emplace(b->GlyphSvg(), k);
    }
    w.Hide();
}

TEST(PlovikButton, AChangedModalResultDefaultCancelOrGlyphTurnsTheKindBackToCustom) {
    TestEnvironment env;
    Window w;
    PlovikButton* b = w.Button;
    struct Change {
        const char* what;
        std::function<void(PlovikButton*)> apply;
    };
    // Each entry must be a real change for every kind: the modal result goes to mrAll, or to mrOk
    // where it already is mrAll, and the flags are inverted. The glyph is the exception, since
    // setting even the same drawing again counts.
    const Change changes[] = {
        {"modal result", [](PlovikButton* p) { p->SetModalResult(p->ModalResult() == mrAll ? mrOk : mrAll); }},
        {"default", [](PlovikButton* p) { p->SetDefault(!p->Default()); }},
        {"cancel", [](PlovikButton* p) { p->SetCancel(!p->Cancel()); }},
        {"glyph", [](PlovikButton* p) { p->SetGlyphSvg(p->GlyphSvg()); }},
    };
    for (TBitBtnKind k : {bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll}) {
        for (const Change& c : changes) {
            // Set afresh on each pass, because the change before it left the kind at bkCustom.
            b->SetKind(k);
            SCOPED_TRACE(b->Caption() + " after " + c.what);
            ASSERT_EQ(b->Kind(), k);
            // What the kind gave itself keeps it.
            b->SetModalResult(b->ModalResult());
            b->SetDefault(b->Default());
            b->SetCaption("Other");
            EXPECT_EQ(b->Kind(), k);
            c.apply(b);
            EXPECT_EQ(b->Kind(), bkCustom);
        }
    }
    // A kind set over another takes the flags it has, not the ones left behind.
    b->SetKind(bkOK);
    b->SetKind(bkNo);
    EXPECT_FALSE(b->Default());
    EXPECT_TRUE(b->Cancel());
    EXPECT_EQ(b->ModalResult(), mrNo);
    // Help follows No because it has neither the cancel flag nor a modal result, so anything left
    // over from No would show.
    b->SetKind(bkHelp);
    EXPECT_FALSE(b->Cancel());
    EXPECT_EQ(b->ModalResult(), mrNone);
    EXPECT_EQ(b->Kind(), bkHelp);
}
