// Material calculator: the cut list against the stock bars, the weights by
// shape and material, the units toggle and the options.
#include <gtest/gtest.h>

#include "calculators/material/materialcalc.h"
#include "platform/testing.h"
#include "settings/dialogs.h"
#include "settings/settings.h"

using namespace testing_platform;

namespace {

// Each test gets its own fixture, so no text or kept number passes from one test to the next. The
// settings are global, though, and SetUp writes them again each time, which lets a test change a
// bar length without restoring it. env stands before the window, so it is built first and
// destroyed last.
struct MaterialWindow : ::testing::Test {
    TestEnvironment env;
    TMaterialCalc w;
    void SetUp() override {
        // The kerf is 0.04 in inches and 1.0 in millimetres; the bars are 10, 12 and 20 feet, or
        // 3, 4 and 6 metres. The expected texts below all rest on these values.
        Settings = TSettings{4, 0.04L, 1.0L, {10, 12, 20}, {3, 4, 6}, 0};
        Open();
    }
    // Showing the window makes it take up the settings and the unit. Tests that set the units
    // caption directly call this afterwards, because setting a caption converts nothing.
    void Open() {
        w.Show();
        w.Hide();
    }
    // Typed while the pieces box has the focus, so only leaving it solves.
    void CutList(const std::string& length, const std::string& allowance, const std::string& pieces) {
        Focus(w.Edit4);
        w.Edit1->SetText(length);
        w.Edit2->SetText(allowance);
        Type(w.Edit4, pieces);
        PressTab(&w);
    }
    // Bars needed, pieces per bar and waste for one stock length; i runs from 0 to 2 and is not
    // checked.
    std::vector<std::string> Row(int i) {
        TEdit* bars[3] = {w.Edit5, w.Edit6, w.Edit7};
        TEdit* pieces[3] = {w.Edit16, w.Edit17, w.Edit18};
        TEdit* waste[3] = {w.Edit19, w.Edit20, w.Edit21};
        return {bars[i]->Text(), pieces[i]->Text(), waste[i]->Text()};
    }
    // The first dimension is entered last, so the other boxes are already filled when Tab leaves
    // it and the weight is solved.
    void Weight(int shape, int material, const std::string& first, const std::string& second, const std::string& length) {
        w.ComboBox1->SelectItemAsUser(shape);
        // A negative material leaves the current choice alone, and with it a density typed by the
        // test.
        if (material >= 0) w.ComboBox2->SelectItemAsUser(material);
        w.Edit11->SetText(second);
        w.Edit12->SetText(length);
        Enter(w.Edit10, first);
        PressTab(&w);
    }
};

// One piece takes 10 + 0.125 + 0.040 = 10.165 in, so twelve take 121.98 in, or 10.165 ft. A 120 in
// bar holds 11 whole pieces, hence two bars. Waste is in feet over all the bars bought: 2 * 10 -
// 10.165 = 9.835.
TEST_F(MaterialWindow, CutListInInchesAgainstTheDefaultBars) {
    EXPECT_EQ(w.Edit3->Text(), "0.040");
    EXPECT_EQ(w.Label6->Caption(), "10 Ft.");
    CutList("10", "0.125", "12");
    EXPECT_EQ(w.Edit12->Text(), "10.1650");
    EXPECT_EQ(w.Edit8->Text(), "121.98");
    EXPECT_EQ(w.Edit9->Text(), "10.165");
    EXPECT_EQ(Row(0), (std::vector<std::string>{"2", "11", "9.835"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "14", "1.835"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"1", "23", "9.835"}));
    EXPECT_EQ(w.Label22->Caption(), "12");
    EXPECT_EQ(Focused(&w), w.ComboBox1);
}

// One piece takes 250 + 3 + 1 = 254 mm and twelve take 3.048 m. The box shows 3.05, but the waste
// comes from the unrounded figure: 2 * 3 - 3.048 = 2.952.
TEST_F(MaterialWindow, CutListInMillimetres) {
    w.Button3->SetCaption("mm");
    Open();
    EXPECT_EQ(w.Edit3->Text(), "1.000");
    EXPECT_EQ(w.Label6->Caption(), "3 M.");
    CutList("250", "3", "12");
    EXPECT_EQ(w.Edit12->Text(), "254.0000");
    EXPECT_EQ(w.Edit8->Text(), "3048.00");
    EXPECT_EQ(w.Edit9->Text(), "3.05");
    EXPECT_EQ(Row(0), (std::vector<std::string>{"2", "11", "2.952"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "15", "0.952"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"1", "23", "2.952"}));
}

// A cut length that goes into a bar a whole number of times gives that many
// pieces and no waste, though the 6-byte real holds it a little long.
TEST_F(MaterialWindow, ExactFitsFillTheBarToTheLastPiece) {
    using Texts = std::vector<std::string>;
    // Everything is held as the text typed or shown, so the number of decimals is checked too.
    struct Case {
        const char* unit;
        const char *length, *allowance, *pieces;
        const char *cut, *stock, *stockBars;
        Texts rows[3];  // bars needed, pieces per bar, waste
    };
    // In the second case 28.76 + 0.04 = 28.8 in, and 144 / 28.8 is exactly 5. Were the quotient to
    // fall just under 5, the row would show 4 pieces and 3 bars instead of 5 and 2.
    const Case cases[] = {
        {"Inch", "1.16", "0", "100", "1.2000", "120.00", "10.000",
         {{"1", "100", "0.000"}, {"1", "120", "2.000"}, {"1", "200", "10.000"}}},
        // Only the 12 Ft. bar is an exact fit.
        {"Inch", "28.76", "0", "10", "28.8000", "288.00", "24.000",
         {{"3", "4", "6.000"}, {"2", "5", "0.000"}, {"2", "8", "16.000"}}},
        {"Inch", "4.5", "0.26", "50", "4.8000", "240.00", "20.000",
         {{"2", "25", "0.000"}, {"2", "30", "4.000"}, {"1", "50", "0.000"}}},
        {"mm", "3.8", "0", "625", "4.8000", "3000.00", "3.00",
         {{"1", "625", "0.000"}, {"1", "833", "1.000"}, {"1", "1250", "3.000"}}},
        {"mm", "5.4", "0", "1250", "6.4000", "8000.00", "8.00",
         {{"3", "468", "1.000"}, {"2", "625", "0.000"}, {"2", "937", "4.000"}}},
        {"mm", "1.2", "0.2", "2500", "2.4000", "6000.00", "6.00",
         {{"2", "1250", "0.000"}, {"2", "1666", "2.000"}, {"1", "2500", "0.000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.length + " + " + c.allowance + ", " + c.pieces);
        w.Button3->SetCaption(c.unit);
        Open();
        // Open leaves the window hidden; it is shown again for the typing and hidden at the end of
        // the pass, so that the next Open starts from a hidden window.
        w.Show();
        // Empties the boxes of the previous case but keeps the kerf that Open has just loaded for
        // the unit.
        Click(w.Button2);
        EnterEachThenTab(&w, {w.Edit1, w.Edit2, w.Edit4}, {c.length, c.allowance, c.pieces});
        EXPECT_EQ(TextsOf({w.Edit12, w.Edit8, w.Edit9}), (Texts{c.cut, c.stock, c.stockBars}));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Row(i), c.rows[i]) << "bar " << i + 1;
        w.Hide();
    }
    EXPECT_TRUE(env.messages.empty());
}

// Area is the whole surface, ends included. The round bar of diameter 2 and length 12 has a side
// of 75.398 and two ends of 3.142 each, together 81.681. For the tube, shape 4, the inside wall
// counts as well.
TEST_F(MaterialWindow, WeightsByShapeAndMaterial) {
    struct Case {
        int shape, material;
        const char *first, *second, *length, *volume, *area;
    };
    const Case cases[] = {
        {1, 1, "2", "", "12", "37.699112", "81.681409"},
        {3, 0, "1", "", "10", "8.660250", "36.373050"},
        {0, 0, "1", "2", "10", "20.000000", "64.000000"},
        {4, 0, "2", "1.5", "10", "13.744468", "112.704640"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        Weight(c.shape, c.material, c.first, c.second, c.length);
        EXPECT_EQ(w.Edit23->Text(), c.volume);
        EXPECT_EQ(w.Edit22->Text(), c.area);
        EXPECT_EQ(Focused(&w), w.Button2);
    }
    // 37.699112 * 0.2833 gives the weight of one piece. Setting the piece count by code solves
    // nothing; leaving the first dimension again does, and multiplies by 12.
    Weight(1, 1, "2", "", "12");
    EXPECT_EQ(w.Edit14->Text(), "10.680158");
    w.Edit4->SetText("12");
    Focus(w.Edit10);
    PressTab(&w);
    EXPECT_EQ(w.Edit15->Text(), "128.161900");
}

// The inch density 0.2833 times 27.68 is 7.841744 g per cubic centimetre. The volume is in cubic
// millimetres and the weight in kilograms: 589.04862 cubic centimetres * 7.841744 = 4619.169 g.
TEST_F(MaterialWindow, SteelInMillimetres) {
    w.Button3->SetCaption("mm");
    Open();
    w.ComboBox2->SelectItemAsUser(1);
    EXPECT_EQ(w.Edit13->Text(), "7.841744");
    Weight(1, -1, "50", "", "300");
    EXPECT_EQ(w.Edit23->Text(), "589048.620000");
    EXPECT_EQ(w.Edit14->Text(), "4.619169");
}

// With entry 0 chosen, each solve reads the density box afresh. With a table material the typed
// 0.9 is ignored and 0.2833 is used.
TEST_F(MaterialWindow, TypedDensityCountsOnlyWithoutATableMaterial) {
    w.ComboBox2->SelectItemAsUser(0);
    w.Edit13->SetText("0.5");
    Weight(0, -1, "1", "1", "1");
    EXPECT_EQ(w.Edit14->Text(), "0.500000");
    w.Edit13->SetText("0.25");
    Focus(w.Edit10);
    PressTab(&w);
    EXPECT_EQ(w.Edit14->Text(), "0.250000");
    w.ComboBox2->SelectItemAsUser(1);
    w.Edit13->SetText("0.9");
    Focus(w.Edit10);
    PressTab(&w);
    EXPECT_EQ(w.Edit14->Text(), "0.283300");
}

// The tube comes first, while the volume box is still empty, so the empty text cannot be hidden by
// an earlier result. Shape 2 needs one dimension only: 2 * 2 * 10 = 40.
TEST_F(MaterialWindow, ATubeNeedsItsInsideDiameter) {
    Weight(4, 1, "2", "", "10");
    EXPECT_EQ(w.Edit23->Text(), "");
    Weight(2, 1, "2", "", "10");
    EXPECT_EQ(w.Edit23->Text(), "40.000000");
}

// 0.3 * 27.68 = 8.304, and the second click divides it back. Choosing entry 0 drops the density,
// so the next toggle shows zero.
TEST_F(MaterialWindow, DensityWithNoMaterialFollowsTheUnits) {
    w.Edit13->SetText("0.3");
    Weight(0, -1, "1", "1", "1");
    Click(w.Button3);
    EXPECT_EQ(w.Edit13->Text(), "8.304000");
    Click(w.Button3);
    EXPECT_EQ(w.Edit13->Text(), "0.300000");
    w.ComboBox2->SelectItemAsUser(0);
    Click(w.Button3);
    EXPECT_EQ(w.Edit13->Text(), "0.000000");
}

TEST_F(MaterialWindow, ACutListFailingInsideTheUnitsToggleLeavesTheDensityInTheNewUnit) {
    w.Edit13->SetText("0.3");
    Weight(0, -1, "1", "1", "1");
    CutList("200", "0", "3");  // longer than every bar
    // The cut list above has already raised the same message; only the one from the toggle should
    // remain.
    env.messages.clear();
    // The toggle solves the cut list again: 5080 + 1 mm does not fit the 3000 mm bar, so the
    // division by zero pieces fails once more. Caption, lengths and density must be in the new
    // unit all the same.
    Click(w.Button3);
    EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{"Floating point division by zero."}));
    EXPECT_EQ(w.Button3->Caption(), "mm");
    EXPECT_EQ(w.Edit1->Text(), "5080.000");
    EXPECT_EQ(w.Edit13->Text(), "8.304000");
    EXPECT_EQ(w.Label18->Caption(), "g/Cu.cm.");
}

// 200.04 in does not fit the first bar of 120 in, which gives zero pieces per bar to divide by.
// The total, 3 * 200.04 = 600.12, is written before that point, while the rows keep their old
// texts.
TEST_F(MaterialWindow, APieceLongerThanEveryBarFailsWithoutHanging) {
    CutList("10", "0.125", "12");
    CutList("200", "0", "3");
    EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{"Floating point division by zero."}));
    EXPECT_EQ(w.Edit8->Text(), "600.12");
    EXPECT_EQ(Row(0), (std::vector<std::string>{"2", "11", "9.835"}));  // kept from before
    CutList("10", "0", "2.5");
    EXPECT_EQ(env.MessageTexts().back(), "'2.5' is not a valid integer value.");
}

