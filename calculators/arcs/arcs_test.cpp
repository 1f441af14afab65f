/*
 * Drives the arc calculator's window the way a user would, by typing into boxes, pressing Tab or
 * Enter and clicking, then compares the texts, focus and captions that result. The solve tests
 * give five texts in a fixed box order and expect five back, so one table row describes a whole
 * solve or a whole failure. The window tests cover what happens around a solve: when it starts,
 * what Clear keeps, and how the unit and angle toggles rewrite the boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/arcs/arcs.h"
#include "platform/testing.h"
#include "platform/testing_faults.h"

using namespace testing_platform;

namespace {

using Texts = std::vector<std::string>;  // angle, chord height, radius, chord length, arc length

// This order must match the order of the values in Texts, because entries and results are paired
// with the boxes by position.
std::vector<TEdit*> BoxesOf(TFormArcs& f) { return {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5}; }

// The qualified name is needed: ordinary lookup would stop at this one-form function and not reach
// the one that takes a list of boxes.
Texts TextsOf(TFormArcs& f) { return testing_platform::TextsOf(BoxesOf(f)); }

// An empty string leaves its box as it was rather than clearing it, so a second call can add a
// value to what an earlier one entered.
void Fill(TFormArcs& f, const Texts& in) { EnterEachThenTab(&f, BoxesOf(f), in); }

struct SolveCase {
    const char* what;
    Texts in, out;
};

TEST(ArcsSolve, EveryPairThatSolvesFillsAllFiveBoxes) {
    // For 90 degrees and radius 10 the height is 10 - 10 cos 45 = 2.9289322, the chord 20 sin 45 =
    // 14.1421356 and the arc 10 pi / 2 = 15.7079633. Results that end a few units off in the last
    // digits come from the seven decimals of the typed value: 1.3397460 / (1 - cos 30) is
    // 10.0000003, not 10.
    const SolveCase cases[] = {
        {"angle 90, radius 10", {"90", "", "10", "", ""},
         {"90.000000000", "2.9289322", "10.0000000", "14.1421356", "15.7079633"}},
        {"angle 270, radius 10", {"270", "", "10", "", ""},
         {"270.000000000", "17.0710678", "10.0000000", "14.1421356", "47.1238898"}},
        {"height 2, chord 8", {"", "2", "", "8", ""},
         {"106.260204708", "2.0000000", "5.0000000", "8.0000000", "9.2729522"}},
        // More than a half circle: the major arc's angle and length, which
        // give the typed height back.
        {"height 8, chord 8", {"", "8", "", "8", ""},
         {"253.739795292", "8.0000000", "5.0000000", "8.0000000", "22.1429744"}},
        {"the major angle back", {"253.739795292", "", "5", "", ""},
         {"253.739795292", "8.0000000", "5.0000000", "8.0000000", "22.1429744"}},
        {"arc, angle", {"60", "", "", "", "10.4719755"},
         {"60.000000000", "1.3397460", "10.0000000", "10.0000000", "10.4719755"}},
        {"height, angle", {"60", "1.3397460", "", "", ""},
         {"60.000000000", "1.3397460", "10.0000003", "10.0000003", "10.4719758"}},
        {"chord, angle", {"60", "", "", "10", ""},
         {"60.000000000", "1.3397460", "10.0000000", "10.0000000", "10.4719755"}},
        {"arc, radius", {"", "", "10", "", "10.4719755"},
         {"59.999999931", "1.3397460", "10.0000000", "10.0000000", "10.4719755"}},
        {"height, radius", {"", "1.3397460", "10", "", ""},
         {"60.000000867", "1.3397460", "10.0000000", "10.0000001", "10.4719757"}},
        {"height above the radius", {"", "3", "2", "", ""},
         {"240.000000000", "3.0000000", "2.0000000", "3.4641016", "8.3775804"}},
        {"chord, radius", {"", "", "10", "10", ""},
         {"60.000000000", "1.3397460", "10.0000000", "10.0000000", "10.4719755"}},
        {"angle typed in D.M.S.", {"30 30'45\"", "", "2", "", ""},
         {"30.512500000", "0.0704827", "2.0000000", "1.0525458", "1.0650872"}},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new environment and form for each row keep messages and box texts from reaching the
        // next one. The environment is declared first, so it is destroyed after the form.
        TestEnvironment env;
        TFormArcs f;
        Fill(f, c.in);
        EXPECT_EQ(TextsOf(f), c.out);
        EXPECT_TRUE(env.messages.empty());
        // A solve moves the focus to Clear, which overrides where the Tab key would have gone.
        EXPECT_EQ(Focused(&f), f.Button2);
    }
}

TEST(ArcsSolve, ArcLengthWithHeightOrChordDoesNothing) {
    using Box = TEdit* TFormArcs::*;
    // Pointers to members are used because each round builds its own form, so there is no box to
    // point at yet. The second of each pair is the box that Tab reaches from the first.
    const std::pair<Box, Box> cases[] = {{&TFormArcs::Edit2, &TFormArcs::Edit3}, {&TFormArcs::Edit4, &TFormArcs::Edit5}};
    for (auto [box, next] : cases) {
        TestEnvironment env;
        TFormArcs f;
        // The arc length goes in first so that the Tab leaves the other box, with both values
        // present.
        Enter(f.Edit5, "3");
        Enter(f.*box, "1");
        PressTab(&f);
        EXPECT_EQ(f.Edit5->Text(), "3");
        EXPECT_EQ((f.*box)->Text(), "1");
        // Two filled boxes are what normally starts a solve, so the untouched texts show that this
        // pair has no solution here, not that a value was missing.
        EXPECT_EQ(f.Boxes(), 2);
        EXPECT_EQ(Focused(&f), f.*next);
        EXPECT_TRUE(env.messages.empty());
    }
}

TEST(ArcsSolve, FaultsShowTheErrorBoxAndWriteNoBox) {
    const std::string zero = "Floating point division by zero.", invalid = "Invalid floating point operation.";
    // Each row holds the entries, the texts expected afterwards and the message. Height 4 with
    // chord 8 is a half circle of radius 4, which ends in the division error, while height 25 on
    // radius 10 exceeds the diameter of 20 and is an invalid operation.
    const FaultCase cases[] = {
        {"half circle from height and chord", {"", "4", "", "8", ""}, {"", "4", "", "8", ""}, zero},
        {"no chord height", {"", "0", "", "8", ""}, {"", "0", "", "8", ""}, zero},
        {"half circle from height and radius", {"", "10", "10", "", ""}, {"", "10", "10", "", ""}, zero},
        {"half circle from chord and radius", {"", "", "10", "20", ""}, {"", "", "10", "20", ""}, zero},
        {"height beyond the diameter", {"", "25", "10", "", ""}, {"", "25", "10", "", ""}, invalid},
        {"chord beyond the diameter", {"", "", "10", "25", ""}, {"", "", "10", "25", ""}, invalid},
        {"no angle, with the arc", {"0", "", "", "", "5"}, {"0", "", "", "", "5"}, zero},
        {"no angle, with the height", {"0", "2", "", "", ""}, {"0", "2", "", "", ""}, zero},
        // The D.M.S. angle has been read into decimal degrees before the fault.
        {"no angle in D.M.S., with the chord", {"0 0'0\"", "", "", "3", ""}, {"0.000000000", "", "", "3", ""}, zero},
        {"no radius, with the arc", {"", "", "0", "", "5"}, {"", "", "0", "", "5"}, zero},
        {"no number", {"45", "", "1,5", "", ""}, {"45", "", "1,5", "", ""},
         "'1,5' is not a valid floating point value."},
        {"a blank radius", {"45", "", " ", "", ""}, {"45", "", " ", "", ""},
         "' ' is not a valid floating point value."},
    };
    ExpectEachFault(cases, Fill, TextsOf, &TFormArcs::Button2);
}

TEST(ArcsWindow, LeavingABoxSolvesOnlyWithExactlyTwoFilled) {
    TestEnvironment env;
    TFormArcs f;
    Enter(f.Edit1, "90");
    PressTab(&f);
    EXPECT_EQ(f.Edit2->Text(), "");
    // The 90 entered above is still in its box, so this radius is the second value; 2.9289322 is
    // the height for exactly that pair.
    Fill(f, {"", "", "10", "", ""});
    EXPECT_EQ(f.Edit2->Text(), "2.9289322");
    // All five filled now: a changed value is not solved again.
    Enter(f.Edit3, "20");
    PressTab(&f);
    EXPECT_EQ(f.Edit3->Text(), "20");
    EXPECT_EQ(f.Edit2->Text(), "2.9289322");
}

TEST(ArcsWindow, ClearKeepsTheLockedBoxAndOneLockAtATime) {
    TestEnvironment env;
    TFormArcs f;
    Fill(f, {"90", "", "10", "", ""});
    Click(f.RadioButton1);
    // The second lock must release the first, which the next two checks confirm.
    Click(f.RadioButton3);
    EXPECT_FALSE(f.RadioButton1->Checked());
    EXPECT_TRUE(f.RadioButton3->Checked());
    Click(f.Button2);
    EXPECT_EQ(TextsOf(f), (Texts{"", "", "10.0000000", "", ""}));
    EXPECT_EQ(Focused(&f), f.Edit1);

    // One new value beside the locked radius solves at once.
    Enter(f.Edit2, "2");
    // Height 2 on the kept radius 10 gives the chord 2 sqrt(100 - 64) = 12.
    PressTab(&f);
    EXPECT_EQ(f.Edit4->Text(), "12.0000000");
    EXPECT_EQ(Focused(&f), f.Button2);

    // A double click takes the lock off again.
    DoubleClick(f.RadioButton3);
    EXPECT_FALSE(f.RadioButton3->Checked());
    Click(f.Button2);
    // Parentheses matter here: they ask for five empty strings, where braces would try to list the
    // elements.
    EXPECT_EQ(TextsOf(f), Texts(5, ""));
    EXPECT_EQ(f.RadioButton3->Hint(), "Data Lock - Double Click Off");
    EXPECT_TRUE(f.RadioButton3->ShowHint());
}

TEST(ArcsWindow, UnitsConvertTheLengthsButNotTheAngle) {
    TestEnvironment env;
    TFormArcs f;
    Fill(f, {"90", "", "10", "", ""});
    Click(f.Button3);
    EXPECT_EQ(f.Button3->Caption(), "mm");
    // The conversion starts from the displayed text, not from the unrounded solve: 14.1421356 x
    // 25.4 gives 359.2102442, while the full value of the chord would end in 448.
    EXPECT_EQ(TextsOf(f), (Texts{"90.000000000", "74.3948779", "254.0000000", "359.2102442", "398.9822678"}));
    Click(f.Button3);
    EXPECT_EQ(f.Button3->Caption(), "Inch");
    EXPECT_EQ(TextsOf(f), (Texts{"90.000000000", "2.9289322", "10.0000000", "14.1421356", "15.7079633"}));

    // A caption that names no unit converts nothing.
    f.Button3->SetCaption("");
    Click(f.Button3);
    EXPECT_EQ(f.Edit3->Text(), "10.0000000");
}

TEST(ArcsWindow, WithEveryBoxEmptyTheTogglesFocusTheAngle) {
    TestEnvironment env;
    TFormArcs f;
    for (PlovikButton* b : {f.Button3, f.Button4}) {
        // The focus starts on another box so that a toggle which moved nothing would fail the
        // test.
        Focus(f.Edit4);
        Click(b);
        EXPECT_EQ(Focused(&f), f.Edit1);
        EXPECT_EQ(TextsOf(f), Texts(5, ""));
    }
}

TEST(ArcsWindow, DmsModeShowsTheSolvedAngleInDmsAndTogglesBack) {
    TestEnvironment env;
    TFormArcs f;
    // With the angle box still empty the click changes the mode alone; the solve that follows has
    // to honour it.
    Click(f.Button4);
    EXPECT_EQ(f.Button4->Caption(), "D.M.S.");
    Fill(f, {"30.5125", "", "2", "", ""});
    // 0.5125 degrees is 30 minutes 45 seconds. The literal is split after the degree sign's two
    // UTF-8 bytes because the digits 30 would otherwise be read as part of the hex escape.
    EXPECT_EQ(f.Edit1->Text(), "30\xC2\xB0" "30'45\"");
    EXPECT_EQ(f.Edit4->Text(), "1.0525458");
    Click(f.Button4);
    EXPECT_EQ(f.Button4->Caption(), "D.D.");
    EXPECT_EQ(f.Edit1->Text(), "30.512500000");
}

TEST(ArcsWindow, EnterStepsThroughTheBoxesAndF1OpensTopic7) {
    TestEnvironment env;
    TFormArcs f;
    EXPECT_EQ(f.Caption(), "Arcs-Chords");
    Focus(f.Edit1);
    // The boxes stay empty, so no solve interrupts the walk, and the fifth Enter wraps round to
    // the angle.
    EXPECT_EQ(FocusAfterEachEnter(&f, 5), (std::vector<TWinControl*>{f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit1}));
    PressF1(&f);
    // This must stop the test on failure, since the next line indexes the first call.
    ASSERT_EQ(env.helpCalls.size(), 1u);
    EXPECT_EQ(env.helpCalls[0].topic, 7);
}

}  // namespace
