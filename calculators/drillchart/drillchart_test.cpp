// Drill chart: every cell of the chart, the drill lookup, keys and help.
#include <gtest/gtest.h>

#include <sstream>

#include "calculators/drillchart/drillchart.h"
#include "platform/testing.h"

using namespace testing_platform;

namespace {

// The chart as printed in the shop's table: row number, then the five cells.
const char* const kPrintedChart = R"chart(
| Row | Fraction | Size | Decimal | Coarse | Fine |
|---|---|---|---|---|---|
| 1 |  | 80 | 0.0135 |  |  |
| 2 |  | 79 | 0.0145 |  |  |
| 3 | 1/64 |  | 0.0156 |  |  |
| 4 |  | 78 | 0.0160 |  |  |
| 5 |  | 77 | 0.0180 |  |  |
| 6 |  | 76 | 0.0200 |  |  |
| 7 |  | 75 | 0.0210 |  |  |
| 8 |  | 74 | 0.0225 |  |  |
| 9 |  | 73 | 0.0240 |  |  |
| 10 |  | 72 | 0.0250 |  |  |
| 11 |  | 71 | 0.0260 |  |  |
| 12 |  | 70 | 0.0280 |  |  |
| 13 |  | 69 | 0.0292 |  |  |
| 14 |  | 68 | 0.0310 |  |  |
| 15 | 1/32 |  | 0.0312 |  |  |
| 16 |  | 67 | 0.0320 |  |  |
| 17 |  | 66 | 0.0330 |  |  |
| 18 |  | 65 | 0.0350 |  |  |
| 19 |  | 64 | 0.0360 |  |  |
| 20 |  | 63 | 0.0370 |  |  |
| 21 |  | 62 | 0.0380 |  |  |
| 22 |  | 61 | 0.0390 |  |  |
| 23 |  | 60 | 0.0400 |  |  |
| 24 |  | 59 | 0.0410 |  |  |
| 25 |  | 58 | 0.0420 |  |  |
| 26 |  | 57 | 0.0430 |  |  |
| 27 |  | 56 | 0.0465 |  |  |
| 28 | 3/64 |  | 0.0469 |  | #0-80 |
| 29 |  | 55 | 0.0520 |  |  |
| 30 |  | 54 | 0.0550 |  |  |
| 31 |  | 53 | 0.0595 | #1-64 | #1-72 |
| 32 | 1/16 |  | 0.0625 |  |  |
| 33 |  | 52 | 0.0635 |  |  |
| 34 |  | 51 | 0.0670 |  |  |
| 35 |  | 50 | 0.0700 | #2-56 | #2-64 |
| 36 |  | 49 | 0.0730 |  |  |
| 37 |  | 48 | 0.0760 |  |  |
| 38 | 5/64 |  | 0.0781 |  |  |
| 39 |  | 47 | 0.0785 | #3-48 |  |
| 40 |  | 46 | 0.0810 |  | #3-56 |
| 41 |  | 45 | 0.0820 |  |  |
| 42 |  | 44 | 0.0860 |  |  |
| 43 |  | 43 | 0.0890 | #4-40 |  |
| 44 |  | 42 | 0.0935 |  | #4-48 |
| 45 | 3/32 |  | 0.0938 |  |  |
| 46 |  | 41 | 0.0960 |  |  |
| 47 |  | 40 | 0.0980 |  |  |
| 48 |  | 39 | 0.0995 |  |  |
| 49 |  | 38 | 0.1015 | #5-40 |  |
| 50 |  | 37 | 0.1040 |  | #5-44 |
| 51 |  | 36 | 0.1065 | #6-32 |  |
| 52 | 7/64 |  | 0.1094 |  |  |
| 53 |  | 35 | 0.1100 |  |  |
| 54 |  | 34 | 0.1110 |  |  |
| 55 |  | 33 | 0.1130 |  | #6-40 |
| 56 |  | 32 | 0.1160 |  |  |
| 57 |  | 31 | 0.1200 |  |  |
| 58 | 1/8 |  | 0.1250 |  |  |
| 59 |  | 30 | 0.1285 |  |  |
| 60 |  | 29 | 0.1360 | #8-32 | #8-36 |
| 61 |  | 28 | 0.1405 |  |  |
| 62 | 9/64 |  | 0.1406 |  |  |
| 63 |  | 27 | 0.1440 |  |  |
| 64 |  | 26 | 0.1470 | #10-24 |  |
| 65 |  | 25 | 0.1495 |  |  |
| 66 |  | 24 | 0.1520 |  |  |
| 67 |  | 23 | 0.1540 |  |  |
| 68 | 5/32 |  | 0.1562 |  |  |
| 69 |  | 22 | 0.1570 |  |  |
| 70 |  | 21 | 0.1590 |  | #10-32 |
| 71 |  | 20 | 0.1610 |  |  |
| 72 |  | 19 | 0.1660 |  |  |
| 73 |  | 18 | 0.1695 |  |  |
| 74 | 11/64 |  | 0.1719 |  |  |
| 75 |  | 17 | 0.1730 |  |  |
| 76 |  | 16 | 0.1770 | #12-24 |  |
| 77 |  | 15 | 0.1800 |  | #12-28 |
| 78 |  | 14 | 0.1820 |  |  |
| 79 |  | 13 | 0.1850 |  |  |
| 80 | 3/16 |  | 0.1875 |  |  |
| 81 |  | 12 | 0.1890 |  |  |
| 82 |  | 11 | 0.1910 |  |  |
| 83 |  | 10 | 0.1935 |  |  |
| 84 |  | 09 | 0.1960 |  |  |
| 85 |  | 08 | 0.1990 |  |  |
| 86 |  | 07 | 0.2010 | 1/4-20 |  |
| 87 | 13/64 |  | 0.2031 |  |  |
| 88 |  | 06 | 0.2040 |  |  |
| 89 |  | 05 | 0.2055 |  |  |
| 90 |  | 04 | 0.2090 |  |  |
| 91 |  | 03 | 0.2130 |  | 1/4-28 |
| 92 | 7/32 |  | 0.2188 |  |  |
| 93 |  | 02 | 0.2210 |  |  |
| 94 |  | 01 | 0.2280 |  |  |
| 95 |  | A | 0.2340 |  |  |
| 96 | 15/64 |  | 0.2344 |  |  |
| 97 |  | B | 0.2380 |  |  |
| 98 |  | C | 0.2420 |  |  |
| 99 |  | D | 0.2460 |  |  |
| 100 | 1/4 | E | 0.2500 |  |  |
| 101 |  | F | 0.2570 | 5/16-18 |  |
| 102 |  | G | 0.2610 |  |  |
| 103 | 17/64 |  | 0.2656 |  |  |
| 104 |  | H | 0.2660 |  |  |
| 105 |  | I | 0.2720 |  | 5/16-24 |
| 106 |  | J | 0.2770 |  |  |
| 107 |  | K | 0.2810 |  |  |
| 108 | 9/32 |  | 0.2812 |  |  |
| 109 |  | L | 0.2900 |  |  |
| 110 |  | M | 0.2950 |  |  |
| 111 | 19/64 |  | 0.2969 |  |  |
| 112 |  | N | 0.3020 |  |  |
| 113 | 5/16 |  | 0.3125 | 3/8-16 |  |
| 114 |  | O | 0.3160 |  |  |
| 115 |  | P | 0.3230 |  |  |
| 116 | 21/64 |  | 0.3281 |  |  |
| 117 |  | Q | 0.3320 |  | 3/8-24 |
| 118 |  | R | 0.3390 |  |  |
| 119 | 11/32 |  | 0.3438 |  |  |
| 120 |  | S | 0.3480 |  |  |
| 121 |  | T | 0.3580 |  |  |
| 122 | 23/64 |  | 0.3594 |  |  |
| 123 |  | U | 0.3680 | 7/16-14 |  |
| 124 | 3/8 |  | 0.3750 |  |  |
| 125 |  | V | 0.3770 |  |  |
| 126 |  | W | 0.3860 |  |  |
| 127 | 25/64 |  | 0.3906 |  | 7/16-20 |
| 128 |  | X | 0.3970 |  |  |
| 129 |  | Y | 0.4040 |  |  |
| 130 | 13/32 |  | 0.4062 |  |  |
| 131 |  | Z | 0.4130 |  |  |
| 132 | 27/64 |  | 0.4219 | 1/2-13 |  |
| 133 | 7/16 |  | 0.4375 |  |  |
| 134 | 29/64 |  | 0.4531 |  | 1/2-20 |
| 135 | 15/32 |  | 0.4688 |  |  |
| 136 | 31/64 |  | 0.4844 | 9/16-12 |  |
| 137 | 1/2 |  | 0.5000 |  |  |
| 138 | 33/64 |  | 0.5156 |  | 9/16-18 |
| 139 | 17/32 |  | 0.5312 | 5/8-11 |  |
| 140 | 35/64 |  | 0.5469 |  |  |
| 141 | 9/16 |  | 0.5625 |  |  |
| 142 | 37/64 |  | 0.5781 |  | 5/8-18 |
| 143 | 19/32 |  | 0.5938 |  |  |
| 144 | 39/64 |  | 0.6094 |  |  |
| 145 | 5/8 |  | 0.6250 |  |  |
| 146 | 41/64 |  | 0.6406 |  |  |
| 147 | 21/32 |  | 0.6562 | 3/4-10 |  |
| 148 | 43/64 |  | 0.6719 |  |  |
| 149 | 11/16 |  | 0.6875 |  | 3/4-16 |
| 150 | 45/64 |  | 0.7031 |  |  |
| 151 | 23/32 |  | 0.7188 |  |  |
| 152 | 47/64 |  | 0.7344 |  |  |
| 153 | 3/4 |  | 0.7500 |  |  |
| 154 | 49/64 |  | 0.7656 | 7/8-9 |  |
| 155 | 25/32 |  | 0.7812 |  |  |
| 156 | 51/64 |  | 0.7969 |  |  |
| 157 | 13/16 |  | 0.8125 |  | 7/8-14 |
| 158 | 53/64 |  | 0.8281 |  |  |
| 159 | 27/32 |  | 0.8438 |  |  |
| 160 | 55/64 |  | 0.8594 |  |  |
| 161 | 7/8 |  | 0.8750 | 1"-8 |  |
| 162 | 57/64 |  | 0.8906 |  |  |
| 163 | 29/32 |  | 0.9062 |  |  |
| 164 | 59/64 |  | 0.9219 |  | 1"-12 |
| 165 | 15/16 |  | 0.9375 |  |  |
| 166 | 61/64 |  | 0.9531 |  |  |
| 167 | 31/32 |  | 0.9688 |  |  |
| 168 | 63/64 |  | 0.9844 | 1 1/8-7 |  |
| 169 | 1 3/64 |  | 1.0469 |  | 1 1/8-12 |
| 170 | 1 7/64 |  | 1.1094 | 1 1/4-7 |  |
| 171 | 1 1/8 |  | 1.1250 |  |  |
| 172 | 1 11/64 |  | 1.1719 |  | 1 1/4-12 |
| 173 | 1 7/32 |  | 1.2188 | 1 3/8-6 |  |
| 174 | 1 1/4 |  | 1.2500 |  |  |
| 175 | 1 19/64 |  | 1.2969 |  | 1 3/8-12 |
| 176 | 1 11/32 |  | 1.3438 | 1 1/2-6 |  |
| 177 | 1 3/8 |  | 1.3750 |  |  |
| 178 | 1 27/64 |  | 1.4219 |  | 1 1/2-12 |
)chart";

