// Thread calculator: the four solves, the chart lookup after each, the boxes'
// exits, the units toggle and Clear.
#include <gtest/gtest.h>

#include "calculators/drillchart/drillchart.h"
#include "platform/testing.h"

using namespace testing_platform;

namespace {

using Texts = std::vector<std::string>;

// The window is built after env and destroyed before it, because members are constructed in
// declaration order. GoogleTest makes a new fixture object for each test, so boxes, units and the
// selected drill start fresh every time.
struct ThreadWindow : ::testing::Test {
    TestEnvironment env;
    TDrillchart w;
    void SetUp() override { w.Show(); }
    void TearDown() override { w.Hide(); }
    // Clears, types the four boxes (an empty text leaves the box empty) and presses Calculate.
    void Solve(const std::string& major, const std::string& pitch, const std::string& percent,
               const std::string& minor) {
        // Starting from Clear empties the pitch diameter and puts the focus in Edit1, so an
        // earlier result cannot pass for a new one.
        Click(w.Button2);
        Type(w.Edit1, major);
        Type(w.Edit2, pitch);
        // Clear leaves 75 in this box, so an empty text has to be typed over it when the
        // percentage is the unknown.
        Type(w.Edit3, percent);
        Type(w.Edit4, minor);
        Click(w.Button4);
    }
    // Reads the boxes in the order major, pitch, percent, minor, pitch diameter; the expected
    // lists below depend on that order.
    Texts Boxes() {
        return {w.Edit1->Text(), w.Edit2->Text(), w.Edit3->Text(), w.Edit4->Text(), w.Edit5->Text()};
    }
};

// The whole path for one thread: leaving Edit1 turns 1/4 into a decimal, then Calculate fills the
// minor and pitch diameters. Row 84 holds 0.1960, the first drill above 0.195873, and the grid
// scrolls so that two rows stay visible above it (84 - 82).
TEST_F(ThreadWindow, QuarterTwentyInInchesSolvesAndPicksTheNumberNineDrill) {
    Enter(w.Edit1, "1/4");
    PressEnter(&w);
    EXPECT_EQ(w.Edit1->Text(), "0.250000");
    EXPECT_EQ(Focused(&w), w.Edit2);
    Type(w.Edit2, "20");
    Click(w.Button4);
    EXPECT_EQ(Boxes(), (Texts{"0.250000", "20.000000", "75.00", "0.195873", "0.217524"}));
    EXPECT_EQ(w.StringGrid1->Row(), 84);
    EXPECT_EQ(w.StringGrid1->Cell(1, 84), "09");
    EXPECT_EQ(w.StringGrid1->TopRow(), 82);
    EXPECT_EQ(Focused(&w), w.Button2);
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(ThreadWindow, EachSetOfThreeGivesTheFourth) {
    struct Case {
        const char* units;
        Texts given;  // major, pitch, %, minor
        Texts want;   // all five boxes
        int row;
    };
    const Case cases[] = {
        {"mm", {"6", "1", "75", ""}, {"6.000000", "1.000000", "75.00", "4.917468", "5.350481"}, 84},
        {"Inch", {"0.25", "20", "", "0.195873"}, {"0.250000", "20.000000", "75.00", "0.195873", "0.217524"}, 84},
        {"Inch", {"", "20", "75", "0.195873"}, {"0.250000", "20.000000", "75.00", "0.195873", "0.217524"}, 84},
        {"Inch", {"0.25", "", "60", "0.2"}, {"0.250000", "17.320508", "60.00", "0.200000", "0.212500"}, 86},
        {"Inch", {"0.25", "", "75", "0.2"}, {"0.250000", "21.650635", "75.00", "0.200000", "0.220000"}, 86},
        {"mm", {"", "1.5", "75", "8.376"}, {"9.999798", "1.500000", "75.00", "8.376000", "9.025519"}, 117},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.units) + " " + c.given[0] + "/" + c.given[1] + "/" + c.given[2] + "/" + c.given[3]);
        // Setting the caption switches the units without converting any text; Solve then clears
        // what the previous case left.
        w.Button1->SetCaption(c.units);
        Solve(c.given[0], c.given[1], c.given[2], c.given[3]);
        EXPECT_EQ(Boxes(), c.want);
        EXPECT_EQ(w.StringGrid1->Row(), c.row);
        EXPECT_EQ(Focused(&w), w.Button2);
    }
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(ThreadWindow, APitchSolvedAwayFromSeventyFivePercentDoesNotGiveBackTheMinorDiameter) {
    Solve("0.25", "", "60", "0.2");
    ASSERT_EQ(w.Edit2->Text(), "17.320508");
    Type(w.Edit4, "");
    Click(w.Button4);
    EXPECT_EQ(w.Edit4->Text(), "0.202500");
    Solve("0.25", "", "75", "0.2");
    Type(w.Edit4, "");
    Click(w.Button4);
    EXPECT_EQ(w.Edit4->Text(), "0.200000");
}

// Emptying the box matters because Calculate takes the empty box as the unknown. With 0 removed,
// the other three values give the percentage back as 75.00.
TEST_F(ThreadWindow, AZeroPercentIsEmptiedOnLeavingAndThenSolved) {
    Click(w.Button2);
    Type(w.Edit1, "0.25");
    Type(w.Edit2, "20");
    Enter(w.Edit3, "0");
    PressTab(&w);
    EXPECT_EQ(w.Edit3->Text(), "");
    Type(w.Edit4, "0.195873");
    Click(w.Button4);
    EXPECT_EQ(w.Edit3->Text(), "75.00");
    Enter(w.Edit3, "0.0");  // only the text "0" is emptied
    PressTab(&w);
    EXPECT_EQ(w.Edit3->Text(), "0.0");
}

// The three inputs have four, one and two filled boxes, so there is no single unknown to solve
// for. The pitch diameter staying empty shows that no result was written.
TEST_F(ThreadWindow, CalculateWithoutExactlyThreeBoxesOnlyMovesToClear) {
    // Leaving Major Dia. for the button still writes it as a size.
    for (const Texts& given : {Texts{"0.25", "20", "75", "0.2"}, Texts{"0.25", "", "", ""}, Texts{"", "20", "", "0.2"}}) {
        Solve(given[0], given[1], given[2], given[3]);
        EXPECT_EQ(Boxes(), (Texts{given[0].empty() ? "" : "0.250000", given[1], given[2], given[3], ""}));
        EXPECT_EQ(Focused(&w), w.Button2);
    }
    // Selects a known row first: 0.25 gives row 101, while a lookup of the minor diameter 0.2
    // would have moved the selection to row 86.
    w.Findsize(Real48(0.25L));
    Solve("0.25", "20", "75", "0.2");
    EXPECT_EQ(w.StringGrid1->Row(), 101);  // no lookup either
}

// Leaving Edit4 is where the path splits: with fewer than three values the focus returns to Edit1,
// with three it goes on to Calculate.
TEST_F(ThreadWindow, EnterCyclesTheFourBoxesUntilThreeAreFilled) {
    Click(w.Button2);
    // Clear leaves 75 here, which would count as a filled box; the first round is meant to start
    // with none.
    Type(w.Edit3, "");
    Focus(w.Edit1);
    const TWinControl* expected[] = {w.Edit2, w.Edit3, w.Edit4, w.Edit1};
    for (const TWinControl* next : expected) {
        PressEnter(&w);
        EXPECT_EQ(Focused(&w), next);
    }
    Type(w.Edit1, "0.25");
    Type(w.Edit3, "75");
    Focus(w.Edit4);
    PressTab(&w);  // two filled: back to the top
    EXPECT_EQ(Focused(&w), w.Edit1);
    Type(w.Edit2, "20");
    Focus(w.Edit4);
    PressEnter(&w);  // three filled: past the pitch diameter to Calculate
    EXPECT_EQ(Focused(&w), w.Button4);
    PressTab(&w);  // the chart and the other buttons are no stops
    EXPECT_EQ(Focused(&w), w.Edit1);
    // Going backwards from the first box wraps round to Calculate, so the stops form a closed
    // ring.
    PressTab(&w, true);
    EXPECT_EQ(Focused(&w), w.Button4);
    PressEnter(&w);
    EXPECT_EQ(w.Edit4->Text(), "0.195873");
    EXPECT_EQ(Focused(&w), w.Button2);
}

// Each case fills exactly three boxes, so the calculation really starts before it fails. The
// expected texts show that a failed solve leaves the inputs as typed, apart from the major
// diameter, and writes no pitch diameter.
TEST_F(ThreadWindow, FaultsShowTheErrorBox) {
    struct Case {
        Texts given;
        std::string message;
        Texts after;
    };
    const Case cases[] = {
        // No box changes when a value cannot be worked out (Major Dia. was
        // written as a size when Calculate was clicked).
        {{"0.25", "0", "75", ""}, "Floating point division by zero.", {"0.250000", "0", "75", "", ""}},
        {{"0.25", "", "0.0", "0.2"}, "Floating point division by zero.", {"0.250000", "", "0.0", "0.2", ""}},
        {{"0.25", "x", "75", ""}, "'x' is not a valid floating point value.", {"0.250000", "x", "75", "", ""}},
        // A minor diameter equal to the major gives no threads per inch,
        // found only while the boxes are written back.
        {{"1", "", "75", "1"}, "Floating point division by zero.", {"1.000000", "", "75", "1", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Drops the messages of the previous case, so the comparison below sees only the box
        // raised by this one.
        env.ClearRecords();
        Solve(c.given[0], c.given[1], c.given[2], c.given[3]);
        EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{c.message}));
        EXPECT_EQ(Boxes(), c.after);
    }
}

// A screw number n stands for 0.060 + 0.013 * n inches, so #10 becomes 0.190000. For 1/x the
// message names only x, since the part after the slash is parsed by itself, and the typed text
// stays in the box for correction.
TEST_F(ThreadWindow, MajorDiameterTakesSizesAndKeepsABadText) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 1/8", "1.125000"}, {"#10", "0.190000"}, {"0.3125", "0.312500"}, {"", ""}};
    for (const auto& [typed, shown] : cases) {
        Enter(w.Edit1, typed);
        PressTab(&w);
        EXPECT_EQ(w.Edit1->Text(), shown);
    }
    w.Button1->SetCaption("mm");  // a screw number stays in inches
    Enter(w.Edit1, "#10");
    PressTab(&w);
    EXPECT_EQ(w.Edit1->Text(), "0.190000");
    Enter(w.Edit1, "1/x");
    PressTab(&w);
    EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{"'x' is not a valid floating point value."}));
    EXPECT_EQ(w.Edit1->Text(), "1/x");
}

