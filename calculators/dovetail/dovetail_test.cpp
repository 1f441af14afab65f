// The two dovetail windows: the three- and four-value cases, what they refuse,
// the units, printing and their modeless showing.
#include <gtest/gtest.h>

#include "calculators/dovetail/exdove.h"
#include "calculators/dovetail/indove.h"
#include "platform/testing.h"

using namespace testing_platform;

namespace {

using Boxes = std::map<int, std::string>;  // edit number -> text

struct DovetailWindows : ::testing::Test {
    TestEnvironment env;
    TFormExDove ex;
    TFormInDove in;

    // Numbers the boxes from 1 in the order W, M, N, A, H, D, which are the keys used in Boxes; n
    // has to be 1 to 6.
    static TEdit* Box(TDovetailForm& w, int n) {
        TEdit* all[] = {w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6};
        return all[n - 1];
    }
    // Fills the boxes by code and presses Calculate.
    static void Solve(TDovetailForm& w, const Boxes& given) {
        // A number missing from the map empties its box, so nothing of an earlier solve counts as
        // a given in the next one.
        for (int n = 1; n <= 6; ++n) Box(w, n)->SetText(given.count(n) ? given.at(n) : "");
        Click(w.Button2);
    }
    // An empty box makes std::stod throw, so a case that was not solved fails the test instead of
    // comparing as zero.
    static double Value(TDovetailForm& w, int n) { return std::stod(Box(w, n)->Text()); }
    static std::vector<std::string> Texts(TDovetailForm& w) {
        std::vector<std::string> out;
        for (int n = 1; n <= 6; ++n) out.push_back(Box(w, n)->Text());
        return out;
    }
};

TEST_F(DovetailWindows, ThreeValueCasesChooseThePinFromTheDepth) {
    // W = N + 2 * H / tan A = 1 + 1 / 1.73205 = 1.57735. The pin chosen for this depth is 0.375,
    // and over the pins M = N + D * (1 + cot(A / 2)) = 1 + 0.375 * 2.73205 = 2.02452.
    Solve(ex, {{3, "1"}, {4, "60"}, {5, "0.5"}});
    EXPECT_EQ(Texts(ex), (std::vector<std::string>{"1.5773503", "2.0245191", "1.0000000", "60.0000000", "0.5000000",
                                                   "0.3750000"}));
    EXPECT_EQ(Focused(&ex), ex.Button1);
    // In the slot the pins lie inside the wide width, so the same term is taken off W: 1.57735 -
    // 1.02452 = 0.55283.
    Solve(in, {{3, "1"}, {4, "60"}, {5, "0.5"}});
    EXPECT_EQ(in.Edit1->Text(), "1.5773503");
    EXPECT_EQ(in.Edit6->Text(), "0.3750000");
    EXPECT_EQ(in.Edit2->Text(), "0.5528312");
    Solve(ex, {{1, "2"}, {3, "1"}, {5, "0.5"}});
    EXPECT_EQ(ex.Edit4->Text(), "45.0000000");
    EXPECT_EQ(ex.Edit2->Text(), "2.2803301");
    // W, N, A and W, A, H give back the same part.
    Solve(ex, {{1, "1.5773503"}, {3, "1"}, {4, "60"}});
    EXPECT_NEAR(Value(ex, 5), 0.5, 1e-6);
    Solve(ex, {{1, "1.5773503"}, {4, "60"}, {5, "0.5"}});
    EXPECT_NEAR(Value(ex, 3), 1.0, 1e-6);
}

TEST_F(DovetailWindows, FourValueCasesOfEachWindow) {
    // The pin measurement alone settles the angle here: (M - N) / D - 1 = 2.41421 is the cotangent
    // of 22.5, half of 45 degrees. The depth then follows from W - N.
    Solve(ex, {{1, "2"}, {2, "2.2803301"}, {3, "1"}, {6, "0.375"}});
    EXPECT_NEAR(Value(ex, 4), 45, 1e-6);
    EXPECT_EQ(ex.Edit5->Text(), "0.5000000");
    Solve(ex, {{1, "1.5773503"}, {2, "2.0245191"}, {5, "0.5"}, {6, "0.375"}});
    EXPECT_NEAR(Value(ex, 4), 60, 5e-6);
    EXPECT_NEAR(Value(ex, 3), 1, 1e-6);
    Solve(in, {{2, "0.5528312"}, {3, "1"}, {5, "0.5"}, {6, "0.375"}});
    EXPECT_NEAR(Value(in, 4), 60, 5e-6);
    EXPECT_NEAR(Value(in, 1), 1.5773503, 1e-6);
    Solve(in, {{1, "1.5773503"}, {2, "0.5528312"}, {3, "1"}, {6, "0.375"}});
    EXPECT_NEAR(Value(in, 4), 60, 1e-5);
    Solve(in, {{1, "1.5773503"}, {2, "0.5528312"}, {5, "0.5"}, {6, "0.375"}});
    EXPECT_NEAR(Value(in, 4), 60, 1e-5);
    // The cases only one window has.
    Solve(ex, {{1, "1.5773503"}, {2, "2.0245191"}, {4, "60"}, {6, "0.375"}});
    EXPECT_NEAR(Value(ex, 5), 0.5, 1e-6);
    Solve(in, {{2, "0.5528312"}, {3, "1"}, {4, "60"}, {6, "0.375"}});
    EXPECT_NEAR(Value(in, 5), 0.5, 1e-6);
    // The depth-and-pin cases.
    for (TDovetailForm* w : {static_cast<TDovetailForm*>(&ex), static_cast<TDovetailForm*>(&in)}) {
        // W and N are tied by depth and angle only, W - N = 2 * H / tan A, so one expectation
        // serves both windows whatever their pins measure.
        Solve(*w, {{1, "1.5773503"}, {4, "60"}, {5, "0.5"}, {6, "0.375"}});
        EXPECT_NEAR(Value(*w, 3), 1, 1e-6);
        Solve(*w, {{3, "1"}, {4, "60"}, {5, "0.5"}, {6, "0.375"}});
        EXPECT_NEAR(Value(*w, 1), 1.5773503, 1e-6);
    }
    Solve(ex, {{2, "2.0245191"}, {4, "60"}, {5, "0.5"}, {6, "0.375"}});
    EXPECT_NEAR(Value(ex, 1), 1.5773503, 1e-6);
}

TEST_F(DovetailWindows, SetsThatAreNoCaseChangeNothingAndFocusClear) {
    // The last set is refused here yet solved by the internal window: over external pins M depends
    // on N, A and D alone, so these four say nothing of W or H.
    const Boxes refused[] = {{{1, "2"}, {3, "1"}, {6, "0.3"}},
                             {{1, "2"}, {3, "1"}, {4, "60"}, {6, "0.3"}},
                             {{2, "2"}, {3, "1"}, {4, "60"}, {6, "0.3"}}};
    for (const Boxes& b : refused) {
        Solve(ex, b);
        for (const auto& [n, text] : b) EXPECT_EQ(Box(ex, n)->Text(), text);
        EXPECT_EQ(Focused(&ex), ex.Button1);
    }
    // The mirror case: between internal pins M depends on W, A and D, which leaves N and H open.
    // The external window does solve this set of boxes.
    Solve(in, {{1, "2"}, {2, "1.5"}, {4, "60"}, {6, "0.3"}});
    EXPECT_EQ(in.Edit3->Text(), "");
    // Five filled: Calculate only moves to the angle box.
    Solve(ex, {{1, "1"}, {2, "1"}, {3, "1"}, {4, "1"}, {5, "1"}});
    EXPECT_EQ(Focused(&ex), ex.Edit4);
    EXPECT_EQ(ex.Edit6->Text(), "");
}

TEST_F(DovetailWindows, FaultsShowTheErrorBoxAndChangeNoBox) {
    struct Case {
        Boxes given;
        const char* message;
    };
    // The divisors that vanish are W - N in the first row, tan A in the second and M - N - D = 2 -
    // 1 - ... in effect 1.375 - 1 - 0.375 in the third. The last row shows that these windows take
    // the angle in decimal degrees only.
    const Case cases[] = {
        {{{1, "1"}, {3, "1"}, {5, "0.5"}}, "Floating point division by zero."},
        {{{3, "1"}, {4, "0"}, {5, "0.5"}}, "Floating point division by zero."},
        {{{1, "2"}, {2, "1.375"}, {3, "1"}, {6, "0.375"}}, "Floating point division by zero."},
        {{{3, "1"}, {4, "60 0'0\""}, {5, "0.5"}}, "'60 0'0\"' is not a valid floating point value."},
    };
    for (const Case& c : cases) {
        env.messages.clear();
        Solve(ex, c.given);
        EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{c.message}));
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(Box(ex, n)->Text(), c.given.count(n) ? c.given.at(n) : "");
    }
}

