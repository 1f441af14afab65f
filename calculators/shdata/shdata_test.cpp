// Socket head data: the tables as published, lookups, stepping and the units.
#include <gtest/gtest.h>

#include <sstream>

#include "calculators/shdata/shdata.h"
#include "platform/testing.h"

using namespace testing_platform;

namespace {

// The published tables, as printed, so a slip in the program's copy shows.
const char* kInchRows = R"(| 1 | #0 | 0.096 | 0.06 | 0.115 | 0.073 | 0.050 | 0.05 |
| 2 | #1 | 0.118 | 0.073 | 0.14 | 0.089 | 1/16 | 0.0625 |
| 3 | #2 | 0.14 | 0.086 | 0.172 | 0.106 | 5/64 | 0.078 |
| 4 | #3 | 0.161 | 0.099 | 0.194 | 0.12 | 5/64 | 0.078 |
| 5 | #4 | 0.183 | 0.112 | 0.219 | 0.136 | 3/32 | 0.0937 |
| 6 | #5 | 0.205 | 0.125 | 0.25 | 0.154 | 3/32 | 0.0937 |
| 7 | #6 | 0.226 | 0.138 | 0.272 | 0.169 | 7/64 | 0.1094 |
| 8 | #8 | 0.27 | 0.164 | 0.316 | 0.193 | 9/64 | 0.1406 |
| 9 | #10 | 0.312 | 0.19 | 0.359 | 0.221 | 5/32 | 0.1562 |
| 10 | 1/4 | 0.375 | 0.25 | 0.422 | 0.281 | 3/16 | 0.1875 |
| 11 | 5/16 | 0.468 | 0.313 | 0.515 | 0.344 | 1/4 | 0.25 |
| 12 | 3/8 | 0.562 | 0.375 | 0.609 | 0.406 | 5/16 | 0.3125 |
| 13 | 7/16 | 0.656 | 0.438 | 0.703 | 0.469 | 3/8 | 0.375 |
| 14 | 1/2 | 0.75 | 0.5 | 0.797 | 0.531 | 3/8 | 0.375 |
| 15 | 5/8 | 0.938 | 0.625 | 1 | 0.656 | 1/2 | 0.5 |
| 16 | 3/4 | 1.125 | 0.75 | 1.187 | 0.781 | 5/8 | 0.625 |
| 17 | 7/8 | 1.312 | 0.875 | 1.375 | 0.906 | 3/4 | 0.75 |
| 18 | 1 | 1.5 | 1 | 1.562 | 1.031 | 3/4 | 0.75 |
| 19 | 1 1/8 | 1.688 | 1.125 | 1.782 | 1.187 | 7/8 | 0.875 |
| 20 | 1 1/4 | 1.875 | 1.25 | 1.969 | 1.312 | 7/8 | 0.875 |
| 21 | 1 3/8 | 2.062 | 1.375 | 2.156 | 1.437 | 1 | 1 |
| 22 | 1 1/2 | 2.25 | 1.5 | 2.344 | 1.562 | 1 | 1 |
| 23 | 1 3/4 | 2.625 | 1.75 | 2.75 | 1.812 | 1 1/4 | 1.25 |
| 24 | 2 | 3 | 2 | 3.125 | 2.062 | 1 1/2 | 1.5 |
| 25 | 2 1/4 | 3.375 | 2.25 | 3.5 | 2.312 | 1 3/4 | 1.75 |
| 26 | 2 1/2 | 3.75 | 2.5 | 3.938 | 2.594 | 1 3/4 | 1.75 |
| 27 | 2 3/4 | 4.125 | 2.75 | 4.313 | 2.844 | 2 | 2 |
| 28 | 3 | 4.5 | 3 | 4.688 | 3.094 | 2 1/4 | 2.25 |
| 29 | 3 1/4 | 4.875 | 3.25 | 5.063 | 3.344 | 2 1/4 | 2.25 |
| 30 | 3 1/2 | 5.25 | 3.5 | 5.438 | 3.594 | 2 3/4 | 2.75 |
| 31 | 3 3/4 | 5.625 | 3.75 | 5.813 | 3.844 | 2 3/4 | 2.75 |
| 32 | 4 | 6 | 4 | 6.25 | 4.125 | 3 | 3 |)";
// The row number, then the five columns of the metric table in order. There is no column for a
// size text or a written key, so the cells sit at c + 1.
const char* kMetricRows = R"(| 1 | 3 | 1.6 | 3.5 | 1.95 | 1.5 |
| 2 | 3.8 | 2 | 4.4 | 2.4 | 1.5 |
| 3 | 4.7 | 2.5 | 5.4 | 3 | 2 |
| 4 | 5.5 | 3 | 6.5 | 3.7 | 2.5 |
| 5 | 7 | 4 | 8.25 | 4.8 | 3 |
| 6 | 8.5 | 5 | 9.75 | 5.8 | 4 |
| 7 | 10 | 6 | 11.25 | 6.8 | 5 |
| 8 | 13 | 8 | 14.5 | 8.8 | 6 |
| 9 | 16 | 10 | 17.5 | 10.8 | 8 |
| 10 | 18 | 12 | 19.5 | 13 | 10 |
| 11 | 21 | 14 | 22.5 | 15 | 12 |
| 12 | 24 | 16 | 25.5 | 17 | 14 |
| 13 | 30 | 20 | 31.5 | 21 | 17 |
| 14 | 36 | 24 | 37.5 | 25 | 19 |
| 15 | 45 | 30 | 47.5 | 31.5 | 22 |
| 16 | 54 | 36 | 56.5 | 37.5 | 27 |
| 17 | 63 | 42 | 66 | 44 | 30 |
| 18 | 72 | 48 | 75 | 50 | 36 |)";

