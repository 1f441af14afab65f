// Bend allowance: the results, "Overflow" near a full fold, the locks and toggles.
#include <gtest/gtest.h>

#include "calculators/bend/bendallw.h"
#include "platform/testing.h"

using namespace testing_platform;

namespace {

// The test framework builds a new fixture for each test, so messages, locks and button modes do
// not carry over.
struct BendWindow : ::testing::Test {
    TestEnvironment env;
    TBendallw w;
    void Solve(const std::string& t, const std::string& r, const std::string& a) {
        // Emptying the boxes first keeps the count of filled inputs below three until the angle is
        // entered, so leftovers from an earlier solve cannot start one halfway.
        for (TEdit* e : {w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6, w.Edit7}) e->SetText("");
        Enter(w.Edit1, t);
        Enter(w.Edit2, r);
        Enter(w.Edit3, a);
        // Leaving the angle box is what triggers the calculation.
        PressTab(&w);
    }
    std::vector<std::string> Texts() {
        return {w.Edit1->Text(), w.Edit2->Text(), w.Edit3->Text(), w.Edit4->Text(),
                w.Edit5->Text(), w.Edit6->Text(), w.Edit7->Text()};
    }
};

TEST_F(BendWindow, ResultsForTheUsualAnglesAndNearAFullFold) {
    struct Case {
        const char* angle;
        std::vector<std::string> results;  // bend length, set back, bend difference, offset
    };
    // The set back at 90 degrees is (0.125 + 0.0625) x tan 45 = 0.1875, and the difference is 2 x
    // 0.1875 - 0.2402245 = 0.1347755. From 179.99 degrees on, just the bend length remains a
    // number.
    const Case cases[] = {
        {"90", {"0.2402245", "0.1875000", "0.1347755", "-0.0673877"}},
        {"-90", {"-0.2402245", "-0.1875000", "-0.1347755", "0.0673877"}},
        {"180", {"0.4804491", "Overflow", "Overflow", "Overflow"}},
        {"179.995", {"0.4804357", "Overflow", "Overflow", "Overflow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Solve("0.0625", "0.125", c.angle);
        auto t = Texts();
        // Skips the three inputs, which the solve has reformatted.
        EXPECT_EQ(std::vector<std::string>(t.begin() + 3, t.end()), c.results);
        EXPECT_EQ(Focused(&w), w.Button2);
    }
    Solve("0.0625", "0.125", "90");
    EXPECT_EQ(Texts()[0], "0.0625000");
    EXPECT_EQ(Texts()[1], "0.1250000");
    EXPECT_EQ(Texts()[2], "90.00000000");
    // 179.99 is stored a hair below itself and still computed.
    Solve("0.0625", "0.125", "179.99");
    // 0.1875 x tan 89.995 is about 2148.59. The tangent is so steep here that the tiny rounding of
    // the stored angle shows in the result, hence a tolerance instead of an exact text.
    EXPECT_NEAR(std::stod(w.Edit5->Text()), 2148.59, 0.01);
}

TEST_F(BendWindow, AnAngleAboveAFoldEmptiesTheResultsOnly) {
    // A normal solve first, so that there are results to be emptied.
    Solve("0.0625", "0.125", "90");
    Solve("0.0625", "0.125", "180.5");
    // The inputs still read as typed, without the seven decimals a completed solve would give
    // them.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"0.0625", "0.125", "180.5", "", "", "", ""}));
    EXPECT_EQ(Focused(&w), w.Edit7);  // the user's Tab went on; the solve moved nothing
}

TEST_F(BendWindow, TwoInputsComputeNothingAndABadOneShowsTheErrorBox) {
    Enter(w.Edit1, "0.0625");
    Enter(w.Edit2, "0.125");
    PressTab(&w);
    EXPECT_EQ(w.Edit4->Text(), "");
    Solve("abc", "0.125", "90 0'0\"");
    EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{"'abc' is not a valid floating point value."}));
    EXPECT_EQ(w.Edit3->Text(), "90.0000000000");  // normalised before the failure
}

TEST_F(BendWindow, UnitsLeaveOverflowAndTheAngleAlone) {
    Solve("0.0625", "0.125", "180");
    Click(w.Button1);
    // The bend length is converted from its displayed text: 0.4804491 x 25.4 = 12.2034071.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1.5875000", "3.1750000", "180.00000000", "12.2034071", "Overflow",
                                                  "Overflow", "Overflow"}));
    EXPECT_EQ(w.Button1->Caption(), "mm");
    Click(w.Button3);
    EXPECT_EQ(w.Edit3->Text(), "180\xC2\xB0" "0'0\"");
    // With nothing to convert, the button must still switch its caption and send the focus to the
    // first input.
    for (TEdit* e : {w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6, w.Edit7}) e->SetText("");
    Focus(w.Edit3);
    Click(w.Button1);
    EXPECT_EQ(w.Button1->Caption(), "Inch");
    EXPECT_EQ(Focused(&w), w.Edit1);
    // The word is passed over in the result boxes only.
    w.Edit1->SetText("Overflow");
    Click(w.Button1);
    EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{"'Overflow' is not a valid floating point value."}));
    EXPECT_EQ(w.Button1->Caption(), "Inch");
}

TEST_F(BendWindow, ClearKeepsLockedInputsAndFocusesTheFirstFreeOne) {
    Solve("0.0625", "0.125", "90");
    Click(w.CheckBox2);
    Click(w.Button2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"", "0.1250000", "", "", "", "", ""}));
    EXPECT_EQ(Focused(&w), w.Edit1);
    Type(w.Edit1, "1");
    Click(w.CheckBox1);
    Click(w.Button2);
    EXPECT_EQ(Focused(&w), w.Edit3);
    EXPECT_EQ(w.Edit1->Text(), "1");
    // With all three inputs locked there is no free one, and the focus falls back to the
    // thickness.
    Click(w.CheckBox3);
    Click(w.Button2);
    EXPECT_EQ(Focused(&w), w.Edit1);
    EXPECT_EQ(w.CheckBox1->Hint(), "Data Lock");
}

TEST_F(BendWindow, EnterWalksTheInputsThenTheOffsetBox) {
    Focus(w.Edit1);
    const std::vector<TWinControl*> seen = FocusAfterEachEnter(&w, 4);
    // The read-only results, the locks and the buttons are passed over, and the walk wraps round
    // to the start.
    EXPECT_EQ(seen, (std::vector<TWinControl*>{w.Edit2, w.Edit3, w.Edit7, w.Edit1}));
}

}  // namespace
