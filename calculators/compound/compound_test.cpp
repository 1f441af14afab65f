// Compound angles: both pages' solves, the full-or-empty angle buttons,
// the error paths and printing.
#include <gtest/gtest.h>

#include "calculators/compound/compound.h"
#include "platform/testing.h"

using namespace testing_platform;

namespace {

// The degree sign as its two UTF-8 bytes. It is a string of its own because a hex escape takes in
// every hex digit that follows it: the 0 of 0'0" written straight after \xB0 would be read as part
// of the escape.
const std::string kDeg = "\xC2\xB0";

struct CompoundWindow : ::testing::Test {
    // Declared before the window: members are built in order and destroyed in reverse, so the
    // environment is there for the window's whole life.
    TestEnvironment env;
    TCompound w;
    // Types the givens into an emptied page and leaves the last one.
    void Solve(std::initializer_list<std::pair<TEdit*, std::string>> givens) {
        // Emptied by code: a click on Clear would leave the focused box first.
        for (TEdit* e : {w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6, w.Edit7}) e->SetText("");
        // The solve comes on leaving a box while exactly two on the page are filled, so the last
        // given needs the Tab below to take effect.
        for (const auto& [e, text] : givens) Enter(e, text);
        PressTab(&w);
    }
    std::vector<std::string> One() { return {w.Edit1->Text(), w.Edit2->Text(), w.Edit3->Text(), w.Edit4->Text()}; }
    std::vector<std::string> Two() { return {w.Edit5->Text(), w.Edit6->Text(), w.Edit7->Text()}; }
};

TEST_F(CompoundWindow, TypeOneSolvesAnyTwoOfTheFourAngles) {
    // The expected angles fit tan A4 = tan A1 / tan A2 and tan A3 = tan A1 * cos A4. Here 1 / 1
    // gives A4 = 45, and 1 * cos 45 = 0.7071 gives A3 = 35.264.
    Solve({{w.Edit1, "45"}, {w.Edit2, "45"}});
    EXPECT_EQ(One(), (std::vector<std::string>{"45.000000000", "45.000000000", "35.264389683", "45.000000000"}));
    EXPECT_EQ(Focused(&w), w.Button2);

    // By the same relations 0.57735 / 1.73205 = 1/3 gives A4 = 18.435. The solved pair is then
    // typed back as the only givens and has to lead to 30 and 60 again.
    Solve({{w.Edit1, "30"}, {w.Edit2, "60"}});
    const auto full = One();
    EXPECT_EQ(full[2], "28.710514804");
    EXPECT_EQ(full[3], "18.434948823");
    Solve({{w.Edit3, full[2]}, {w.Edit4, full[3]}});
    EXPECT_EQ(w.Edit1->Text(), "30.000000000");
    EXPECT_EQ(w.Edit2->Text(), "60.000000000");

    // The remaining pairs come back to the same block.
    const std::pair<TEdit*, TEdit*> pairs[] = {{w.Edit1, w.Edit3}, {w.Edit2, w.Edit3}, {w.Edit1, w.Edit4}, {w.Edit2, w.Edit4}};
    const std::vector<std::string> want{"30.000000000", "60.000000000", "28.710514804", "18.434948823"};
    const std::vector<TEdit*> boxes{w.Edit1, w.Edit2, w.Edit3, w.Edit4};
    for (const auto& [a, b] : pairs) {
        // Looks up a box's place in boxes and takes the text at that place in want, so both lists
        // must keep the order A1 to A4.
        auto text = [&](TEdit* e) { return want[std::find(boxes.begin(), boxes.end(), e) - boxes.begin()]; };
        Solve({{a, text(a)}, {b, text(b)}});
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(std::stod(One()[i]), std::stod(want[i]), 1e-8) << i;  // the givens carry 9 decimals
    }
}

TEST_F(CompoundWindow, TypeTwoSolvesAnyTwoOfTheThree) {
    w.TabControl1->ClickTab(1);
    // The values fit tan X = sin F * tan S: 0.5 * 1 = 0.5 gives X = 26.565. Two() lists X, S, F,
    // so the solved angle comes first.
    Solve({{w.Edit7, "30"}, {w.Edit6, "45"}});
    EXPECT_EQ(Two(), (std::vector<std::string>{"26.565051177", "45.000000000", "30.000000000"}));
    EXPECT_EQ(Focused(&w), w.Button5);
    Solve({{w.Edit6, "45"}, {w.Edit5, "26.565051177"}});
    EXPECT_EQ(w.Edit7->Text(), "30.000000000");
    Solve({{w.Edit7, "30"}, {w.Edit5, "26.565051177"}});
    EXPECT_EQ(w.Edit6->Text(), "45.000000000");
    // The result is rounded to the 6-byte real in degrees before it is written.
    Solve({{w.Edit7, "14"}, {w.Edit6, "17"}});
    EXPECT_EQ(w.Edit5->Text(), "4.230062323");
}

TEST_F(CompoundWindow, ResultsFollowTheAngleButtonAndDMSInputIsNormalisedFirst) {
    Click(w.Button3);  // empty page: only the caption flips
    EXPECT_EQ(w.Button3->Caption(), "D.M.S.");
    EXPECT_EQ(Focused(&w), w.Edit1);
    // One given in D.M.S. and one in decimal degrees may be mixed. The result 35.264389683 becomes
    // 35 degrees, 0.264389683 * 60 = 15.8634 minutes, and 0.8634 * 60 = 51.80 seconds.
    Solve({{w.Edit1, "45 0'0\""}, {w.Edit2, "45"}});
    EXPECT_EQ(w.Edit1->Text(), "45" + kDeg + "0'0\"");
    EXPECT_EQ(w.Edit3->Text(), "35" + kDeg + "15'51.8029\"");
    Click(w.Button3);  // a full page converts
    EXPECT_EQ(w.Button3->Caption(), "D.D.");
    EXPECT_EQ(w.Edit1->Text(), "45.0000000000");
}

TEST_F(CompoundWindow, AngleButtonOnAPartlyFilledPageDoesNothing) {
    // Two of four boxes is neither the empty page, where the caption flips alone, nor the full
    // one, where the texts convert too; here even the caption stays.
    Type(w.Edit1, "45");
    Type(w.Edit2, "45");
    Click(w.Button3);
    EXPECT_EQ(w.Button3->Caption(), "D.D.");
    EXPECT_EQ(One(), (std::vector<std::string>{"45", "45", "", ""}));
    Type(w.Edit3, "30");
    Focus(w.Edit3);
    PressTab(&w);  // three filled: no solve
    EXPECT_EQ(w.Edit4->Text(), "");
}

TEST_F(CompoundWindow, ArithmeticFaultsShowTheErrorBox) {
    struct Case {
        // A pointer to a member of TCompound, so that the table names boxes without a window;
        // w.*c.a picks the box out of the fixture's window.
        TEdit* TCompound::*a;
        const char* ta;
        TEdit* TCompound::*b;
        const char* tb;
        const char* message;
    };
    // A3 cannot exceed A1, since cos A4 = tan A3 / tan A1: 40 against 30 would need a cosine of
    // 1.45. With both at 30 the cosine is 1, A4 is 0, and A2 would need a division by tan 0.
    const Case cases[] = {
        {&TCompound::Edit1, "0", &TCompound::Edit2, "45", "Floating point division by zero."},
        {&TCompound::Edit1, "30", &TCompound::Edit3, "40", "Invalid floating point operation."},
        {&TCompound::Edit1, "30", &TCompound::Edit3, "30", "Floating point division by zero."},
    };
    for (const Case& c : cases) {
        // The fixture keeps one environment for the whole table, so an earlier row's message would
        // otherwise be counted again.
        env.messages.clear();
        Solve({{w.*c.a, c.ta}, {w.*c.b, c.tb}});
        ASSERT_EQ(env.MessageTexts(), (std::vector<std::string>{c.message})) << c.ta << " " << c.tb;
        EXPECT_EQ(w.Edit4->Text(), "");
    }
    w.TabControl1->ClickTab(1);
    // Pairs of S and X. With S = 0 the quotient sin F = tan X / tan S has no divisor; with S = 20
    // and X = 45 it would be 1 / 0.364 = 2.75, which is no sine.
    const std::pair<const char*, const char*> two[] = {{"0", "20"}, {"45", "0"}, {"20", "45"}};
    const char* messages[] = {"Floating point division by zero.", "Floating point division by zero.",
                              "Invalid floating point operation."};
    for (int i = 0; i < 3; ++i) {
        env.messages.clear();
        Solve({{w.Edit6, two[i].first}, {w.Edit5, two[i].second}});
        EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{messages[i]})) << i;
    }
}

