// The roller chain table: its texts, the row the caller receives and how the
// window closes.
#include <gtest/gtest.h>

#include "calculators/sprocket/test_support.h"

using namespace testing_platform;

namespace {

TEST(ChainTable, TitlesAndChainsInTheirOrder) {
    TestEnvironment env;
    TLookupform1 t;
    TStringGrid* g = t.StringGrid1;
    ASSERT_EQ(g->ColCount(), 3);
    ASSERT_EQ(g->RowCount(), 15);
    std::vector<std::vector<std::string>> rows;
    // Samples the titles, the first four chains and the last one. Chain 41 stands before 40, so
    // the rows are not sorted by number.
    for (int r : {0, 1, 2, 3, 4, 14}) rows.push_back({g->Cell(0, r), g->Cell(1, r), g->Cell(2, r)});
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"No.", "Pitch", "Roll Dia."},
                                                           {"25", "0.250", "0.130"},
                                                           {"35", "0.375", "0.200"},
                                                           {"41", "0.500", "0.306"},
                                                           {"40", "0.500", "0.312"},
                                                           {"240", "3.000", "1.875"}}));
}

TEST(ChainTable, FirstOpeningOffersChain25AndEnterIsOk) {
    TestEnvironment env;
    TLookupform1 t;
    // The answer is registered before ShowModal, which returns only once the dialog has closed. No
    // button is clicked: Enter reaches OK because it is the default button.
    env.AnswerModal(&t, [](TForm& f) { PressEnter(&f); });
    EXPECT_EQ(t.ShowModal(), mrOk);
    EXPECT_EQ(t.StringGrid1->SelectionTop(), 1);
    EXPECT_EQ(t.StringGrid1->Cell(1, 1), "0.250");
}

// The selected row goes 1, 1, 2, 3, 3, 2: Up at the first chain stays there, and Left does not
// change the row. Equal top and bottom show that a single row is selected.
TEST(ChainTable, ArrowKeysSelectWholeChainRowsNeverTheTitles) {
    TestEnvironment env;
    TLookupform1 t;
    TStringGrid* g = t.StringGrid1;
    env.AnswerModal(&t, [g](TForm& f) {
        Focus(g);
        PressKey(g, VK_UP);
        EXPECT_EQ(g->SelectionTop(), 1);
        PressKey(g, VK_DOWN);
        PressKey(g, VK_DOWN);
        PressKey(g, VK_LEFT);  // into the chain numbers: still the row
        PressKey(g, VK_UP);
        EXPECT_EQ(g->SelectionTop(), 2);
        EXPECT_EQ(g->SelectionBottom(), 2);
        PressEnter(&f);
    });
    EXPECT_EQ(t.ShowModal(), mrOk);
    EXPECT_EQ(g->Row(), 2);
}

// The same dialog object is opened twice, and its grid carries the selection over from one opening
// to the next.
TEST(ChainTable, ReopensOnTheRowChosenLastAndCancelSaysSo) {
    TestEnvironment env;
    TLookupform1 t;
    TStringGrid* g = t.StringGrid1;
    env.AnswerModal(&t, [&t, g](TForm&) {
        g->ClickCell(2, 9);  // chain 120
        Click(t.PlovikButton1);
    });
    EXPECT_EQ(t.ShowModal(), mrOk);
    // Zero is the title row, which is never selected, so the later check for 9 also fails if the
    // second answer did not run.
    int atOpening = 0;
    env.AnswerModal(&t, [&](TForm&) {
        // Read before the click, so that it shows the row as the dialog opened.
        atOpening = g->SelectionTop();
        Click(t.BitBtn1);
    });
    EXPECT_EQ(t.ShowModal(), mrCancel);
    EXPECT_EQ(atOpening, 9);
    EXPECT_EQ(g->Cell(0, g->SelectionTop()), "120");
}

TEST(ChainTable, SilverFixedCells) {
    TestEnvironment env;
    TLookupform1 t;
    t.StringGrid1->SetRow(7);
    t.Show();
    EXPECT_EQ(PixelAt(t.StringGrid1, 60, 5), clSilver);    // title row
    EXPECT_EQ(PixelAt(t.StringGrid1, 5, 100), clSilver);   // chain numbers
    EXPECT_EQ(PixelAt(t.StringGrid1, 100, 100), clWhite);  // a plain cell
    t.Hide();
}

}  // namespace