// Splits a chart into rows of trimmed cells. Inner spaces stay, so "1 1/8" is one cell. Blank
// cells are dropped, which means that a blank in the middle of a row would shift the later columns
// to the left.
std::vector<std::vector<std::string>> Rows(const char* text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream l(line);
        std::string cell;
        // Discards what stands before the first bar, so that cell 0 is the row number.
        std::getline(l, cell, '|');
        while (std::getline(l, cell, '|')) {
            size_t b = cell.find_first_not_of(' '), e = cell.find_last_not_of(' ');
            if (b != std::string::npos) cells.push_back(cell.substr(b, e - b + 1));
        }
        if (!cells.empty()) rows.push_back(cells);
    }
    return rows;
}

// The exact comparison of floats works because both sides are the same decimal rounded to the same
// 4-byte type; compared with a double, 0.096 would differ. The row counts are asserted first,
// since the loops index by the program's own sizes.
TEST(SocketHeadTables, MatchThePublishedChartsCellByCell) {
    auto inch = Rows(kInchRows);
    ASSERT_EQ(inch.size(), size_t(InchScrewRows));
    for (int r = 0; r < InchScrewRows; ++r) {
        SCOPED_TRACE("inch row " + inch[r][0]);
        EXPECT_EQ(InchScrewText[r].Size, inch[r][1]);
        EXPECT_EQ(InchScrewText[r].Key, inch[r][6]);
        // Cell 6 holds the key as written, such as 5/32, and is compared as text above; the fifth
        // number is its decimal in cell 7.
        const int columns[5] = {2, 3, 4, 5, 7};
        for (int c = 0; c < 5; ++c) EXPECT_EQ(InchScrewTable[r][c], std::stof(inch[r][columns[c]])) << "column " << c + 1;
    }
    auto metric = Rows(kMetricRows);
    ASSERT_EQ(metric.size(), size_t(MetricScrewRows));
    for (int r = 0; r < MetricScrewRows; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(MetricScrewTable[r][c], std::stof(metric[r][c + 1])) << "metric row " << r + 1;
}

// The activate handler is called directly, which fills the boxes with the first inch size without
// showing the window.
struct SHDataWindow : ::testing::Test {
    TestEnvironment env;
    TSHData w;
    void SetUp() override { w.OnActivate(&w); }
    // The first box shows the same value as the third, the head height; the last one holds the
    // size as a name.
    std::vector<std::string> Boxes() {
        return {w.Edit1->Text(), w.Edit2->Text(), w.Edit3->Text(), w.Edit4->Text(), w.Edit5->Text(), w.Edit6->Text(), w.Edit7->Text()};
    }
    // The lookup runs when the box is left, so typing alone selects nothing.
    void TypeAndLeave(TEdit* e, const std::string& text) {
        Enter(e, text);
        PressTab(&w);
    }
};

TEST_F(SHDataWindow, OpensOnTheSmallestInchSizeWithTheFocusOnLarger) {
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"0.060", "0.096", "0.060", "0.115", "0.073", "0.050", "#0"}));
    EXPECT_EQ(Focused(&w), w.Button3);
}

