// The Trig window driven as a user would: typing, leaving boxes, clicking.
#include "calculators/trig/trig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/testing_faults.h"

using namespace testing_platform;

namespace {

// Types each given text into its box and leaves the box with Tab, one by one.
void LeaveEach(TFormTrig& f, const std::vector<TEdit*>& boxes, const std::vector<std::string>& given) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (given[i].empty()) continue;
        Enter(boxes[i], given[i]);
        PressTab(&f);
    }
}

struct Trig : ::testing::Test {
    TestEnvironment env;
    TFormTrig f;

    // Types into a box and leaves it with Tab, as a user fills a box.
    void Leave(TEdit* e, const std::string& text) {
        Enter(e, text);
        PressTab(&f);
    }
    void ClickTab(int i) { Application->Dispatch([&] { f.TabSet1->ClickTab(i); }); }
    std::vector<TEdit*> RightBoxes() { return {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5}; }
    std::vector<TEdit*> ObliqueBoxes() { return {f.Edit7, f.Edit8, f.Edit9, f.Edit10, f.Edit11, f.Edit12}; }
    static std::vector<std::string> Texts(const std::vector<TEdit*>& boxes) { return TextsOf(boxes); }
    // Fills the given boxes without leaving them, then leaves the last one.
    void FillThenLeaveLast(const std::vector<TEdit*>& boxes, const std::vector<std::string>& texts) {
        for (size_t i = 0; i + 1 < boxes.size(); ++i)
            if (!texts[i].empty()) Type(boxes[i], texts[i]);
        Leave(boxes.back(), texts.back());
    }
};

// ---------------------------------------------------------------- page "Right"

struct RightCase {
    const char* name;
    std::vector<std::string> given;     // a, b, c, A, B ("" = empty)
    std::vector<std::string> expected;  // all five after the solve
};

