/*
 * Drives the countersink window through its boxes and buttons and checks the texts, captions,
 * focus and error boxes that result. The solves rest on diameter = 2 * depth * tan(angle / 2). A
 * row of texts is typed by Fill and read back by TextsOf, both in the order set by BoxesOf, and an
 * empty text stands for the value to be found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/csink/csink.h"
#include "platform/testing.h"
#include "platform/testing_faults.h"

using namespace testing_platform;

namespace {

using Texts = std::vector<std::string>;  // angle, depth, diameter

// This order gives the texts in a table row their meaning. It is not the order in which Enter
// steps, which visits the diameter before the depth.
std::vector<TEdit*> BoxesOf(TCSink& f) { return {f.Edit1, f.Edit2, f.Edit3}; }

// The namespace has to be spelled out: inside this function its own name hides the helper that the
// using directive brings in.
Texts TextsOf(TCSink& f) { return testing_platform::TextsOf(BoxesOf(f)); }

void Fill(TCSink& f, const Texts& in) { EnterEachThenTab(&f, BoxesOf(f), in); }

struct SolveCase {
    const char* what;
    Texts in, out;
};

TEST(CSinkSolve, AnyTwoGiveTheThird) {
    // For 82 degrees and 0.1 deep, 2 * 0.1 * tan 41 = 0.17386. For 0.2 deep and 0.6 across,
    // tan(angle / 2) = 0.3 / 0.2, so the angle is 2 * 56.30993 = 112.6199.
    const SolveCase cases[] = {
        {"angle and depth", {"82", "0.1", ""}, {"82.0000", "0.10000", "0.17386"}},
        {"angle and diameter", {"82", "", "0.5"}, {"82.0000", "0.28759", "0.50000"}},
        {"depth and diameter, square", {"", "0.25", "0.5"}, {"90.0000", "0.25000", "0.50000"}},
        {"depth and diameter", {"", "0.2", "0.6"}, {"112.6199", "0.20000", "0.60000"}},
        {"givens rewritten", {"90", "3", ""}, {"90.0000", "3.00000", "6.00000"}},
        {"angle typed in D.M.S.", {"82 0'0\"", "0.1", ""}, {"82.0000", "0.10000", "0.17386"}},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestEnvironment env;
        TCSink f;
        Fill(f, c.in);
        EXPECT_EQ(TextsOf(f), c.out);
        EXPECT_TRUE(env.messages.empty());
        EXPECT_EQ(Focused(&f), f.Button1);
    }
}

TEST(CSinkSolve, FaultsShowTheErrorBox) {
    // A fault leaves the result box empty, but an angle typed in D.M.S. has by then been
    // rewritten, hence 0.0000 in the third row.
    const FaultCase cases[] = {
        {"no angle, with the diameter", {"0", "", "0.5"}, {"0", "", "0.5"}, "Floating point division by zero."},
        {"no depth, with the diameter", {"", "0", "0.5"}, {"", "0", "0.5"}, "Floating point division by zero."},
        {"D.M.S. angle read before the fault", {"0 0'", "", "0.5"}, {"0.0000", "", "0.5"},
         "Floating point division by zero."},
        {"no number", {"82", "", ".5in"}, {"82", "", ".5in"}, "'.5in' is not a valid floating point value."},
    };
    ExpectEachFault(cases, Fill, TextsOf, &TCSink::Button1);
}

TEST(CSinkWindow, WithAllThreeFilledLeavingABoxSolvesNothingUntilClear) {
    TestEnvironment env;
    TCSink f;
    Fill(f, {"82", "0.1", ""});
    Enter(f.Edit1, "90");
    PressTab(&f);
    EXPECT_EQ(TextsOf(f), (Texts{"90", "0.10000", "0.17386"}));

    Click(f.Button1);
    EXPECT_EQ(TextsOf(f), Texts(3, ""));
    EXPECT_EQ(Focused(&f), f.Edit1);
}

TEST(CSinkWindow, UnitsConvertDepthAndDiameterOnly) {
    TestEnvironment env;
    TCSink f;
    Fill(f, {"82", "0.1", ""});
    Click(f.Button2);
    EXPECT_EQ(f.Button2->Caption(), "mm");
    // The conversion starts from the text shown, not from an unrounded result: 0.17386 * 25.4 =
    // 4.41604, where the full value would have given 4.41598.
    EXPECT_EQ(TextsOf(f), (Texts{"82.0000", "2.54000", "4.41604"}));
    Click(f.Button2);
    EXPECT_EQ(f.Button2->Caption(), "Inch");
    EXPECT_EQ(TextsOf(f), (Texts{"82.0000", "0.10000", "0.17386"}));
}

TEST(CSinkWindow, TogglesWithOneBoxFilledEndInTheAngleBox) {
    for (int button = 2; button <= 3; ++button) {
        TestEnvironment env;
        TCSink f;
        Enter(f.Edit2, "1");
        Click(button == 2 ? f.Button2 : f.Button3);
        EXPECT_EQ(Focused(&f), f.Edit1);
        // The unit button converts the lone depth, 1 * 25.4, while the angle button leaves it as
        // typed.
        EXPECT_EQ(f.Edit2->Text(), button == 2 ? "25.40000" : "1");
    }
}

TEST(CSinkWindow, DmsModeShowsTheSolvedAngleInDmsAndTogglesBack) {
    TestEnvironment env;
    TCSink f;
    Click(f.Button3);
    EXPECT_EQ(f.Button3->Caption(), "D.M.S.");
    Fill(f, {"", "0.2", "0.6"});
    // The literal is split so that the escape ends before the digits 37. The seconds come from the
    // angle rounded to four decimals: 0.6199 * 60 = 37.194 and 0.194 * 60 = 11.64; unrounded it
    // would be 11.51.
    EXPECT_EQ(f.Edit1->Text(), "112\xC2\xB0" "37'11.64\"");
    Click(f.Button3);
    EXPECT_EQ(f.Button3->Caption(), "D.D.");
    EXPECT_EQ(f.Edit1->Text(), "112.6199");
}

TEST(CSinkWindow, EnterStepsAngleDiameterDepth) {
    TestEnvironment env;
    TCSink f;
    EXPECT_EQ(f.Caption(), "Counter Sink Calc");
    Focus(f.Edit1);
    EXPECT_EQ(FocusAfterEachEnter(&f, 3), (std::vector<TWinControl*>{f.Edit3, f.Edit2, f.Edit1}));
    PressF1(&f);
    ASSERT_EQ(env.helpCalls.size(), 1u);
    EXPECT_EQ(env.helpCalls[0].topic, 15);
}

}  // namespace