// Turns the printed table into one vector per line: the row number, then the five cells. Table
// lines start with a bar and a space; the rule line starts with "|-" and is skipped along with
// blank lines. The title line is kept and becomes entry 0, so an entry's index equals its grid
// row.
std::vector<std::vector<std::string>> PrintedRows() {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(kPrintedChart);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| ", 0) != 0) continue;  // blank and rule lines
        std::vector<std::string> cells;
        size_t pos = 1;
        // Starts behind the leading bar and takes the text up to each following one, so seven bars
        // give six cells.
        for (size_t bar; (bar = line.find('|', pos)) != std::string::npos; pos = bar + 1) {
            std::string c = line.substr(pos, bar - pos);
            // For a blank cell nothing is found, and erasing npos characters empties the string.
            // On the next line npos + 1 wraps to 0, and erasing from 0 in an empty string does no
            // harm.
            c.erase(0, c.find_first_not_of(' '));
            c.erase(c.find_last_not_of(' ') + 1);
            cells.push_back(c);
        }
        rows.push_back(cells);
    }
    return rows;
}

// Gives each test a fresh window that is already shown. The environment is declared before the
// window, so it is constructed first and destroyed last; swapping the two members would reverse
// that.
struct DrillWindow : ::testing::Test {
    TestEnvironment env;
    TDrillchart w;
    void SetUp() override { w.Show(); }
    void TearDown() override { w.Hide(); }
};