// Lengths are multiplied by 25.4 (0.25 becomes 6.35), while the pitch is swapped through 25.4 / x,
// so 20 threads per inch become 1.27 mm and return to 20. The percentage has no unit and stays.
// Activation and the button write different inch labels, Thread/In and Threads/In., and both texts
// are checked.
TEST_F(ThreadWindow, UnitsButtonConvertsLengthsAndPitchAndFollowsTheLabelPath) {
    EXPECT_EQ(w.Label6->Caption(), "Thread/In");  // set on activation
    Solve("0.25", "20", "75", "");
    Click(w.Button1);
    EXPECT_EQ(Boxes(), (Texts{"6.350000", "1.2700000", "75.00", "4.975174", "5.525110"}));
    EXPECT_EQ(w.Label6->Caption(), "mm/Thread");
    EXPECT_EQ(w.Button1->Caption(), "mm");
    Click(w.Button1);
    EXPECT_EQ(Boxes(), (Texts{"0.250000", "20.0000000", "75.00", "0.195873", "0.217524"}));
    EXPECT_EQ(w.Label6->Caption(), "Threads/In.");
    EXPECT_EQ(w.Button1->Caption(), "Inch");
    // The launcher sets the caption before an opening; activation then sets the label.
    w.Hide();
    TForm launcher("Launcher");
    launcher.Show();
    w.Button1->SetCaption("mm");
    w.Show();
    launcher.Hide();
    EXPECT_EQ(w.Label6->Caption(), "mm/Thread");
}

