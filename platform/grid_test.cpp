// The string grid keeps its current cell out of the fixed titles.
#include <gtest/gtest.h>

#include "platform/testing.h"

using namespace testing_platform;

TEST(StringGrid, CurrentRowStartsOnTheFirstPlainRowAndKeysStayOffTheTitles) {
    TestEnvironment env;
    TForm f("GridForm");
    auto* g = new TStringGrid(&f);
    g->SetBounds(0, 0, 200, 200);
    g->SetColCount(3);
    g->SetRowCount(6);
    g->SetDefaultColWidth(60);
    g->SetRowSelect(true);
    EXPECT_EQ(g->Row(), 1);
    f.Show();
    Focus(g);
    PressKey(g, VK_UP);
    EXPECT_EQ(g->Row(), 1);
    PressKey(g, VK_DOWN);
    PressKey(g, VK_LEFT);
    PressKey(g, VK_DOWN);
    EXPECT_EQ(g->Row(), 3);
    g->ClickCell(1, 0);  // the titles cannot be chosen
    EXPECT_EQ(g->SelectionTop(), 3);
    g->SetFixedColor(clGray);
    EXPECT_EQ(PixelAt(g, 90, 5), clGray);
    f.Hide();
}

TEST(StringGrid, TitleRowStaysInViewWhileTheRowsScroll) {
    TestEnvironment env;
    TForm f("GridForm");
    auto* g = new TStringGrid(&f);
    g->SetBounds(0, 0, 200, 120);
    g->SetColCount(2);
    g->SetRowCount(40);
    g->SetFixedCols(0);
    g->SetDefaultRowHeight(24);
    g->SetCell(0, 0, "Title");
    g->SetCell(0, 20, "Twenty");
    f.Show();
    g->SetTopRow(20);
    EXPECT_EQ(g->TopRow(), 20);
    EXPECT_EQ(PixelAt(g, 90, 5), clSilver);   // the title row, not row 20's white cell
    EXPECT_EQ(PixelAt(g, 90, 30), clWhite);   // row 20 right under it
    EXPECT_EQ(g->Cell(0, 0), "Title");
    g->SetRow(20);
    PressKey(g, VK_UP);
    EXPECT_EQ(g->Row(), 19);
    f.Hide();
}
