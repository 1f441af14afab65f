#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/sinebar/sinebar.h"
#include "platform/testing.h"
#include "platform/testing_faults.h"

using namespace testing_platform;

namespace {

using Strings = std::vector<std::string>;

// Opens the window as the launcher does: the unit first, then activation.
void Open(TFormSine& f, const std::string& unit = "Inch") {
    // The caption doubles as the unit setting that activation reads, so it has to be set before
    // Show.
    f.Button3->SetCaption(unit);
    f.Show();
}

// A form shown in between, so that the next Show activates the window again.
void Reactivate(TFormSine& f) {
    f.Hide();
    TForm other("Other");
    other.Show();
    other.Hide();
    f.Show();
}

// Bar, angle, height: the same order as SolveCase::out, so that one comparison covers all three
// boxes.
Strings TextsOf(TFormSine& f) { return {f.ComboBox1->Text(), f.Edit1->Text(), f.Edit2->Text()}; }

// The list is rebuilt at each activation from the caption of Button3. The millimetre lengths are
// the inch ones times 25.4, so 5.0000 becomes 127.000, with three decimals in place of four.
TEST(SineBarWindow, EachActivationShowsTheSecondStandardLengthOfTheUnit) {
    TestEnvironment env;
    TFormSine f;
    Open(f);
    EXPECT_EQ(f.ComboBox1->Items(), (Strings{"2.5000", "5.0000", "10.0000"}));
    EXPECT_EQ(f.ComboBox1->Text(), "5.0000");

    // A typed length does not survive the next opening.
    f.ComboBox1->SetText("7.25");
    Reactivate(f);
    EXPECT_EQ(f.ComboBox1->Text(), "5.0000");

    f.Button3->SetCaption("mm");
    Reactivate(f);
    EXPECT_EQ(f.ComboBox1->Items(), (Strings{"63.500", "127.000", "254.000"}));
    EXPECT_EQ(f.ComboBox1->Text(), "127.000");

    // A caption that names no unit leaves the list and the length empty.
    f.Button3->SetCaption("");
    Reactivate(f);
    EXPECT_TRUE(f.ComboBox1->Items().empty());
    EXPECT_EQ(f.ComboBox1->Text(), "");
}

// An empty bar keeps the length that opening the window selected. Just one of angle and height is
// filled; the other is what the solve has to find.
struct SolveCase {
    const char* what;
    std::string unit, bar, angle, height;
    Strings out;  // bar, angle, height
};

// The heights come from the sine and the angles from its inverse: 127 * sin(10) = 22.0533186, and
// a height of 1 on a bar of 5 gives arcsin(0.2) = 11.5369590328. A solve also rewrites the values
// it was given, lengths with seven decimals and angles with ten.
TEST(SineBarSolve, TwoValuesGiveTheThird) {
    const SolveCase cases[] = {
        {"bar and angle", "Inch", "", "30", "", {"5.0000000", "30.0000000000", "2.5000000"}},
        {"bar and height", "Inch", "", "", "2.5", {"5.0000000", "30.0000000000", "2.5000000"}},
        {"bar and a small height", "Inch", "", "", "1", {"5.0000000", "11.5369590328", "1.0000000"}},
        {"a typed bar length", "Inch", "10", "", "1", {"10.0000000", "5.7391704773", "1.0000000"}},
        {"millimetres", "mm", "", "10", "", {"127.0000000", "10.0000000000", "22.0533186"}},
        {"angle typed in D.M.S.", "Inch", "", "30 0'0\"", "", {"5.0000000", "30.0000000000", "2.5000000"}},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestEnvironment env;
        TFormSine f;
        Open(f, c.unit);
        if (!c.bar.empty()) f.ComboBox1->SetText(c.bar);
        // The value goes into whichever box the case fills, and the Tab that follows leaves that
        // box and so starts the solve.
        Enter(c.angle.empty() ? f.Edit2 : f.Edit1, c.angle.empty() ? c.height : c.angle);
        PressTab(&f);
        EXPECT_EQ(TextsOf(f), c.out);
        EXPECT_TRUE(env.messages.empty());
        // Focus on Button2 is the outward sign of a finished solve.
        EXPECT_EQ(Focused(&f), f.Button2);
    }
}

// Opens the window with a bar length, types the angle or else the height and leaves the box.
void Fill(TFormSine& f, const Strings& in) {  // bar, angle, height
    Open(f);
    f.ComboBox1->SetText(in[0]);
    Enter(in[1].empty() ? f.Edit2 : f.Edit1, in[1].empty() ? in[2] : in[1]);
    PressTab(&f);
}

TEST(SineBarSolve, FaultsShowTheErrorBox) {
    const FaultCase cases[] = {
        {"height above the bar length", {"5", "", "6"}, {"5", "", "6"}, "Invalid floating point operation."},
        {"height equal to the bar length", {"5", "", "5"}, {"5", "", "5"}, "Floating point division by zero."},
        {"no number in the angle", {"5", "3O", ""}, {"5", "3O", ""}, "'3O' is not a valid floating point value."},
        {"no number in the bar length", {"5 in", "30", ""}, {"5 in", "30", ""},
         "'5 in' is not a valid floating point value."},
    };
    ExpectEachFault(cases, Fill, TextsOf, &TFormSine::Button2);
}

// Without a bar length nothing is solved, but the angle is still read and rewritten in decimal
// degrees: 30 degrees 30 minutes is 30.5. The height stays as the typed "1", without the seven
// decimals a solve would give it.
TEST(SineBarSolve, AngleAndHeightWithoutABarOnlyReadTheAngle) {
    TestEnvironment env;
    TFormSine f;
    Open(f);
    f.ComboBox1->SetText("");
    Enter(f.Edit1, "30 30'");
    Enter(f.Edit2, "1");
    PressTab(&f);
    EXPECT_EQ(TextsOf(f), (Strings{"", "30.5000000000", "1"}));
    EXPECT_EQ(Focused(&f), f.Edit1);
    EXPECT_TRUE(env.messages.empty());
}

TEST(SineBarWindow, LeavingTheBarLengthSolvesToo) {
    TestEnvironment env;
    TFormSine f;
    Open(f);
    f.ComboBox1->SetText("");
    Enter(f.Edit1, "30");
    // Moving from the angle to the bar length leaves Edit1 while the bar is still empty, so the
    // height has to stay empty too.
    Focus(f.ComboBox1);
    EXPECT_EQ(f.Edit2->Text(), "");
    // Index 2 counts from zero and picks 10.0000; leaving the list then solves 10 * sin(30) = 5.
    f.ComboBox1->SelectItemAsUser(2);
    Focus(f.Edit2);
    EXPECT_EQ(TextsOf(f), (Strings{"10.0000000", "30.0000000000", "5.0000000"}));
    EXPECT_EQ(Focused(&f), f.Button2);
}

// The second angle stays as the plain "45" beside the old height, so no solve ran. Clear empties
// angle and height but keeps the bar length, after which 5 * sin(45) = 3.5355339 is solved again.
TEST(SineBarWindow, AfterASolveLeavingABoxDoesNothingUntilClear) {
    TestEnvironment env;
    TFormSine f;
    Open(f);
    Enter(f.Edit1, "30");
    PressTab(&f);
    Enter(f.Edit1, "45");
    PressTab(&f);
    EXPECT_EQ(TextsOf(f), (Strings{"5.0000000", "45", "2.5000000"}));

    Click(f.Button2);
    EXPECT_EQ(TextsOf(f), (Strings{"5.0000000", "", ""}));
    EXPECT_EQ(Focused(&f), f.Edit1);
    Enter(f.Edit1, "45");
    PressTab(&f);
    EXPECT_EQ(f.Edit2->Text(), "3.5355339");
}

// Only lengths depend on the unit: the height goes from 2.5 to 2.5 * 25.4 = 63.5 and back, while
// the angle stays the same.
TEST(SineBarWindow, UnitsConvertBarAndHeightAndRefillTheList) {
    TestEnvironment env;
    TFormSine f;
    Open(f);
    Enter(f.Edit1, "30");
    PressTab(&f);
    Click(f.Button3);
    EXPECT_EQ(f.Button3->Caption(), "mm");
    EXPECT_EQ(f.ComboBox1->Items(), (Strings{"63.500", "127.000", "254.000"}));
    EXPECT_EQ(f.Edit2->Text(), "63.5000000");
    EXPECT_EQ(f.Edit1->Text(), "30.0000000000");
    // The solve wrote the length as text; the chosen standard length is re-selected in the new unit.
    EXPECT_EQ(f.ComboBox1->Text(), "127.000");
    Click(f.Button3);
    EXPECT_EQ(f.Button3->Caption(), "Inch");
    EXPECT_EQ(f.ComboBox1->Items(), (Strings{"2.5000", "5.0000", "10.0000"}));
    EXPECT_EQ(f.Edit2->Text(), "2.5000000");
    EXPECT_EQ(f.ComboBox1->Text(), "5.0000");
}

// Keys into the bar-length list's edit field: the whole text replaced by digits.
void TypeLength(TFormSine& f, const std::string& digits) {
    Focus(f.ComboBox1);
    PressKey(f.ComboBox1, 'A', ssCtrl);
    for (char c : digits) PressKey(f.ComboBox1, std::uint16_t(c));
}

// A length the user typed is converted with the height and stays; the list
// is refilled in the new unit without choosing one of its lengths for it.
TEST(SineBarWindow, UnitsKeepATypedBarLengthConverted) {
    const struct {
        const char *unit, *typed, *height;
        Strings solved, toggled, back;  // bar, angle, height
        const char* toggledUnit;
    } cases[] = {
        {"Inch", "3", "1.5", {"3.0000000", "30.0000000000", "1.5000000"},
         {"76.2000000", "30.0000000000", "38.1000000"}, {"3.0000000", "30.0000000000", "1.5000000"}, "mm"},
        {"mm", "75", "37.5", {"75.0000000", "30.0000000000", "37.5000000"},
         {"2.9527559", "30.0000000000", "1.4763780"}, {"74.9999999", "30.0000000000", "37.5000012"}, "Inch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.typed);
        TestEnvironment env;
        TFormSine f;
        Open(f, c.unit);
        TypeLength(f, c.typed);
        ASSERT_EQ(f.ComboBox1->Text(), c.typed);
        Enter(f.Edit2, c.height);
        PressTab(&f);
        EXPECT_EQ(TextsOf(f), c.solved);
        Click(f.Button3);
        EXPECT_EQ(f.Button3->Caption(), c.toggledUnit);
        EXPECT_EQ(TextsOf(f), c.toggled);
        EXPECT_EQ(f.ComboBox1->ItemIndex(), -1);
        EXPECT_EQ(f.ComboBox1->Items().size(), 3u);
        Click(f.Button3);
        EXPECT_EQ(TextsOf(f), c.back);
        EXPECT_TRUE(env.messages.empty());
    }
}

// Both toggles share this rule, so the loop runs the same steps for Button3 and Button4, each time
// on a new form that the other toggle has not touched.
TEST(SineBarWindow, TogglesWithOneBoxFilledEndInTheAngleBox) {
    for (int button = 3; button <= 4; ++button) {
        TestEnvironment env;
        TFormSine f;
        Open(f);  // only the bar length is filled
        Focus(f.Edit2);
        Click(button == 3 ? f.Button3 : f.Button4);
        EXPECT_EQ(Focused(&f), f.Edit1);
    }
}

// Toggling back converts the text shown, not a stored angle. The seconds were rounded to 13.0525,
// so 11 + 32/60 + 13.0525/3600 returns as 11.5369590278, where a direct solve gives 11.5369590328.
TEST(SineBarWindow, DmsModeShowsTheSolvedAngleInDmsAndTogglesBack) {
    TestEnvironment env;
    TFormSine f;
    Open(f);
    Click(f.Button4);
    EXPECT_EQ(f.Button4->Caption(), "D.M.S.");
    Enter(f.Edit2, "1");
    PressTab(&f);
    // The literal is split after the degree sign because a hex escape takes in all hex digits that
    // follow, and the 32 would become part of it.
    EXPECT_EQ(f.Edit1->Text(), "11\xC2\xB0" "32'13.0525\"");
    Click(f.Button4);
    EXPECT_EQ(f.Button4->Caption(), "D.D.");
    EXPECT_EQ(f.Edit1->Text(), "11.5369590278");
}

TEST(SineBarWindow, EnterStepsBetweenAngleAndHeightOnly) {
    TestEnvironment env;
    TFormSine f;
    Open(f);
    EXPECT_EQ(f.Caption(), "Sine Bar");
    Focus(f.Edit1);
    PressEnter(&f);
    EXPECT_EQ(Focused(&f), f.Edit2);
    PressEnter(&f);
    // The second Enter returns to the angle instead of going on to the bar length or a button.
    EXPECT_EQ(Focused(&f), f.Edit1);
    PressF1(&f);
    ASSERT_EQ(env.helpCalls.size(), 1u);
    EXPECT_EQ(env.helpCalls[0].topic, 6);
}

}  // namespace