TEST_F(Trig, RightTriangleSolvesEveryPairOfGivens) {
    const std::string a345 = "36.8698976458", b345 = "53.1301023542";
    const RightCase cases[] = {
        {"a b", {"3", "4", "", "", ""}, {"3.0000000", "4.0000000", "5.0000000", a345, b345}},
        {"a c", {"3", "", "5", "", ""}, {"3.0000000", "4.0000000", "5.0000000", a345, b345}},
        {"b c", {"", "4", "5", "", ""}, {"3.0000000", "4.0000000", "5.0000000", a345, b345}},
        {"a A", {"3", "", "", a345, ""}, {"3.0000000", "4.0000000", "5.0000000", a345, b345}},
        {"b A", {"", "4", "", a345, ""}, {"3.0000000", "4.0000000", "5.0000000", a345, b345}},
        {"c A", {"", "", "10", "30", ""}, {"5.0000000", "8.6602540", "10.0000000", "30.0000000000", "60.0000000000"}},
        {"a B", {"5", "", "", "", "60"}, {"5.0000000", "8.6602540", "10.0000000", "30.0000000000", "60.0000000000"}},
        {"b B", {"", "1", "", "", "45"}, {"1.0000000", "1.0000000", "1.4142136", "45.0000000000", "45.0000000000"}},
        {"c B", {"", "", "10", "", "30"}, {"8.6602540", "5.0000000", "10.0000000", "60.0000000000", "30.0000000000"}},
        {"angle typed as D.M.S.", {"", "", "10", "30 0 0", ""},
         {"5.0000000", "8.6602540", "10.0000000", "30.0000000000", "60.0000000000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnvironment env;
        TFormTrig f;
        LeaveEach(f, {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5}, c.given);
        EXPECT_EQ(Texts({f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5}), c.expected);
        EXPECT_EQ(Focused(&f), f.Button1);
        EXPECT_TRUE(env.messages.empty());
        EXPECT_EQ(f.Edit6->Text(), "90.0000000");
    }
}

TEST_F(Trig, RightTriangleWritesAnglesAsDegreesMinutesSecondsWhenTheButtonSaysSo) {
    Click(f.Button3);
    EXPECT_EQ(f.Button3->Caption(), "D.M.S.");
    EXPECT_EQ(Focused(&f), f.Edit1);  // nothing filled yet
    Leave(f.Edit3, "10");
    Leave(f.Edit4, "30");
    EXPECT_EQ(f.Edit1->Text(), "5.0000000");
    EXPECT_EQ(f.Edit4->Text(), "30\u00b00'0\"");
    EXPECT_EQ(f.Edit5->Text(), "60\u00b00'0\"");
    // Back to decimal degrees.
    Click(f.Button3);
    EXPECT_EQ(f.Button3->Caption(), "D.D.");
    EXPECT_EQ(f.Edit4->Text(), "30.0000000000");
    EXPECT_EQ(f.Edit5->Text(), "60.0000000000");
}

TEST_F(Trig, RightTriangleSolvesOnlyWithExactlyTwoBoxes) {
    // Two angles fix no size: nothing changes and the focus moves on as Tab took it.
    Leave(f.Edit4, "30");
    Leave(f.Edit5, "60");
    EXPECT_EQ(Texts(RightBoxes()), (std::vector<std::string>{"", "", "", "30", "60"}));
    EXPECT_EQ(Focused(&f), f.Edit1);

    // A third box: still nothing.
    Leave(f.Edit1, "3");
    EXPECT_EQ(Texts(RightBoxes()), (std::vector<std::string>{"3", "", "", "30", "60"}));

    // After a solve every box is filled, so a changed value solves nothing.
    TFormTrig g;
    Leave(g.Edit1, "3");
    Leave(g.Edit2, "4");
    Enter(g.Edit1, "6");
    PressTab(&g);
    EXPECT_EQ(g.Edit1->Text(), "6");
    EXPECT_EQ(g.Edit3->Text(), "5.0000000");
}

TEST_F(Trig, RightTriangleFaultsShowTheErrorBoxAndLeaveTheBoxes) {
    struct Case {
        TEdit* TFormTrig::*first;
        const char* firstText;
        TEdit* TFormTrig::*second;
        const char* secondText;
        const char* message;
    };
    const Case cases[] = {
        {&TFormTrig::Edit1, "5", &TFormTrig::Edit3, "5", "Floating point division by zero."},
        {&TFormTrig::Edit1, "6", &TFormTrig::Edit3, "5", "Invalid floating point operation."},
        {&TFormTrig::Edit1, "0", &TFormTrig::Edit2, "4", "Floating point division by zero."},
        {&TFormTrig::Edit1, "3", &TFormTrig::Edit4, "0", "Floating point division by zero."},
        {&TFormTrig::Edit2, "4", &TFormTrig::Edit5, "0", "Floating point division by zero."},
        {&TFormTrig::Edit1, "3", &TFormTrig::Edit2, "x", "'x' is not a valid floating point value."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TestEnvironment env;
        TFormTrig f;
        Leave(f.*c.first, c.firstText);
        Enter(f.*c.second, c.secondText);
        PressTab(&f);
        ASSERT_EQ(env.MessageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(env.messages[0].title, "Tarnwick");
        EXPECT_EQ((f.*c.first)->Text(), c.firstText);
        EXPECT_EQ((f.*c.second)->Text(), c.secondText);
        EXPECT_NE(Focused(&f), f.Button1);
    }
}

TEST_F(Trig, RightClearKeepsTheLockedBoxOnly) {
    TRadioButton* locks[] = {f.RadioButton1, f.RadioButton2, f.RadioButton3, f.RadioButton4, f.RadioButton5};
    for (int locked = 0; locked < 5; ++locked) {
        SCOPED_TRACE(locked);
        Leave(f.Edit1, "3");
        Leave(f.Edit2, "4");
        Click(locks[locked]);
        Click(f.Button1);
        auto texts = Texts(RightBoxes());
        for (int i = 0; i < 5; ++i) EXPECT_EQ(texts[i].empty(), i != locked) << i;
        EXPECT_EQ(Focused(&f), f.Edit1);
        // Empty the kept box too, for the next round.
        DoubleClick(locks[locked]);
        EXPECT_FALSE(locks[locked]->Checked());
        Click(f.Button1);
        EXPECT_EQ(f.Boxes(), 0);
    }
    EXPECT_EQ(f.Edit6->Text(), "90.0000000");
}

TEST_F(Trig, DataLocksExcludeEachOtherOnAPageOnly) {
    ClickTab(1);
    Click(f.RadioButton9);
    ClickTab(0);
    Click(f.RadioButton1);
    Click(f.RadioButton3);
    EXPECT_FALSE(f.RadioButton1->Checked());
    EXPECT_TRUE(f.RadioButton3->Checked());
    EXPECT_TRUE(f.RadioButton9->Checked());
    // A double click unlocks the button clicked, not the others.
    DoubleClick(f.RadioButton3);
    EXPECT_FALSE(f.RadioButton3->Checked());
    EXPECT_TRUE(f.RadioButton9->Checked());
    // Hints on the right page only.
    EXPECT_EQ(f.RadioButton2->Hint(), "Data Lock - Double Click Off");
    EXPECT_TRUE(f.RadioButton2->ShowHint());
    EXPECT_EQ(f.RadioButton8->Hint(), "");
}

TEST_F(Trig, RightUnitsButtonConvertsTheSidesOnly) {
    // Empty: the caption flips and the focus goes to the first box.
    Focus(f.Edit3);
    Click(f.Button2);
    EXPECT_EQ(f.Button2->Caption(), "mm");
    EXPECT_EQ(Focused(&f), f.Edit1);
    Click(f.Button2);
    EXPECT_EQ(f.Button2->Caption(), "Inch");

    Leave(f.Edit1, "3");
    Leave(f.Edit2, "4");
    Click(f.Button2);
    EXPECT_EQ(Texts(RightBoxes()),
              (std::vector<std::string>{"76.2000000", "101.6000000", "127.0000000", "36.8698976458", "53.1301023542"}));
    EXPECT_EQ(Focused(&f), f.Button2);  // filled: the focus stays
    Click(f.Button2);
    EXPECT_EQ(Texts(RightBoxes()),
              (std::vector<std::string>{"3.0000000", "4.0000000", "5.0000000", "36.8698976458", "53.1301023542"}));

    // A caption the launcher failed to set does nothing.
    f.Button2->SetCaption("");
    Click(f.Button2);
    EXPECT_EQ(f.Edit1->Text(), "3.0000000");
    EXPECT_EQ(f.Button2->Caption(), "");
}

TEST_F(Trig, EnterStepsThroughTheBoxesOfEachPage) {
    Focus(f.Edit1);
    EXPECT_EQ(FocusAfterEachEnter(&f, 5), (std::vector<TWinControl*>{f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit1}));

    ClickTab(1);
    Focus(f.Edit7);
    EXPECT_EQ(FocusAfterEachEnter(&f, 6),
              (std::vector<TWinControl*>{f.Edit8, f.Edit9, f.Edit11, f.Edit10, f.Edit12, f.Edit7}));
}

TEST_F(Trig, PageChangeAndActivationFocusClearOnAFullPage) {
    Leave(f.Edit1, "3");
    Leave(f.Edit2, "4");
    ClickTab(1);
    EXPECT_EQ(f.Notebook1->PageIndex(), 1);
    EXPECT_EQ(ColorToRGB(PixelAt(f.PaintBox1, 275, 300)), clBlack);  // drawn on showing
    Leave(f.Edit7, "3");
    Leave(f.Edit8, "4");
    Leave(f.Edit9, "5");
    Focus(f.Edit7);

    ClickTab(0);
    EXPECT_EQ(f.Notebook1->PageIndex(), 0);
    EXPECT_EQ(Focused(&f), f.Button1);
    ClickTab(1);
    EXPECT_EQ(Focused(&f), f.Button4);

    // Each opening activates the window, on the page last shown.
    Focus(f.Edit9);
    TWinControl* focusedInside = nullptr;
    env.AnswerModal(&f, [&](TForm& w) {
        focusedInside = Focused(&w);
        w.SetModalResult(mrCancel);
    });
    f.ShowModal();
    EXPECT_EQ(focusedInside, f.Button4);
    EXPECT_EQ(f.TabSet1->TabIndex(), 1);
}

TEST_F(Trig, OnlyTheObliqueBoxesSelectTheirTextWhenTabbedInto) {
    Type(f.Edit2, "4");
    Focus(f.Edit1);
    PressTab(&f);
    EXPECT_EQ(Focused(&f), f.Edit2);
    EXPECT_EQ(f.Edit2->SelLength(), 0);
    ClickTab(1);
    Type(f.Edit8, "4");
    Focus(f.Edit7);
    PressTab(&f);
    EXPECT_EQ(Focused(&f), f.Edit8);
    EXPECT_EQ(f.Edit8->SelLength(), 1);
}

// ---------------------------------------------------------------- page "Oblique"

// The box places of each layout, as (Top, Left) of Edit7 to Edit12.
const std::vector<std::pair<int, int>> kPlaces[] = {
    {{148, 108}, {148, 322}, {288, 215}, {20, 215}, {302, 5}, {302, 425}},
    {{148, 82}, {148, 218}, {288, 295}, {20, 5}, {302, 165}, {302, 425}},
    {{218, 108}, {218, 322}, {288, 215}, {160, 215}, {302, 5}, {302, 425}},
    {{148, 215}, {148, 350}, {288, 135}, {20, 430}, {302, 5}, {302, 265}},
};

std::vector<std::pair<int, int>> Places(const TFormTrig& f) {
    std::vector<std::pair<int, int>> p;
    for (TEdit* e : {f.Edit7, f.Edit8, f.Edit9, f.Edit10, f.Edit11, f.Edit12}) p.push_back({e->Top(), e->Left()});
    return p;
}

// The layout whose places the boxes hold, 0 for none.
int LayoutOf(const TFormTrig& f) {
    for (int i = 0; i < 4; ++i)
        if (Places(f) == kPlaces[i]) return i + 1;
    return 0;
}

// The one message shown is the platform's error dialog: "Error", one "&OK", no help topic.
void ExpectErrorDialog(const TestEnvironment& env, const std::string& text) {
    ASSERT_EQ(env.messages.size(), 1u);
    const MessageRequest& m = env.messages[0];
    EXPECT_EQ(m.title, "Error");
    EXPECT_EQ(m.text, text);
    EXPECT_EQ(m.icon, TMsgBoxIcon::Stop);
    EXPECT_EQ(m.buttonCaptions, std::vector<std::string>{"&OK"});
    EXPECT_EQ(m.helpContext, 0);
}

std::vector<TEdit*> ObliqueBoxesOf(TFormTrig& f) { return {f.Edit7, f.Edit8, f.Edit9, f.Edit10, f.Edit11, f.Edit12}; }

struct TrigOblique : Trig {
    void SetUp() override { ClickTab(1); }
};

// The triangle with sides 5 (P1P2), 6 (P2P3) and 7 (P3P1).
const std::vector<std::string> kSides567 = {"5.0000000", "6.0000000", "7.0000000"};
const std::string kAt2 = "78.4630409672", kAt1 = "57.1216504356", kAt3 = "44.4153085972";

TEST_F(TrigOblique, EveryCaseSolvesTheSameTriangle) {
    // Givens as the mask bits of Edit7 to Edit12; angles typed with more digits
    // than the boxes show, so that no given's rounding reaches the results.
    const std::vector<std::string> full = {"5", "6", "7", "78.46304096718451", "57.12165043562252", "44.41530859719297"};
    const std::vector<std::string> expected = {"5.0000000", "6.0000000", "7.0000000", kAt2, kAt1, kAt3};
    for (int mask : {7, 11, 21, 38, 13, 14, 19, 22, 35, 37, 25, 26, 28, 41, 42, 44, 49, 50, 52}) {
        SCOPED_TRACE(mask);
        TestEnvironment env;
        TFormTrig f;
        Application->Dispatch([&] { f.TabSet1->ClickTab(1); });
        TEdit* boxes[] = {f.Edit7, f.Edit8, f.Edit9, f.Edit10, f.Edit11, f.Edit12};
        for (int i = 0; i < 6; ++i) {
            if (!(mask & (1 << i))) continue;
            Enter(boxes[i], full[i]);
            PressTab(&f);
        }
        EXPECT_EQ(Texts({f.Edit7, f.Edit8, f.Edit9, f.Edit10, f.Edit11, f.Edit12}), expected);
        EXPECT_EQ(Focused(&f), f.Button4);
        EXPECT_TRUE(env.messages.empty());
    }
}

TEST_F(TrigOblique, ResultsOfTheListedTriangles) {
    struct Case {
        const char* name;
        std::vector<std::string> given;  // Edit7 to Edit12
        std::vector<std::string> expected;
        int layout;
    };
    const Case cases[] = {
        // Three sides, each branch of the side comparison.
        {"3 4 5", {"3", "4", "5", "", "", ""},
         {"3.0000000", "4.0000000", "5.0000000", "90.0000000000", "53.1301023542", "36.8698976458"}, 1},
        {"6 5 7", {"6", "5", "7", "", "", ""}, {"6.0000000", "5.0000000", "7.0000000", kAt2, kAt3, kAt1}, 1},
        {"7 5 6", {"7", "5", "6", "", "", ""}, {"7.0000000", "5.0000000", "6.0000000", kAt1, kAt3, kAt2}, 1},
        {"5 7 6", {"5", "7", "6", "", "", ""}, {"5.0000000", "7.0000000", "6.0000000", kAt1, kAt2, kAt3}, 1},
        // Two sides and the angle between them.
        {"1 1 120", {"1", "1", "", "120", "", ""},
         {"1.0000000", "1.0000000", "1.7320508", "120.0000000000", "30.0000000000", "30.0000000000"}, 3},
        // The far side past the corner: the angle at P3 is obtuse.
        {"3 1 30", {"3", "1", "", "30", "", ""},
         {"3.0000000", "1.0000000", "2.1917681", "30.0000000000", "13.1867854320", "136.8132145680"}, 4},
        {"3 30 1", {"3", "", "1", "", "30", ""},
         {"3.0000000", "2.1917681", "1.0000000", "13.1867854320", "30.0000000000", "136.8132145680"}, 4},
        {"3 1 at P3", {"", "3", "1", "", "", "30"},
         {"2.1917681", "3.0000000", "1.0000000", "13.1867854320", "136.8132145680", "30.0000000000"}, 2},
        // Two sides and an angle opposite one: the acute solution.
        {"two triangles", {"2", "", "1.5", "40", "", ""},
         {"2.0000000", "2.3049384", "1.5000000", "40.0000000000", "81.0130304652", "58.9869695348"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnvironment env;
        TFormTrig f;
        Application->Dispatch([&] { f.TabSet1->ClickTab(1); });
        LeaveEach(f, {f.Edit7, f.Edit8, f.Edit9, f.Edit10, f.Edit11, f.Edit12}, c.given);
        EXPECT_EQ(Texts({f.Edit7, f.Edit8, f.Edit9, f.Edit10, f.Edit11, f.Edit12}), c.expected);
        EXPECT_TRUE(env.messages.empty());
        EXPECT_EQ(LayoutOf(f), c.layout);
    }
}

TEST_F(TrigOblique, TwoSidesAndAnOppositeAngleThatMakeNoTriangleAreRefused) {
    struct Case {
        int mask;
        std::vector<std::string> given;  // Edit7 to Edit12
    };
    // The side opposite the given angle is too short to reach the other side.
    const Case impossible[] = {
        {13, {"1", "", "0.5", "60", "", ""}},  {14, {"", "1", "0.5", "60", "", ""}},
        {19, {"1", "0.5", "", "", "60", ""}},  {22, {"", "0.5", "1", "", "60", ""}},
        {35, {"0.5", "1", "", "", "", "60"}},  {37, {"0.5", "", "1", "", "", "60"}},
        {13, {"2", "", "0.99999999999999", "30", "", ""}},  // short by one part in 1e14
    };
    for (const auto& c : impossible) {
        SCOPED_TRACE(c.mask);
        TestEnvironment env;
        TFormTrig f, untouched;
        Application->Dispatch([&] { f.TabSet1->ClickTab(1); });
        Application->Dispatch([&] { untouched.TabSet1->ClickTab(1); });
        LeaveEach(f, ObliqueBoxesOf(f), c.given);
        ExpectErrorDialog(env, "No triangle has these sides and angle");
        EXPECT_EQ(Texts(ObliqueBoxesOf(f)), c.given);
        // The focus stays where Tab took it from the last box filled.
        size_t last = c.given.size() - 1;
        while (c.given[last].empty()) --last;
        Focus(ObliqueBoxesOf(untouched)[last]);
        PressTab(&untouched);
        ASSERT_NE(Focused(&f), nullptr);
        EXPECT_EQ(Focused(&f)->Name(), Focused(&untouched)->Name());
    }

    // A ratio of 1 is the right triangle, and solves, also where the
    // arithmetic rounds it a unit above 1 (sin 45 over a typed sin 45).
    const std::string r = "1.7320508", d30 = "30.0000000000", d60 = "60.0000000000", d90 = "90.0000000000";
    const std::string one = "1.0000000", two = "2.0000000";
    const std::pair<Case, std::vector<std::string>> right[] = {
        {{13, {"2", "", "1", "30", "", ""}}, {two, r, one, d30, d60, d90}},
        {{14, {"", "2", "1", "30", "", ""}}, {r, two, one, d30, d90, d60}},
        {{19, {"2", "1", "", "", "30", ""}}, {two, one, r, d60, d30, d90}},
        {{22, {"", "1", "2", "", "30", ""}}, {r, one, two, d90, d30, d60}},
        {{35, {"1", "2", "", "", "", "30"}}, {one, two, r, d60, d90, d30}},
        {{37, {"1", "", "2", "", "", "30"}}, {one, r, two, d90, d60, d30}},
        {{13, {"1", "", "0.7071067811865475244", "45", "", ""}},
         {one, "0.7071068", "0.7071068", "45.0000000000", "45.0000000000", d90}},
    };
    for (const auto& [c, expected] : right) {
        SCOPED_TRACE(c.mask);
        TestEnvironment env;
        TFormTrig f;
        Application->Dispatch([&] { f.TabSet1->ClickTab(1); });
        LeaveEach(f, ObliqueBoxesOf(f), c.given);
        EXPECT_TRUE(env.messages.empty());
        EXPECT_EQ(Texts(ObliqueBoxesOf(f)), expected);
        EXPECT_EQ(Focused(&f), f.Button4);
    }
}

TEST_F(TrigOblique, ThreeAnglesSolveNothing) {
    Leave(f.Edit10, "60");
    Leave(f.Edit11, "60");
    Leave(f.Edit12, "60");
    EXPECT_EQ(Texts(ObliqueBoxes()), (std::vector<std::string>{"", "", "", "60", "60", "60"}));
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(TrigOblique, FaultsShowTheErrorBox) {
    const FaultCase cases[] = {
        {"no triangle from these sides", {"1", "2", "5", "", "", ""}, {"1", "2", "5", "", "", ""},
         "Invalid floating point operation."},
        {"a zero side divides", {"1", "", "0", "30", "", ""}, {"1", "", "0", "30", "", ""},
         "Floating point division by zero."},
        {"Draw reads it", {"", "", "", "abc", "", ""}, {"", "", "", "abc", "", ""},
         "'abc' is not a valid floating point value."},
    };
    const auto fill = [](TFormTrig& f, const std::vector<std::string>& given) {
        Application->Dispatch([&] { f.TabSet1->ClickTab(1); });
        LeaveEach(f, {f.Edit7, f.Edit8, f.Edit9, f.Edit10, f.Edit11, f.Edit12}, given);
    };
    const auto texts = [](TFormTrig& f) { return Texts({f.Edit7, f.Edit8, f.Edit9, f.Edit10, f.Edit11, f.Edit12}); };
    ExpectEachFault(cases, fill, texts, &TFormTrig::Button4);
}

TEST_F(TrigOblique, AngleSumOver180IsRefusedWithTheErrorDialog) {
    TWinControl* focusWhileShown = nullptr;
    env.onMessage = [&](const MessageRequest&) { focusWhileShown = Focused(&f); };
    Leave(f.Edit10, "100");
    EXPECT_TRUE(env.messages.empty());
    Enter(f.Edit11, "90");
    PressTab(&f);
    ExpectErrorDialog(env, "Sum of Angles greater than 180");
    EXPECT_NE(focusWhileShown, f.Button4);  // the focus moves after the dialog
    EXPECT_EQ(Focused(&f), f.Button4);

    // Leaving the other box repeats the test; a third box solves nothing.
    Focus(f.Edit10);
    PressTab(&f);
    EXPECT_EQ(env.messages.size(), 2u);
    Leave(f.Edit7, "1");
    EXPECT_EQ(env.messages.size(), 3u);
    EXPECT_EQ(f.Edit8->Text(), "");

    // Exactly 180 passes; so does a sum over it by less than the six-byte real keeps.
    env.messages.clear();
    for (auto texts : {std::vector<std::string>{"90", "90", ""}, {"60", "60", "60.00000000005"}}) {
        TFormTrig g;
        Application->Dispatch([&] { g.TabSet1->ClickTab(1); });
        Type(g.Edit10, texts[0]);
        Type(g.Edit11, texts[1]);
        Type(g.Edit12, texts[2]);
        Focus(g.Edit11);
        PressTab(&g);
    }
    EXPECT_TRUE(env.messages.empty());
    // An angle in D.M.S. form counts by its value: 90 + 90 deg 0' 36" is over.
    TFormTrig h;
    Application->Dispatch([&] { h.TabSet1->ClickTab(1); });
    Type(h.Edit10, "90");
    Enter(h.Edit11, "90 0 36");
    PressTab(&h);
    EXPECT_EQ(env.messages.size(), 1u);
}

TEST_F(TrigOblique, DrawChoosesTheLayoutAndPlacesTheBoxes) {
    struct Case {
        const char* name;
        const char *at2, *at1, *at3;  // Edit10, Edit11, Edit12
        int layout;
    };
    const Case cases[] = {
        {"no angles", "", "", "", 1},
        {"obtuse at P1", "", "100", "", 2},
        {"obtuse at P2", "120", "", "", 3},
        {"obtuse at P3", "", "", "91", 4},
        {"exactly 90 is not obtuse", "90", "45", "", 1},
        {"first test that holds", "100", "", "95", 3},
        {"D.M.S. counts by its value", "", "90 0 1", "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.messages.clear();
        Type(f.Edit10, c.at2);
        Type(f.Edit11, c.at1);
        Type(f.Edit12, c.at3);
        Focus(f.Edit12);
        PressTab(&f);  // leaving an angle box draws
        EXPECT_EQ(Places(f), kPlaces[c.layout - 1]);
        for (int i = 0; i < 6; ++i) {
            TRadioButton* lock = std::vector<TRadioButton*>{f.RadioButton7,  f.RadioButton8,  f.RadioButton9,
                                                            f.RadioButton10, f.RadioButton11, f.RadioButton12}[i];
            EXPECT_EQ(lock->Top(), ObliqueBoxes()[i]->Top() + 28);
            EXPECT_EQ(lock->Left(), ObliqueBoxes()[i]->Left());
        }
        // The outline: P1 to P3 is the base of every layout.
        const auto* p = TriangleLayouts[c.layout - 1];
        EXPECT_EQ(ColorToRGB(PixelAt(f.PaintBox1, (p[0] + p[4]) / 2, p[1])), clBlack);
        EXPECT_EQ(ColorToRGB(PixelAt(f.PaintBox1, (p[0] + p[2]) / 2, (p[1] + p[3]) / 2)), clBlack);
    }
    // The previous outline is gone: the last one has its apex at (275, 20).
    Type(f.Edit10, "120");
    Type(f.Edit12, "");
    Focus(f.Edit10);
    PressTab(&f);
    EXPECT_EQ(ColorToRGB(PixelAt(f.PaintBox1, 275, 24)), clSilver);
    EXPECT_EQ(ColorToRGB(PixelAt(f.PaintBox1, 275, 162)), clBlack);
}

TEST_F(TrigOblique, ClearKeepsTheLockedBoxAndDrawsTheFirstLayout) {
    TRadioButton* locks[] = {f.RadioButton7,  f.RadioButton8,  f.RadioButton9,
                             f.RadioButton10, f.RadioButton11, f.RadioButton12};
    for (int locked = 0; locked < 6; ++locked) {
        SCOPED_TRACE(locked);
        Leave(f.Edit7, "1");
        Leave(f.Edit8, "1");
        Leave(f.Edit10, "120");  // obtuse at P2
        ASSERT_EQ(f.Edit9->Text(), "1.7320508");
        Click(locks[locked]);
        Click(f.Button4);
        auto texts = Texts(ObliqueBoxes());
        for (int i = 0; i < 6; ++i) EXPECT_EQ(texts[i].empty(), i != locked) << i;
        EXPECT_EQ(LayoutOf(f), 1);  // even with 120 kept at P2
        EXPECT_EQ(Focused(&f), f.Edit7);
        DoubleClick(locks[locked]);
        Click(f.Button4);
        ASSERT_EQ(f.Boxes1(), 0);
    }
}

TEST_F(TrigOblique, TogglesConvertTheirBoxesWithoutRedrawing) {
    Click(f.Button5);
    EXPECT_EQ(f.Button5->Caption(), "mm");
    EXPECT_EQ(Focused(&f), f.Edit7);
    EXPECT_EQ(f.Button2->Caption(), "Inch");  // the other page has its own
    Click(f.Button5);

    Leave(f.Edit7, "1");
    Leave(f.Edit8, "1");
    Leave(f.Edit10, "120");
    Click(f.Button5);
    EXPECT_EQ(Texts(ObliqueBoxes()), (std::vector<std::string>{"25.4000000", "25.4000000", "43.9940903", "120.0000000000",
                                                               "30.0000000000", "30.0000000000"}));
    EXPECT_EQ(Focused(&f), f.Button5);
    EXPECT_EQ(LayoutOf(f), 3);

    Click(f.Button6);
    EXPECT_EQ(f.Button6->Caption(), "D.M.S.");
    EXPECT_EQ(f.Edit10->Text(), "120\u00b00'0\"");
    EXPECT_EQ(f.Edit12->Text(), "30\u00b00'0\"");
    EXPECT_EQ(LayoutOf(f), 3);

    // The next solve reads the D.M.S. text and writes D.M.S. again.
    Type(f.Edit9, "");
    Type(f.Edit11, "");
    Type(f.Edit12, "");
    Focus(f.Edit12);
    PressTab(&f);
    EXPECT_EQ(f.Edit9->Text(), "43.9940905");
    EXPECT_EQ(f.Edit12->Text(), "30\u00b00'0\"");
    EXPECT_EQ(f.Edit11->Text(), "30\u00b00'0\"");
    EXPECT_EQ(f.Edit10->Text(), "120\u00b00'0\"");
}

TEST_F(TrigOblique, AfterASolveLeavingAnAngleBoxRedrawsButSolvesNothing) {
    Leave(f.Edit7, "3");
    Leave(f.Edit8, "4");
    Leave(f.Edit9, "5");
    Enter(f.Edit11, "100");
    PressTab(&f);
    EXPECT_EQ(LayoutOf(f), 2);  // redrawn: obtuse at P1
    EXPECT_EQ(f.Edit12->Text(), "36.8698976458");
    // 100 + 90 + 36.87 is over 180.
    EXPECT_EQ(env.MessageTexts(), std::vector<std::string>{"Sum of Angles greater than 180"});
}

}  // namespace