TEST_F(CompoundWindow, BothPrintButtonsPrintTheWholeWindowProportionally) {
    // Printing needs no solved page: both pages are still empty here, and the size is that of the
    // window, whichever page shows.
    Click(w.Button4);
    w.TabControl1->ClickTab(1);
    Click(w.Button1);
    ASSERT_EQ(env.printed.size(), 2u);
    for (const auto& p : env.printed) {
        EXPECT_EQ(p.scaling, PrintScaling::Proportional);
        EXPECT_EQ(p.width, 535);
        EXPECT_EQ(p.height, 445);
    }
}

TEST_F(CompoundWindow, EnterStepsThroughThePageInItsOwnOrder) {
    Focus(w.Edit1);
    // Enter does not follow the numbering: from A1 it goes to A4, A2 and A3, and the fourth press
    // comes round to A1.
    const std::vector<TWinControl*> seen = FocusAfterEachEnter(&w, 4);
    EXPECT_EQ(seen, (std::vector<TWinControl*>{w.Edit4, w.Edit2, w.Edit3, w.Edit1}));
    w.TabControl1->ClickTab(1);
    Focus(w.Edit7);
    PressEnter(&w);
    EXPECT_EQ(Focused(&w), w.Edit6);
    PressEnter(&w);
    EXPECT_EQ(Focused(&w), w.Edit5);
}

}  // namespace