TEST_F(DovetailWindows, ExitSolvesWithFourBoxesAndCalculateWithThree) {
    Enter(ex.Edit3, "1");
    Enter(ex.Edit4, "60");
    Enter(ex.Edit5, "0.5");
    // Leaving a box with N, A and H filled solves nothing, although Calculate accepts just these
    // three. Only the pin diameter, as a fourth value, makes leaving a box solve.
    PressTab(&ex);
    EXPECT_EQ(ex.Edit1->Text(), "");
    PressTab(&ex);
    Enter(ex.Edit6, "0.375");
    PressTab(&ex);
    EXPECT_EQ(ex.Edit1->Text(), "1.5773503");
    Focus(ex.Edit4);
    const std::vector<TWinControl*> order = FocusAfterEachEnter(&ex, 6);
    EXPECT_EQ(order, (std::vector<TWinControl*>{ex.Edit1, ex.Edit5, ex.Edit6, ex.Edit3, ex.Edit2, ex.Button2}));
    // The two windows step differently: after the pin diameter the external one goes to N, the
    // internal one to M.
    Focus(in.Edit6);
    PressEnter(&in);
    EXPECT_EQ(Focused(&in), in.Edit2);
}

TEST_F(DovetailWindows, UnitsLeaveTheAngleAndAnEmptyWindowFocusesIt) {
    ex.Edit1->SetText("1");
    ex.Edit4->SetText("60");
    Click(ex.Button3);
    EXPECT_EQ(ex.Edit1->Text(), "25.4000000");
    // The angle is not even reformatted, whereas the width is rewritten with seven decimals.
    EXPECT_EQ(ex.Edit4->Text(), "60");
    EXPECT_EQ(ex.Button3->Caption(), "mm");
    Click(ex.Button1);
    EXPECT_EQ(Focused(&ex), ex.Edit4);
    Focus(ex.Edit1);
    Click(ex.Button3);
    EXPECT_EQ(ex.Button3->Caption(), "Inch");
    EXPECT_EQ(Focused(&ex), ex.Edit4);
}

TEST_F(DovetailWindows, PrintFitsThePage) {
    Click(ex.Button4);
    Click(in.Button4);
    ASSERT_EQ(env.printed.size(), 2u);
    EXPECT_EQ(env.printed[0].scaling, PrintScaling::Fit);
    EXPECT_EQ(env.printed[0].width, 517);
    EXPECT_EQ(env.printed[1].width, 561);
}

}  // namespace