// Checks the grid against a second copy of the table, so a typing slip in kChart shows up as a
// mismatch in one cell. The decimals are compared as text, which needs a point as the decimal
// separator during the run.
TEST_F(DrillWindow, ChartHoldsThePrintedTableCellByCell) {
    const auto printed = PrintedRows();
    // An assertion that stops the test, because the loop below indexes printed up to row 178.
    ASSERT_EQ(printed.size(), 179u);  // the title line and 178 drills
    ASSERT_EQ(w.StringGrid1->RowCount(), 180);
    ASSERT_EQ(w.StringGrid1->ColCount(), 5);
    int filled = 0;
    for (int row = 0; row < 180; ++row) {
        for (int col = 0; col < 5; ++col) {
            SCOPED_TRACE("row " + std::to_string(row) + " col " + std::to_string(col));
            std::string want;  // the last row stays empty
            // Printed cell 0 is the row number, so grid column 0 matches printed cell 1.
            if (row < 179) want = printed[row][col + 1];
            if (row > 0 && row < 179) {
                // Makes sure no printed line is missing or out of order before its cells are
                // trusted as the expected ones. The title line is exempt, since its first cell
                // reads "Row".
                ASSERT_EQ(printed[row][0], std::to_string(row));
            }
            EXPECT_EQ(w.StringGrid1->Cell(col, row), want);
            filled += !w.StringGrid1->Cell(col, row).empty();
        }
    }
    // The total is 5 titles, 178 decimals, 73 fractions, 106 number and letter sizes, and 47 taps.
    EXPECT_EQ(filled, 409);
}