// The density is compared as "0.3", not "0.300", because Clear must not even reformat it. The
// length box was filled by the cut list and is emptied.
TEST_F(MaterialWindow, ReopeningResetsTheShapeAndClearKeepsKerfAndDensity) {
    w.ComboBox1->SelectItemAsUser(1);
    EXPECT_EQ(w.Label11->Caption(), "Diameter");
    EXPECT_FALSE(w.Edit11->Enabled());
    Open();
    EXPECT_EQ(w.ComboBox1->Text(), "Other");
    EXPECT_EQ(w.Label11->Caption(), "Thickness");
    EXPECT_EQ(w.Label15->Caption(), "Width");
    EXPECT_TRUE(w.Edit11->Enabled());
    w.Edit13->SetText("0.3");
    CutList("10", "0.125", "12");
    Click(w.Button2);
    EXPECT_EQ(w.Edit3->Text(), "0.040");
    EXPECT_EQ(w.Edit13->Text(), "0.3");
    EXPECT_EQ(w.Edit12->Text(), "");
    EXPECT_EQ(Focused(&w), w.Edit1);
}

TEST_F(MaterialWindow, OptionsBringNewBarLengthsToTheLabelsAndRows) {
    TMatCalcOptDlg dialog;
    MatCalcOptDlg = &dialog;
    CutList("10", "0.125", "12");
    // The answer must be in place before the click, since the click runs the dialog to its end.
    env.AnswerModal(&dialog, [](TForm& d) {
        Settings.BarLengthFt[0] = 8;
        d.SetModalResult(mrOk);
    });
    Click(w.Button1);
    // The dialog lives on this test's stack, so the global pointer must not outlive it.
    MatCalcOptDlg = nullptr;
    EXPECT_EQ(w.Label6->Caption(), "8 Ft.");
    // The open cut list is solved again with the new length: 96 / 10.165 gives 9 pieces, two bars,
    // and 16 - 10.165 = 5.835 ft of waste.
    EXPECT_EQ(Row(0), (std::vector<std::string>{"2", "9", "5.835"}));
}

// The kerf box and the result boxes of the cut list are not stops. The twelfth Enter falls on the
// units button.
TEST_F(MaterialWindow, EnterStepsTheInputsThenTheWeightPartToTheUnitsButton) {
    Focus(w.Edit1);
    const std::vector<TWinControl*> seen = FocusAfterEachEnter(&w, 12);
    EXPECT_EQ(seen, (std::vector<TWinControl*>{w.Edit2, w.Edit4, w.ComboBox1, w.ComboBox2, w.Edit13, w.Edit10, w.Edit11,
                                              w.Edit12, w.Edit14, w.Edit15, w.Button3, w.Edit1}));
    // Enter on the units button pressed it: with only the kerf filled it focuses the first box.
    EXPECT_EQ(w.Button3->Caption(), "mm");
}

}  // namespace