// The 75 left by Clear does not count as something to convert, so the click only moves the focus.
TEST_F(ThreadWindow, UnitsButtonOnAnEmptyWindowFocusesMajorDiameter) {
    Click(w.Button2);
    Focus(w.Edit3);
    Click(w.Button1);
    EXPECT_EQ(Focused(&w), w.Edit1);
    EXPECT_EQ(w.Edit3->Text(), "75");
    w.Button1->SetCaption("");  // a caption the launcher could not set: nothing happens
    Type(w.Edit4, "1");
    Click(w.Button1);
    EXPECT_EQ(w.Edit4->Text(), "1");
}

// A minor diameter of 0.2 solves to a percentage other than 75, so finding 75 after Clear proves
// that it was written and not left over.
TEST_F(ThreadWindow, ClearKeepsSeventyFivePercentAndTheSelectedDrill) {
    Solve("0.25", "20", "", "0.2");
    const int row = w.StringGrid1->Row();
    Click(w.Button2);
    EXPECT_EQ(Boxes(), (Texts{"", "", "75", "", ""}));
    EXPECT_EQ(w.StringGrid1->Row(), row);
    EXPECT_EQ(Focused(&w), w.Edit1);
}

// Uses no fixture because the separator must be in force before the window is built and shown;
// ThreadWindow would already have shown it. Row 84 is the same drill as with a decimal point, so
// the lookup does not depend on how the chart text is written.
TEST(ThreadWindowInACommaRegion, ChartShowsTheRegionalFormAndStillFindsTheDrill) {
    TestEnvironment env;
    RegionalSeparator comma(',');
    TDrillchart w;
    w.Show();
    Type(w.Edit1, "0,25");
    Type(w.Edit2, "20");
    Click(w.Button4);
    EXPECT_TRUE(env.MessageTexts().empty());
    EXPECT_EQ(w.Edit4->Text(), "0,195873");
    EXPECT_EQ(w.StringGrid1->Row(), 84);
    EXPECT_EQ(w.StringGrid1->Cell(2, 84), "0,1960");
    w.Hide();
}

}  // namespace