// Covers both sides of the strict comparison in Findsize. 0.01449 still selects the 0.0145 drill
// in row 2, while 0.0145 itself moves on to row 3. In the same way 0.2499 selects 0.2500 in row
// 100, and 0.25 goes on to 0.2570 in row 101.
TEST_F(DrillWindow, FindsizeSelectsTheFirstLargerDrillAndScrollsItThirdFromTheTop) {
    struct Case {
        long double x;
        int row, top;  // top 0: the top row is left alone (still the first drill)
    };
    // The order matters because all cases share one window. Rows 1 and 2 do not scroll the grid,
    // so they must come before the larger sizes, or the top row would still be where an earlier
    // case had left it.
    const Case cases[] = {
        {0.0100L, 1, 0},   {0.0135L, 2, 0},   {0.01449L, 2, 0},  {0.0145L, 3, 1},
        {0.1958734L, 84, 82}, {0.25L, 101, 99}, {0.2499L, 100, 98}, {1.0L, 169, 167},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(double(c.x)));
        w.Findsize(Real48(c.x));
        EXPECT_EQ(w.StringGrid1->Row(), c.row);
        // A top of 0 stands for the untouched position, which is row 1, directly below the titles.
        EXPECT_EQ(w.StringGrid1->TopRow(), c.top ? c.top : 1);
    }
}