// 0.3 lies between 0.25 and 0.313 and selects row 10. 0.01 is under the whole table and falls back
// to row 1. The key 3/8 stands in rows 13 and 14, and the later one wins. A size name such as #10
// is accepted as well as a number.
TEST_F(SHDataWindow, TypedDimensionsSelectTheLargestSizeNotAboveThem) {
    struct Case {
        // A pointer to member lets the table name a box without holding a pointer into one window.
        TEdit* TSHData::*box;
        const char* typed;
        int row;
    };
    const Case cases[] = {{&TSHData::Edit1, "1/4", 10}, {&TSHData::Edit1, "0.3", 10}, {&TSHData::Edit1, "0.01", 1},
                          {&TSHData::Edit6, "3/8", 14}, {&TSHData::Edit1, "#10", 9},  {&TSHData::Edit2, "10", 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeAndLeave(w.*c.box, c.typed);
        EXPECT_EQ(w.SelectedSize, c.row);
        EXPECT_EQ(Focused(&w), w.Button1);
    }
    // Started from row 32, so each box has to change. A fractional size gets an inch mark in its
    // name, while a numbered one such as #10 does not.
    TypeAndLeave(w.Edit1, "1/4");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"0.250", "0.375", "0.250", "0.422", "0.281", "3/16", "1/4\""}));
}

TEST_F(SHDataWindow, DimensionsInMillimetresAndTheMetricSeries) {
    // Setting the row by hand shows nothing until Refresh is called.
    w.SelectedSize = 9;
    w.Refresh();
    Click(w.Button5);
    // Diameters of head, counterbore and hole get two decimals, the others one: 0.312 * 25.4 =
    // 7.9248 shows as 7.92, and 0.19 * 25.4 = 4.826 as 4.8.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"4.8", "7.92", "4.8", "9.12", "5.61", "4.0", "#10"}));
    Click(w.Button5);  // back to inches: the key shows as a fraction again
    EXPECT_EQ(w.Edit6->Text(), "5/32");
    // The conversion starts from the text shown, not from the table: 4.8 / 25.4 = 0.189, where the
    // table has 0.19.
    EXPECT_EQ(w.Edit1->Text(), "0.189");  // rounded on each conversion

    Click(w.Button4);
    w.SelectedSize = 7;
    w.Refresh();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"6.0", "10.00", "6.0", "11.25", "6.80", "5.0", "6.0 mm"}));
}

TEST_F(SHDataWindow, LargerAndSmallerStopAtTheEndsOfTheSeries) {
    Click(w.Button2);
    EXPECT_EQ(w.SelectedSize, 1);
    // 31 clicks reach the last row; the other nine must change nothing.
    for (int i = 0; i < 40; ++i) Click(w.Button3);
    EXPECT_EQ(w.SelectedSize, 32);
    EXPECT_EQ(w.Edit7->Text(), "4\"");
    // The switch cuts row 32 to 18, already the end of the metric table, so the five clicks that
    // follow have nowhere to go.
    Click(w.Button4);
    for (int i = 0; i < 5; ++i) Click(w.Button3);
    EXPECT_EQ(w.SelectedSize, 18);
}

