// Tapers: the four solves, the taper box's four forms and the units toggle.
#include <gtest/gtest.h>

#include "calculators/taper/taper.h"
#include "platform/testing.h"

using namespace testing_platform;

namespace {

// The environment is declared before the window, so it is built first and outlives it.
struct TaperWindow : ::testing::Test {
    TestEnvironment env;
    TFormtaper w;
    // An empty string marks the box to be solved. Clear runs first so that no result of an earlier
    // Fill counts as a given.
    void Fill(const std::string& t, const std::string& b, const std::string& l, const std::string& taper) {
        Click(w.Button2);
        const std::pair<TEdit*, std::string> boxes[] = {{w.Edit1, t}, {w.Edit2, b}, {w.Edit3, l}, {w.Edit4, taper}};
        for (const auto& [e, text] : boxes)
            if (!text.empty()) Type(e, text);
        // Tab must leave one of the four boxes, and Edit1 serves even when it is itself the empty
        // one.
        Focus(w.Edit1);
        PressTab(&w);  // leaving a box with three filled solves
    }
    std::vector<std::string> Texts() { return {w.Edit1->Text(), w.Edit2->Text(), w.Edit3->Text(), w.Edit4->Text()}; }
};

TEST_F(TaperWindow, SolvesEachSetOfThree) {
    struct Case {
        const char *form, *t, *b, *l, *taper;
        std::vector<std::string> want;
    };
    // Half the taper angle has the sine (T - B) / 2 over the distance between the ball centres,
    // and L is that distance plus (T - B) / 2. For 1, 0.5 and 7 degrees: 0.25 / sin 3.5 + 0.25 =
    // 4.3451021. With L = 1 the sine is 0.25 / 0.75, which gives 38.94 degrees.
    const Case cases[] = {
        {"Degrees", "1", "0.5", "", "7", {"1.0000000", "0.5000000", "4.3451021", "7.0000000000"}},
        {"Degrees", "1", "0.5", "4.3451021", "", {"1.0000000", "0.5000000", "4.3451021", "6.9999999313"}},
        // The angle is held as a 6-byte real in degrees before it is written.
        {"Degrees", "1", "0.5", "1", "", {"1.0000000", "0.5000000", "1.0000000", "38.9424412689"}},
        {"In/Ft", "1", "0.5", "", "0.75", {"1.0000000", "0.5000000", "8.2539053", "0.7500000000"}},
        {"mm/M", "1", "0.5", "", "62.5", {"1.0000000", "0.5000000", "8.2539053", "62.5000000001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.taper + c.l);
        // The form is set before Fill because the caption decides how the typed taper is read.
        w.Button4->SetCaption(c.form);
        Fill(c.t, c.b, c.l, c.taper);
        EXPECT_EQ(Texts(), c.want);
        EXPECT_EQ(w.Button4->Caption(), c.form);
        EXPECT_EQ(Focused(&w), w.Button2);
    }
}

TEST_F(TaperWindow, TheBallsFromTheDistanceAndTheTaperGoBackToTheSameTaper) {
    w.Button4->SetCaption("Degrees");
    Fill("1", "", "4.3451021", "7");
    // The distance typed is itself rounded to seven decimals, so the ball comes back only within a
    // tolerance.
    EXPECT_NEAR(std::stod(w.Edit2->Text()), 0.5, 1e-6);
    Fill("", "0.5", "4.3451021", "7");
    EXPECT_NEAR(std::stod(w.Edit1->Text()), 1.0, 1e-6);
}

TEST_F(TaperWindow, TopSmallerThanBottomWarnsAndChangesNoLength) {
    w.Button4->SetCaption("In/Ft");
    Fill("0.5", "1", "", "0.75");
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].title, "Warning");
    EXPECT_EQ(env.messages[0].text, "Top Dia. is Smaller Than Bottom Dia.");
    // A solve would have rewritten 0.5 as 0.5000000, so the bare text shows that no box was
    // written.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"0.5", "1", "", "0.75"}));
    EXPECT_EQ(Focused(&w), w.Edit2);
}

TEST_F(TaperWindow, ArithmeticFaultsShowTheErrorBoxAndKeepTheTypedTaper) {
    w.Button4->SetCaption("Degrees");
    Fill("1", "0.5", "", "0");
    ASSERT_EQ(env.MessageTexts(), (std::vector<std::string>{"Floating point division by zero."}));
    // Here the centres would be 0.2 - 0.25 = -0.05 apart, and 0.25 / -0.05 = -5 is no angle's
    // sine.
    Fill("1", "0.5", "0.2", "");  // a distance shorter than the difference
    EXPECT_EQ(env.MessageTexts().back(), "Invalid floating point operation.");
    w.Button4->SetCaption("In/Ft");
    Fill("1", "0.5", "", "x");
    EXPECT_EQ(env.MessageTexts().back(), "'x' is not a valid floating point value.");
    EXPECT_EQ(w.Edit4->Text(), "x");
}

TEST_F(TaperWindow, ADMSTaperUnderInPerFootIsReadAsAnAngle) {
    w.Button4->SetCaption("In/Ft");
    Fill("1", "0.5", "", "7 0'0\"");
    EXPECT_EQ(w.Edit3->Text(), "4.3451021");
    EXPECT_EQ(w.Button4->Caption(), "In/Ft");
    // 24 * tan 3.5 degrees = 1.4679029, since the taper counts both sides over 12 inches.
    EXPECT_EQ(w.Edit4->Text(), "1.4679028836");  // 7 degrees as a taper per foot
}

TEST_F(TaperWindow, TheTaperButtonCyclesTheFourForms) {
    Type(w.Edit4, "7");
    w.Button4->SetCaption("Degrees");
    Click(w.Button4);
    EXPECT_EQ(w.Button4->Caption(), "D.M.S.");
    // The literal is split because a hex escape takes in every hex digit after it, and the 0 would
    // join \xB0.
    EXPECT_EQ(w.Edit4->Text(), "7\xC2\xB0" "0'0\"");
    Click(w.Button4);
    EXPECT_EQ(w.Button4->Caption(), "In/Ft");
    const std::string perFoot = w.Edit4->Text();
    Click(w.Button4);
    EXPECT_EQ(w.Button4->Caption(), "Degrees");
    EXPECT_EQ(w.Edit4->Text(), "6.9999999999");  // rounded through the 10-decimal taper per foot
    // The units caption picks which linear form follows D.M.S.: In/Ft for inches, mm/M for mm.
    w.Button3->SetCaption("mm");
    Click(w.Button4);
    Click(w.Button4);
    EXPECT_EQ(w.Button4->Caption(), "mm/M");
    EXPECT_NE(w.Edit4->Text(), perFoot);
}

TEST_F(TaperWindow, UnitsCarryATaperPerFootOrMetreAlong) {
    w.Button4->SetCaption("In/Ft");
    Type(w.Edit4, "0.75");
    Click(w.Button3);
    // Exactly 62.5 would need a factor of 1000 / 12. Both directions agree with about 83.3333309
    // instead, hence 0.7500000217 on the way back.
    EXPECT_EQ(w.Edit4->Text(), "62.4999981900");
    EXPECT_EQ(w.Button4->Caption(), "mm/M");
    EXPECT_EQ(w.Button3->Caption(), "mm");
    Type(w.Edit4, "62.5");
    Click(w.Button3);
    EXPECT_EQ(w.Edit4->Text(), "0.7500000217");
    EXPECT_EQ(w.Button4->Caption(), "In/Ft");
    w.Button4->SetCaption("Degrees");
    Type(w.Edit4, "7");
    Click(w.Button3);
    // An angle has no length unit, so its text is not even reformatted.
    EXPECT_EQ(w.Edit4->Text(), "7");
}

TEST_F(TaperWindow, OnAnEmptyWindowTheButtonsPlaceTheFocus) {
    // Starting in Edit3 makes the move to Edit1 visible.
    Focus(w.Edit3);
    Click(w.Button3);
    EXPECT_EQ(Focused(&w), w.Edit1);
    Click(w.Button4);
    EXPECT_EQ(Focused(&w), w.Edit4);
    Click(w.Button2);
    EXPECT_EQ(Focused(&w), w.Edit1);
}

}  // namespace