// 1.4218 is just below the largest size and still finds it in row 178. An exact 1.4219 has no
// larger drill, so it ends in row 179 just as 3.0 does.
TEST_F(DrillWindow, FindsizeAtOrBeyondTheLargestDrillSelectsTheEmptyLastRow) {
    w.Findsize(Real48(1.4218L));
    EXPECT_EQ(w.StringGrid1->Row(), 178);
    for (long double x : {1.4219L, 3.0L}) {
        // Moves the selection to row 169 first. Otherwise the second pass would start on row 179
        // and succeed even if Findsize did nothing.
        w.Findsize(Real48(1.0L));
        w.Findsize(Real48(x));
        EXPECT_EQ(w.StringGrid1->Row(), 179);
        // Asked for 177; the grid may hold it back to its last full page.
        EXPECT_GT(w.StringGrid1->TopRow(), 170);
        EXPECT_LE(w.StringGrid1->TopRow(), 177);
    }
}

// Tries one arrow key from each of two boxes and checks that the text in the box survives the
// change of focus. The 75 in Edit3 is the preset from FormCreate.
TEST_F(DrillWindow, ArrowKeysGiveTheChartTheFocus) {
    Enter(w.Edit1, "0.250000");
    PressKey(w.Edit1, VK_DOWN);
    EXPECT_EQ(Focused(&w), w.StringGrid1);
    EXPECT_EQ(w.Edit1->Text(), "0.250000");
    Focus(w.Edit3);
    PressKey(w.Edit3, VK_UP);
    EXPECT_EQ(Focused(&w), w.StringGrid1);
    EXPECT_EQ(w.Edit3->Text(), "75");
    // The counterpart: the left arrow must stay with the box, where it moves the caret, so the
    // focus may not change.
    Focus(w.Edit2);
    PressKey(w.Edit2, VK_LEFT);
    EXPECT_EQ(Focused(&w), w.Edit2);
}

// The Help button asks for topic 18, while F1 asks for the form's context, 12, both from a box and
// from the chart, as the constructor gives neither control a context of its own.
TEST_F(DrillWindow, HelpButtonAndF1AskForDifferentTopics) {
    Focus(w.Edit2);
    Click(w.Button5);
    // The click may have moved the focus, so it is put back in a box before F1 is pressed.
    Focus(w.Edit2);
    PressF1(&w);
    Focus(w.StringGrid1);
    PressF1(&w);
    // Stops the test unless there are exactly three calls, since the next lines index them.
    ASSERT_EQ(env.helpCalls.size(), 3u);
    EXPECT_EQ(env.helpCalls[0].topic, 18);
    EXPECT_EQ(env.helpCalls[1].topic, 12);
    EXPECT_EQ(env.helpCalls[2].topic, 12);
}

// Does not use the DrillWindow fixture, because that shows the window in SetUp and here ShowModal
// has to do so itself.
TEST(DrillWindowModal, CloseEndsTheModalWindowWithCancel) {
    TestEnvironment env;
    TDrillchart w;
    // The answer is registered before ShowModal, which does not return until the window is closed.
    // The callback receives a plain TForm, and the cast is valid because the form passed in is w.
    env.AnswerModal(&w, [](TForm& f) { Click(static_cast<TDrillchart&>(f).Button3); });
    // The result comes from the modal result set on Button3, so this also fails if that setting is
    // lost.
    EXPECT_EQ(w.ShowModal(), mrCancel);
    EXPECT_FALSE(w.Visible());
}

}  // namespace