// What is kept is the row number, not the nearest physical size. Row 20 becomes 18 in the metric
// table, and switching back leaves 18, the 1 inch screw, rather than the 1 1/4 inch screw it
// started from.
TEST_F(SHDataWindow, SeriesSwitchKeepsTheRowNumberCutToTheMetricTable) {
    w.SelectedSize = 20;
    Click(w.Button4);
    EXPECT_EQ(w.SelectedSize, 18);
    EXPECT_EQ(w.Button5->Caption(), "mm");
    EXPECT_EQ(w.Edit7->Text(), "48.0 mm");
    Click(w.Button4);
    EXPECT_EQ(w.SelectedSize, 18);
    EXPECT_EQ(w.Edit7->Text(), "1\"");
}

TEST_F(SHDataWindow, ClearKeepsTheSizeAndAnEmptyBoxChangesNothing) {
    Click(w.Button3);
    Click(w.Button1);
    EXPECT_EQ(Focused(&w), w.Edit1);
    for (const auto& t : Boxes()) EXPECT_EQ(t, "");
    // Leaving the empty box must neither look up a size nor fill the boxes again. Larger then goes
    // on from the kept row 2 to row 3.
    PressTab(&w);
    EXPECT_EQ(w.SelectedSize, 2);
    EXPECT_EQ(w.Edit2->Text(), "");
    Click(w.Button3);
    EXPECT_EQ(w.Edit7->Text(), "#2");
}

// 6.35 / 25.4 = 0.25 finds row 10, and the box then shows the table value again with one decimal.
// A fraction is not divided: 3/8 taken as millimetres would be about 0.015 and select row 1.
TEST_F(SHDataWindow, ADecimalTypedInTheOtherUnitIsLookedUpInTheSeriesUnit) {
    Click(w.Button5);  // inch series shown in mm
    TypeAndLeave(w.Edit1, "6.35");  // a quarter inch
    EXPECT_EQ(w.SelectedSize, 10);
    EXPECT_EQ(w.Edit1->Text(), "6.4");
    TypeAndLeave(w.Edit6, "3/8");  // a fraction stays an inch size
    EXPECT_EQ(w.SelectedSize, 14);
}

TEST_F(SHDataWindow, ABadTextShowsTheConversionErrorAndKeepsTheRow) {
    Click(w.Button3);
    TypeAndLeave(w.Edit3, "abc");
    // Asserted rather than expected, because the next line indexes the list.
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, "'abc' is not a valid floating point value.");
    EXPECT_EQ(w.SelectedSize, 2);
    EXPECT_EQ(w.Edit2->Text(), "0.118");
    // Beyond the 4-byte float the lookup compares in, rather than the largest size.
    Click(w.Button1);
    // 1E39 is a valid number, but a 4-byte float ends near 3.4E38. The text must raise the
    // overflow and leave row 2 in place.
    TypeAndLeave(w.Edit1, "1E39");
    ASSERT_EQ(env.messages.size(), 2u);
    EXPECT_EQ(env.messages[1].text, "Floating point overflow.");
    EXPECT_EQ(w.SelectedSize, 2);
}

// Clearing first matters twice: it puts the focus on the first box, and it leaves the boxes empty,
// so no lookup moves the focus to Clear on the way. The size name is not a stop.
TEST_F(SHDataWindow, EnterStepsThroughTheSixBoxes) {
    Click(w.Button1);
    const std::vector<TWinControl*> seen = FocusAfterEachEnter(&w, 6);
    EXPECT_EQ(seen, (std::vector<TWinControl*>{w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6, w.Edit1}));
}

}  // namespace
