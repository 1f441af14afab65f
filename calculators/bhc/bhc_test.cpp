// The bolt hole circle window driven as the user drives it: solving, the two
// error windows, the drawing, the hole list and its program start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calculators/bhc/bhc.h"
#include "calculators/bhc/holecirerr.h"
#include "calculators/bhc/holecirerr2.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/testing_files.h"
#include "settings/dialogs.h"
#include "settings/settings.h"

using namespace testing_platform;
namespace fs = std::filesystem;

namespace {

using Boxes = std::map<std::string, std::string>;  // box name -> text

// Fixture that gives a test its own window, its own current folder and an unsolved
// BoltCircleState. The two error windows and the options dialog are globals created once and
// reused by later tests, so a test must leave them closed.
class BhcTest : public ::testing::Test {
protected:
    TestEnvironment env;
    std::unique_ptr<TFormBHC> form;
    // The hole list goes to the current folder: each test has its own.
    ScratchDir scratch{ScratchDir::Enter};
    // Initialised from scratch, so it has to stay declared after it: members are constructed in
    // declaration order.
    fs::path dir = scratch.Path();

    // The dialogs must exist before the window is used, because the solve and the options button
    // open them through these globals. The solve state and the list accuracy outlive a window, so
    // they are put back here; otherwise a test that expects Holes to be 0, or four decimals in the
    // list, would depend on which test ran before it.
    void SetUp() override {
        if (!HoleCirErr1) HoleCirErr1 = new THoleCirErr1;
        if (!HoleCirErr2) HoleCirErr2 = new THoleCirErr2;
        if (!DlgOptions) DlgOptions = new TDlgOptions;
        BoltCircleState = TBoltCircleState{};
        Settings.ListAccuracy = 4;
        form = std::make_unique<TFormBHC>();
        FormBHC = form.get();
    }
    void TearDown() override {
        // Cleared before the window is destroyed, so the global does not point at a dead form in
        // between.
        FormBHC = nullptr;
        form.reset();
    }

    // Maps a readable name to a pointer to member rather than to a box, so the static table stays
    // valid when the next test builds another form. An unknown name makes at() throw
    // std::out_of_range.
    TEdit* Box(const std::string& name) const {
        static const std::map<std::string, TEdit* TFormBHC::*> boxes = {
            {"Holes", &TFormBHC::Edit1}, {"Angle", &TFormBHC::Edit2}, {"Radius", &TFormBHC::Edit3},
            {"X", &TFormBHC::Edit4},     {"Y", &TFormBHC::Edit5},     {"Dia", &TFormBHC::Edit6},
            {"Web", &TFormBHC::Edit7},   {"XCen", &TFormBHC::Edit8},  {"YCen", &TFormBHC::Edit9}};
        return form.get()->*boxes.at(name);
    }
    // Types the values into their boxes and presses Calculate.
    void Solve(const Boxes& in) {
        // Boxes is a std::map, so the values go in by alphabetical name (Angle, Dia, Holes,
        // Radius, ...) and not in the order written in the test or on the window.
        for (const auto& [name, text] : in) Enter(Box(name), text);
        Click(form->Button1);
    }
    // Returns all nine boxes, empty ones included, so comparing two results with == also catches a
    // box that was filled or emptied unexpectedly.
    Boxes Read() const {
        Boxes out;
        for (const char* n : {"Holes", "Angle", "Radius", "X", "Y", "Dia", "Web", "XCen", "YCen"})
            out[n] = Box(n)->Text();
        return out;
    }
    // Reads raw bytes from the current folder, so the \r\n line ends reach the comparison
    // unchanged.
    std::string HoleList() const {
        auto bytes = ReadFileBytes("TEMP.TXT");
        return std::string(bytes.begin(), bytes.end());
    }
    // Dark means the three colour channels add up to less than 600. The panel's silver (0xC0 three
    // times, 576) passes as dark too, so this is meaningful on the white drawing area and not on
    // the panel.
    bool Dark(int x, int y) const {  // a drawn pixel (outlines are antialiased)
        TColor c = PixelAt(form.get(), x, y);
        return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 200;
    }
};

// ---------------------------------------------------------------- the first hole

struct PositionCase {
    // The values for the first hole, without Holes and Dia, which the test adds itself; angle and
    // radius are the expected box texts in degrees and with seven decimals.
    Boxes in;
    std::string angle, radius;
};

// One coordinate alone puts the hole on an axis; two give radius and quadrant: X -3, Y -4 is
// sqrt(9 + 16) = 5 at 180 + 53.1301024 degrees. With a radius, one coordinate gives the angle, and
// X 6 on radius 5 is accepted as 0 degrees. With an angle, the coordinate gives the radius: 5 /
// cos 30 = 5.7735027, 5 / sin 30 = 10.
TEST_F(BhcTest, FirstHoleFromAngleRadiusAndCoordinates) {
    // Holes and Hole Dia. complete each circle; X or Y of 0 counts as not given.
    const std::vector<PositionCase> cases = {
        {{{"X", "5"}}, "0.0000000", "5.0000000"},
        {{{"X", "-5"}}, "180.0000000", "5.0000000"},
        {{{"Y", "5"}}, "90.0000000", "5.0000000"},
        {{{"Y", "-5"}}, "270.0000000", "5.0000000"},
        {{{"X", "-3"}, {"Y", "-4"}}, "233.1301024", "5.0000000"},
        {{{"X", "3"}, {"Y", "-4"}}, "306.8698976", "5.0000000"},
        {{{"Radius", "5"}, {"X", "6"}}, "0.0000000", "5.0000000"},
        {{{"Radius", "5"}, {"Y", "5"}}, "90.0000000", "5.0000000"},
        {{{"Radius", "5"}, {"X", "3"}}, "53.1301024", "5.0000000"},
        {{{"Radius", "5"}, {"X", "-3"}}, "126.8698976", "5.0000000"},
        {{{"Radius", "5"}, {"Y", "-4"}}, "306.8698976", "5.0000000"},
        {{{"Angle", "30"}, {"X", "5"}}, "30.0000000", "5.7735027"},
        {{{"Angle", "30"}, {"Y", "5"}}, "30.0000000", "10.0000000"},
        {{{"Angle", "45"}, {"Radius", "2"}, {"X", "0"}}, "45.0000000", "2.0000000"},
        {{{"Angle", "45"}, {"Radius", "2"}, {"Y", "0"}}, "45.0000000", "2.0000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle + " " + c.radius);
        // The boxes are emptied between cases, since a result left from the previous one would
        // count as a given value in the next solve.
        Click(form->Button2);
        Boxes in = c.in;
        in["Holes"] = "4";
        in["Dia"] = "1";
        Solve(in);
        Boxes out = Read();
        EXPECT_EQ(out["Angle"], c.angle);
        EXPECT_EQ(out["Radius"], c.radius);
        // The coordinates have been turned into angle and radius by now, and the solve empties
        // them.
        EXPECT_EQ(out["X"], "");
        EXPECT_EQ(out["Y"], "");
        EXPECT_TRUE(env.messages.empty());
        // A complete solve hands the focus to the hole list button, the usual next step.
        EXPECT_EQ(Focused(form.get()), form->Button5);
    }
}

// ---------------------------------------------------------------- the circle

TEST_F(BhcTest, CircleFromCountRadiusDiameterOrWeb) {
    // The rule behind the numbers is web = 2 * radius * sin(180 / holes) - dia, solved for
    // whichever value is missing. Four holes on radius 2 have a chord of 2.8284271, so a web of
    // 0.5 leaves a hole of 2.3284271; a hole of 0.5 and a web of 1 need a radius of 1.5 / (2 * sin
    // 45) = 1.0606602. A diameter left out is taken as 0. One hole has no neighbour: its radius is
    // half its diameter and its web is 0.
    const std::vector<std::pair<Boxes, Boxes>> cases = {
        // holes on a unit circle: the web is the centre-to-centre chord
        {{{"Holes", "6"}, {"Radius", "1"}},
         {{"Holes", "6"}, {"Angle", "0.0000000"}, {"Radius", "1.0000000"}, {"Dia", "0.0000000"}, {"Web", "1.0000000"}}},
        {{{"Holes", "1"}, {"Dia", "2"}},
         {{"Holes", "1"}, {"Radius", "1.0000000"}, {"Dia", "2.0000000"}, {"Web", "0.0000000"}}},
        {{{"Holes", "4"}, {"Radius", "2"}, {"Web", "0.5"}},
         {{"Holes", "4"}, {"Radius", "2.0000000"}, {"Dia", "2.3284271"}, {"Web", "0.5000000"}}},
        {{{"Holes", "4"}, {"Dia", "0.5"}, {"Web", "1"}},
         {{"Holes", "4"}, {"Radius", "1.0606602"}, {"Dia", "0.5000000"}, {"Web", "1.0000000"}}},
        {{{"Holes", "3"}, {"Radius", "2"}, {"Dia", "1"}, {"Angle", "90"}},
         {{"Holes", "3"}, {"Angle", "90.0000000"}, {"Dia", "1.0000000"}, {"Web", "2.4641016"}}},
        // the count search: 2pi*10/3 = 20.94 rounds to 21, and 21 holes fit
        {{{"Radius", "10"}, {"Dia", "1"}, {"Web", "2"}},
         {{"Holes", "21"}, {"Radius", "10.0000000"}, {"Dia", "1.0000000"}, {"Web", "1.9808453"}}},
        // 63 would leave a negative web, so it counts down to 62
        {{{"Radius", "10"}, {"Dia", "1"}}, {{"Holes", "62"}, {"Dia", "1.0000000"}, {"Web", "0.0129834"}}},
        // "0" holes is no count at all
        {{{"Holes", "0"}, {"Radius", "10"}, {"Dia", "1"}}, {{"Holes", "62"}}},
        {{{"Holes", "-4"}, {"Radius", "2"}}, {{"Holes", "-4"}, {"Web", "0.0000000"}}},
    };
    for (const auto& [in, expected] : cases) {
        SCOPED_TRACE(in.begin()->first + "=" + in.begin()->second + " ...");
        Click(form->Button2);
        Solve(in);
        Boxes out = Read();
        // Boxes that a case does not name go unchecked, so a row can list just what it is about.
        for (const auto& [name, text] : expected) EXPECT_EQ(out[name], text) << name;
        // Empty centre boxes are taken as 0 and written back formatted.
        EXPECT_EQ(out["XCen"], "0.0000000");
        EXPECT_EQ(out["YCen"], "0.0000000");
        EXPECT_TRUE(env.messages.empty());
    }
}

// Holes as wide as the space between centres fit with no web, though the
// worked-out web comes out a rounding below 0; a hole a little wider does not.
TEST_F(BhcTest, TheCountSearchKeepsHolesThatFitExactly) {
    // Six holes on radius 1 have a chord of 2 * sin 30 = 1, so a diameter of 1 leaves exactly no
    // web. At 1.0000001 the web would be -0.0000001, which is a real overlap, and the count drops
    // to 5: 2 * sin 36 - 1.0000001 = 0.1755704. Any tolerance in the search must therefore stay
    // below 0.0000001 at this size.
    const struct {
        const char *radius, *dia, *angle;
        const char *holes, *web;
    } cases[] = {
        {"1", "1", "0", "6", "0.0000000"},
        {"7", "7", "0", "6", "0.0000000"},
        {"25.4", "25.4", "0", "6", "0.0000000"},
        {"1", "1", "17", "6", "0.0000000"},
        {"0.5", "1", "0", "2", "0.0000000"},
        {"1", "0.9999999", "0", "6", "0.0000001"},
        {"1", "1.0000001", "0", "5", "0.1755704"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("R ") + c.radius + ", D " + c.dia + ", A " + c.angle);
        Click(form->Button2);
        Solve({{"Radius", c.radius}, {"Dia", c.dia}, {"Angle", c.angle}});
        EXPECT_EQ(Read()["Holes"], c.holes);
        EXPECT_EQ(Read()["Web"], c.web);
        EXPECT_EQ(BoltCircleState.Holes, std::stoi(c.holes));
        // The stored web is checked besides the text: a tiny negative remainder would round to
        // zero in the box but stay in the state.
        EXPECT_GE(BoltCircleState.WebDist.Value(), 0);
    }
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(BhcTest, TooLittleForACircleOnlyEmptiesTheCoordinates) {
    // Holes "0" is emptied; nothing is solved, drawn or focused.
    Click(form->Button4);  // D.M.S.
    Solve({{"Holes", "0"}, {"Angle", "45 30"}, {"Radius", "2"}, {"X", "0"}});
    // The angle is rewritten in D.M.S. form although nothing was solved, while Radius keeps the
    // bare "2" as typed, since no result was written to it.
    EXPECT_EQ(Read(), (Boxes{{"Holes", ""}, {"Angle", "45°30'0\""}, {"Radius", "2"}, {"X", ""}, {"Y", ""},
                             {"Dia", ""}, {"Web", ""}, {"XCen", ""}, {"YCen", ""}}));
    EXPECT_EQ(BoltCircleState.Holes, 0);
    EXPECT_EQ(Focused(form.get()), form->Edit1);
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(BhcTest, CompleteSolveInDmsModeAndCalculateAgainOnlyFocusesHoles) {
    Click(form->Button4);
    Solve({{"Holes", "4"}, {"Angle", "45°30'"}, {"Radius", "2"}, {"Dia", "0.5"}, {"XCen", "1.5"}});
    Boxes solved = Read();
    EXPECT_EQ(solved["Angle"], "45°30'0\"");
    EXPECT_EQ(solved["XCen"], "1.5000000");
    // Seven of the nine boxes are filled: the solve has added Web and Y Cen. to the five typed
    // values and left X and Y empty.
    EXPECT_EQ(form->Boxes(), 7);
    // Holes, Radius, Dia and Web are now all filled, which as typed input would bring up the
    // second error window. With the solve already complete, Calculate changes no box and moves the
    // focus to Holes.
    Click(form->Button1);
    EXPECT_EQ(Read(), solved);
    EXPECT_EQ(Focused(form.get()), form->Edit1);
    EXPECT_TRUE(env.messages.empty());
}

// ---------------------------------------------------------------- errors

TEST_F(BhcTest, TooMuchInformationWindows) {
    // The box to be focused is a pointer to member, resolved against the test's own form when the
    // case runs.
    struct Case {
        Boxes in;
        TForm* window;
        PlovikButton* ok;
        TEdit* TFormBHC::*focus;
    };
    // The first three rows give more than two of angle, radius, X and Y; the last gives all four
    // circle values, one of which has to be left for the solve to find.
    const std::vector<Case> cases = {
        {{{"Angle", "45 30"}, {"Radius", "5"}, {"X", "3"}, {"Y", "4"}}, HoleCirErr1, HoleCirErr1->OKBtn, &TFormBHC::Edit2},
        {{{"Angle", "45"}, {"Radius", "5"}, {"X", "3"}}, HoleCirErr1, HoleCirErr1->OKBtn, &TFormBHC::Edit2},
        {{{"Radius", "5"}, {"X", "3"}, {"Y", "4"}}, HoleCirErr1, HoleCirErr1->OKBtn, &TFormBHC::Edit2},
        {{{"Holes", "4"}, {"Radius", "5"}, {"Dia", "1"}, {"Web", "1"}}, HoleCirErr2, HoleCirErr2->OKBtn, &TFormBHC::Edit1},
    };
    Click(form->Button4);  // D.M.S.: the angle stays decimal after the first window
    for (const auto& c : cases) {
        Click(form->Button2);
        Boxes in = c.in;
        in["Holes"] = in.count("Holes") ? in["Holes"] : "4";
        int shown = 0;
        // The answer is registered before the solve, because the error window is modal and the
        // click on Calculate does not return until it is closed.
        env.AnswerModal(c.window, [&](TForm& w) {
            ++shown;
            Click(c.ok);
            EXPECT_EQ(w.ModalResult(), mrOk);
        });
        Solve(in);
        // Exactly one window: after it closes the solve ends instead of going on, which is also
        // why the stored hole count is still 0 below.
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(Focused(form.get()), form.get()->*c.focus);
        EXPECT_EQ(BoltCircleState.Holes, 0);
        EXPECT_TRUE(env.messages.empty());
    }
    Click(form->Button2);
    env.AnswerModal(HoleCirErr1, [](TForm&) { Click(HoleCirErr1->OKBtn); });
    // "45 30" is 45 degrees 30 minutes, 45 + 30 / 60 = 45.5, and the refused solve leaves it in
    // the box as a decimal with ten places.
    Solve({{"Angle", "45 30"}, {"Radius", "5"}, {"X", "3"}, {"Y", "4"}});
    EXPECT_EQ(form->Edit2->Text(), "45.5000000000");
    EXPECT_EQ(form->Edit4->Text(), "3");  // the solve ended before the coordinates were emptied
}

TEST_F(BhcTest, ErrorWindowsTexts) {
    EXPECT_EQ(HoleCirErr1->Caption(), "Error!");
    EXPECT_EQ(HoleCirErr1->Label1->Caption(), "Too Much Information!");
    // Caption() is compared as stored, so the runs of spaces here and the doubled && in the other
    // window's text are part of the expected string.
    EXPECT_EQ(HoleCirErr1->Label2->Caption(),
              "Only Two of the these values are required:        Angle, Radius, X Coord, Y Coord.");
    EXPECT_EQ(HoleCirErr2->Caption(), "Error!");
    EXPECT_EQ(HoleCirErr2->Label1->Caption(), "Too Much Information!");
    EXPECT_EQ(HoleCirErr2->Label2->Caption(),
              "     Leave one of these values empty :          Holes, Radius, Hole Dia. && Web Dist. ");
    // Enter presses the default OK button.
    env.AnswerModal(HoleCirErr2, [](TForm& w) { PressEnter(&w); });
    EXPECT_EQ(HoleCirErr2->ShowModal(), mrOk);
}

TEST_F(BhcTest, ErrorsStopTheSolveKeepingWhatWasWritten) {
    struct Case {
        Boxes in;
        std::string message;
    };
    // Where the numbers fail: 40000 does not fit the 16-bit hole count, and neither does 2 * pi *
    // 100000 / 1, about 628318. X -6 lies outside a circle of radius 5. Angle 0 with Y 5 needs 5 /
    // sin 0. Dia 1 with web -1 is a spacing of 0, and with web -3 a spacing of -2, which gives a
    // negative count. Radius 1 with dia 100 gives 0.06, which rounds to 0 holes.
    const std::vector<Case> cases = {
        {{{"Holes", "abc"}, {"Radius", "1"}}, "'abc' is not a valid integer value."},
        {{{"Holes", "2.5"}, {"Radius", "1"}}, "'2.5' is not a valid integer value."},
        {{{"Holes", "40000"}, {"Radius", "1"}}, "Range check error."},
        {{{"Radius", "abc"}, {"Holes", "4"}}, "'abc' is not a valid floating point value."},
        {{{"Radius", "5"}, {"X", "-6"}}, "Invalid floating point operation."},
        {{{"Radius", "5"}, {"Y", "-5"}}, "Floating point division by zero."},
        {{{"Angle", "0"}, {"Y", "5"}}, "Floating point division by zero."},
        {{{"Radius", "10"}, {"Dia", "1"}, {"Web", "-1"}}, "Floating point division by zero."},
        // too small a circle for one hole: the first pass divides by zero
        {{{"Radius", "1"}, {"Dia", "100"}}, "Floating point division by zero."},
        // below one hole: counting down would never end
        {{{"Radius", "-10"}, {"Dia", "1"}}, "The hole count cannot be found from these values."},
        {{{"Radius", "10"}, {"Dia", "1"}, {"Web", "-3"}}, "The hole count cannot be found from these values."},
        {{{"Radius", "100000"}, {"Dia", "1"}}, "Range check error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Click(form->Button2);
        // Drops the previous case's message, so that exactly one is expected below.
        env.ClearRecords();
        Solve(c.in);
        // An assertion that stops the test, because the next lines index the first message.
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].title, "Tarnwick");
        EXPECT_EQ(env.messages[0].text, c.message);
        EXPECT_EQ(env.messages[0].icon, TMsgBoxIcon::Stop);
        // The state was reset once, in SetUp, so this shows that none of the failed solves so far
        // stored a hole count.
        EXPECT_EQ(BoltCircleState.Holes, 0);
    }
    // Results written before the error stay: the boxes before the centre ...
    Click(form->Button2);
    env.ClearRecords();
    Type(form->Edit8, "1,5");
    Solve({{"Holes", "4"}, {"Radius", "2"}});
    EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{"'1,5' is not a valid floating point value."}));
    // The chord 2.8284271 for four holes on radius 2 is written before X Cen. is read. Y Cen. has
    // been filled with a plain "0" but not yet formatted, as the error came first.
    EXPECT_EQ(Read()["Web"], "2.8284271");
    EXPECT_EQ(Read()["YCen"], "0");
    // ... and the angle and radius of the first hole.
    Click(form->Button2);
    env.ClearRecords();
    // The first hole is worked out before the hole count is read, so Y -5 has already become 270
    // degrees and been emptied when "x" fails.
    Solve({{"Holes", "x"}, {"Y", "-5"}});
    EXPECT_EQ(Read()["Angle"], "270.0000000");
    EXPECT_EQ(Read()["Y"], "");
}

// ---------------------------------------------------------------- buttons and keys

TEST_F(BhcTest, EnterStepsThroughBoxesAndEveryButton) {
    Focus(form->Edit1);
    std::vector<std::string> seen;
    // Nine boxes and seven buttons make sixteen steps, the last of which wraps round to the first
    // box.
    for (int i = 0; i < 16; ++i) {
        PressTab(form.get());
        seen.push_back(Focused(form.get())->Name());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
                                              "Edit9", "Button1", "Button2", "Button3", "Button4", "Button5",
                                              "Button6", "Button7", "Edit1"}));
    // Enter in a box moves on and, from the last box, lands on Calculate.
    Enter(form->Edit9, "2");
    PressEnter(form.get());
    EXPECT_EQ(Focused(form.get()), form->Button1);
    EXPECT_EQ(form->Edit9->Text(), "2.0000000");  // leaving Y Cen. reformats it
}

TEST_F(BhcTest, UnitsAndAngleButtonsConvertTheirBoxesOnly) {
    Solve({{"Holes", "4"}, {"Angle", "45"}, {"Radius", "1"}, {"Dia", "0.5"}, {"XCen", "2"}});
    // A copy to compare with after the unit changes: these convert the box texts and leave the
    // stored solve in the units it was made in.
    const TBoltCircleState before = BoltCircleState;
    Click(form->Button3);
    Boxes mm = Read();
    EXPECT_EQ(form->Button3->Caption(), "mm");
    EXPECT_EQ(mm["Holes"], "4");
    EXPECT_EQ(mm["Angle"], "45.0000000");
    // Lengths are multiplied by 25.4 (0.5 becomes 12.7, 2 becomes 50.8), whereas the count and the
    // angle have no length unit and stay.
    EXPECT_EQ(mm["Radius"], "25.4000000");
    EXPECT_EQ(mm["Dia"], "12.7000000");
    EXPECT_EQ(mm["XCen"], "50.8000000");
    Click(form->Button4);
    EXPECT_EQ(form->Edit2->Text(), "45°0'0\"");
    EXPECT_EQ(form->Button4->Caption(), "D.M.S.");
    Click(form->Button4);
    // The angle button writes ten decimals, where a solve writes seven.
    EXPECT_EQ(form->Edit2->Text(), "45.0000000000");
    // Any caption but "Inch" converts back to inches.
    form->Button3->SetCaption("");
    Click(form->Button3);
    EXPECT_EQ(form->Button3->Caption(), "Inch");
    EXPECT_EQ(form->Edit3->Text(), "1.0000000");
    // Compared byte for byte, so not even a rounding of the stored radius would pass.
    EXPECT_EQ(BoltCircleState.Radius.Bytes(), before.Radius.Bytes());
    // With every box empty the focus goes to Holes.
    Click(form->Button2);
    Focus(form->Edit5);
    Click(form->Button3);
    EXPECT_EQ(Focused(form.get()), form->Edit1);
}

TEST_F(BhcTest, OptionsOpensTheListAccuracyDialog) {
    int shown = 0;
    // Answering with Cancel closes the modal dialog, without which the click on the button would
    // not return.
    env.AnswerModal(DlgOptions, [&](TForm& f) {
        ++shown;
        f.SetModalResult(mrCancel);
    });
    Click(form->Button6);
    EXPECT_EQ(shown, 1);
}

TEST_F(BhcTest, PrintSendsTheWindowImageFittedToThePage) {
    form->Show();
    Solve({{"Holes", "4"}, {"Radius", "2"}, {"Dia", "0.5"}});
    Click(form->Button7);
    ASSERT_EQ(env.printed.size(), 1u);
    const PrintRequest& r = env.printed[0];
    EXPECT_EQ(r.scaling, PrintScaling::Fit);
    EXPECT_EQ(r.width, 626);
    EXPECT_EQ(r.height, 406);
    // Pixels are stored row by row, so (x, y) is at y * 626 + x; the mask drops the top byte and
    // leaves the colour.
    EXPECT_EQ(r.pixels[size_t(200) * 626 + 300] & 0xFFFFFF, 0x000000u);  // the centre line
    EXPECT_EQ(r.pixels[size_t(300) * 626 + 5] & 0xFFFFFF, 0xC0C0C0u);    // the panel
    // The printer's error text has no full stop; the message shown to the user gains one.
    env.printerError = "There is no default printer currently selected";
    Click(form->Button7);
    EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{"There is no default printer currently selected."}));
}

// ---------------------------------------------------------------- the drawing

TEST_F(BhcTest, HoleCirclesAreLimitedAndCentreLinesDrawnLast) {
    form->Show();
    // One hole at 45 degrees sits at (533, 87); its left edge is d pixels left of it.
    struct Case {
        // The pattern circle is 160 pixels round (420, 200), so at 45 degrees the hole is 113
        // right and 113 up of it. Radius 2 makes one unit 80 pixels: dia 0.5 is a circle of radius
        // 20 and 1.2 one of 48. Dia 5 would be 200 and is held at 160, and dia 0 is raised to 3 so
        // that the hole stays visible.
        std::string dia;
        int d;
    };
    for (const Case& c : std::vector<Case>{{"0", 3}, {"0.5", 20}, {"1.2", 48}, {"5", 160}}) {
        SCOPED_TRACE(c.dia);
        Click(form->Button2);
        Solve({{"Holes", "1"}, {"Angle", "45"}, {"Radius", "2"}, {"Dia", c.dia}});
        // Either of two neighbouring pixels will do, since antialiasing may put the edge on one or
        // the other. Three pixels outside and inside must be light, which also proves that the
        // hole is an outline and not filled.
        EXPECT_TRUE(Dark(533 - c.d, 87) || Dark(534 - c.d, 87));
        EXPECT_FALSE(Dark(533 - c.d - 3, 87));
        EXPECT_FALSE(Dark(533 - c.d + 3, 87));
    }
    EXPECT_TRUE(Dark(420, 87));  // the vertical centre line over the big hole
    EXPECT_TRUE(Dark(300, 200));
    // The centre lines run from (220, 200) and (420, 0) up to, not onto, their ends.
    EXPECT_EQ(PixelAt(form.get(), 220, 200), clBlack);
    EXPECT_EQ(PixelAt(form.get(), 619, 200), clBlack);
    EXPECT_EQ(PixelAt(form.get(), 620, 200), clWhite);
    EXPECT_EQ(PixelAt(form.get(), 420, 0), clBlack);
    EXPECT_EQ(PixelAt(form.get(), 420, 399), clBlack);
    EXPECT_EQ(PixelAt(form.get(), 420, 400), clWhite);
    Click(form->Button2);
    EXPECT_FALSE(Dark(420, 87));
    EXPECT_FALSE(Dark(300, 200));
    // 533 - 160 = 373 is where the last hole's left edge was, so the hole has gone along with the
    // centre lines.
    EXPECT_FALSE(Dark(373, 87));
}

TEST_F(BhcTest, RepaintRedrawsTheLastSolveWhileFourBoxesAreFilled) {
    form->Show();
    Solve({{"Holes", "4"}, {"Radius", "2"}, {"Dia", "0.5"}});
    EXPECT_TRUE(Dark(579, 180) || Dark(580, 180));  // top of hole 0 at (580, 200), d = 20
    Click(form->Button2);
    // These values differ from the solve on purpose. A drawing made from them would put the top of
    // the hole at 200 - 80 = 120, not at 180, so the check at the end shows that the repaint uses
    // the stored solve and takes from the boxes only whether enough are filled.
    for (const char* n : {"Holes", "Radius", "Dia"}) Enter(Box(n), "1");
    form->Repaint();
    Pump();
    EXPECT_FALSE(Dark(300, 200));  // three boxes: nothing drawn
    Enter(form->Edit7, "1");
    form->Repaint();
    Pump();
    EXPECT_TRUE(Dark(300, 200));
    EXPECT_TRUE(Dark(579, 180) || Dark(580, 180));
}

TEST_F(BhcTest, NegativeCountDrawsOnlyTheCentreLines) {
    form->Show();
    // A normal pattern is drawn first, so the hole missing at the end shows that the second solve
    // replaced it.
    Solve({{"Holes", "4"}, {"Radius", "2"}, {"Dia", "0.5"}});
    Click(form->Button2);
    Solve({{"Holes", "-4"}, {"Radius", "2"}, {"Dia", "0.5"}});
    EXPECT_TRUE(Dark(300, 200));
    EXPECT_FALSE(Dark(579, 180) || Dark(580, 180));
}

// ---------------------------------------------------------------- the hole list

TEST_F(BhcTest, HoleListBytes) {
    struct Case {
        Boxes in;
        int accuracy;
        std::string expected;
    };
    // Holes run anticlockwise from the first angle in steps of 360 / count, with the centre added:
    // 10 + 1.4142 = 11.4142 and 5 - 1.4142 = 3.5858. With three holes the second is at 120
    // degrees, 2 * cos 120 = -1 and 2 * sin 120 = 1.732051. A negative count gives the heading and
    // its blank line but no holes.
    const std::vector<Case> cases = {
        {{{"Holes", "4"}, {"Angle", "45"}, {"Radius", "2"}, {"Dia", "0.5"}}, 4,
         "Holes = 4\r\nAngle = 45.0000\r\nRadius = 2.0000\r\nX Center = 0.0000\r\nY Center = 0.0000\r\n\r\n"
         "X1.4142 Y1.4142\r\nX-1.4142 Y1.4142\r\nX-1.4142 Y-1.4142\r\nX1.4142 Y-1.4142\r\n"},
        {{{"Holes", "4"}, {"Angle", "45"}, {"Radius", "2"}, {"Dia", "0.5"}, {"XCen", "10"}, {"YCen", "5"}}, 4,
         "Holes = 4\r\nAngle = 45.0000\r\nRadius = 2.0000\r\nX Center = 10.0000\r\nY Center = 5.0000\r\n\r\n"
         "X11.4142 Y6.4142\r\nX8.5858 Y6.4142\r\nX8.5858 Y3.5858\r\nX11.4142 Y3.5858\r\n"},
        {{{"Holes", "3"}, {"Radius", "2"}, {"Dia", "0.5"}}, 6,
         "Holes = 3\r\nAngle = 0.000000\r\nRadius = 2.000000\r\nX Center = 0.000000\r\nY Center = 0.000000\r\n\r\n"
         "X2.000000 Y0.000000\r\nX-1.000000 Y1.732051\r\nX-1.000000 Y-1.732051\r\n"},
        {{{"Holes", "-4"}, {"Radius", "2"}, {"Dia", "0.5"}}, 3,
         "Holes = -4\r\nAngle = 0.000\r\nRadius = 2.000\r\nX Center = 0.000\r\nY Center = 0.000\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.substr(0, 10));
        Click(form->Button2);
        env.ClearRecords();
        Settings.ListAccuracy = std::int16_t(c.accuracy);
        Solve(c.in);
        Click(form->Button5);
        EXPECT_EQ(HoleList(), c.expected);
        EXPECT_TRUE(env.messages.empty());
        EXPECT_EQ(Focused(form.get()), form->Button2);
        ASSERT_EQ(env.opened.size(), 1u);  // the desktop's text editor on the list
        // The path handed to the opener is absolute with links resolved, hence canonical() on the
        // folder here.
        EXPECT_EQ(env.opened[0], (fs::canonical(dir) / "TEMP.TXT").string());
        EXPECT_TRUE(env.started.empty());
    }
}

TEST_F(BhcTest, HoleListFollowsTheBoxesAndTheAccuracyOfEachList) {
    Click(form->Button4);  // D.M.S. boxes, decimal list
    Solve({{"Holes", "2"}, {"Angle", "90"}, {"Radius", "1"}, {"Dia", "0.5"}});
    Click(form->Button3);  // mm: the list takes the radius as the box shows it
    // Set after the solve, so three decimals in the list show that the accuracy is read when the
    // list is made.
    Settings.ListAccuracy = 3;
    Click(form->Button5);
    // The stored radius is still 1, so 25.400 can only have come from the box. The holes are at 90
    // and 270 degrees, and the tiny remainder of cos 90 must print as 0.000 without a minus sign.
    EXPECT_EQ(HoleList(),
              "Holes = 2\r\nAngle = 90.000\r\nRadius = 25.400\r\nX Center = 0.000\r\nY Center = 0.000\r\n\r\n"
              "X0.000 Y25.400\r\nX0.000 Y-25.400\r\n");
    EXPECT_EQ(form->Edit2->Text(), "90°0'0\"");
}

// With no opener, or one that fails, the user learns where the list is.
TEST_F(BhcTest, AListNothingCanOpenIsToldWithItsPlace) {
    const std::string told = "The file " + (fs::canonical(dir) / "TEMP.TXT").string() + " could not be opened.";
    // The first opener does not exist and so cannot start; the second starts and exits with a
    // failure status. Both must lead to the same message.
    for (const std::string& opener : {(dir / "no-such-opener").string(), std::string("/bin/false")}) {
        SCOPED_TRACE(opener);
        env.ClearRecords();
        env.UseDesktopOpener(opener);
        Click(form->Button2);
        Solve({{"Holes", "4"}, {"Radius", "2"}, {"Dia", "0.5"}});
        Click(form->Button5);
        // An opener's failure may be known only after it has run, so events are processed until
        // the message arrives instead of checking straight after the click.
        EXPECT_TRUE(PumpUntil([&] { return !env.messages.empty(); }));
        EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{told}));
        // The list itself is written and kept; failing to open it does not undo it.
        EXPECT_EQ(HoleList().substr(0, 10), "Holes = 4\r");
        EXPECT_EQ(Focused(form.get()), form->Button2);
    }
}

TEST_F(BhcTest, HoleListWritesNothingWithoutACompleteSolveOrOnABadBox) {
    Enter(form->Edit1, "4");
    Click(form->Button5);  // nothing solved yet
    EXPECT_FALSE(fs::exists("TEMP.TXT"));
    EXPECT_EQ(Focused(form.get()), form->Button2);

    Solve({{"Holes", "4"}, {"Radius", "2"}, {"Dia", "0.5"}});
    // The solve is complete, so it is the unreadable centre that stops the list, and it does so
    // before the file is created.
    Type(form->Edit8, "ten");
    Click(form->Button5);
    EXPECT_FALSE(fs::exists("TEMP.TXT"));
    EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{"'ten' is not a valid floating point value."}));
    EXPECT_TRUE(env.opened.empty());

    // A list that cannot be written: the error box, and no editor.
    env.ClearRecords();
    Type(form->Edit8, "0");
    // A folder with the list's name makes opening the file for writing fail.
    fs::create_directory("TEMP.TXT");
    Click(form->Button5);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].title, "Tarnwick");
    EXPECT_TRUE(env.opened.empty());
    EXPECT_TRUE(env.started.empty());
}

// A list that stops part-way, past the file-size limit or on a full disk:
// "Disk full.", no editor, and no partial list left behind; a link in the
// list's place is not ours to remove.
TEST_F(BhcTest, HoleListThatCannotBeWrittenWhole) {
    // Twelve holes make a list well over 100 bytes with a heading of about 85, so the limit used
    // below is hit among the hole lines, after part of the file is written.
    Solve({{"Holes", "12"}, {"Radius", "2"}, {"Dia", "0.5"}});
    // Returns its verdict instead of using EXPECT, because it also runs in a child process, where
    // a recorded failure would not reach this one; the child passes it on as its exit status.
    auto list = [this] {
        env.ClearRecords();
        Click(form->Button5);
        return env.MessageTexts() == std::vector<std::string>{"Disk full."} && env.opened.empty() &&
               env.started.empty();
    };
    WriteFileBytes("TEMP.TXT", std::vector<std::uint8_t>(300, 'x'));  // an earlier list
    // The size limit is confined to the child so that it cannot affect the rest of the test. Files
    // are shared between the two, so the folder can be checked from here: neither the earlier list
    // nor a partial one may remain.
    EXPECT_EQ(RunInChild([&] { return list() ? 0 : 1; }, {.fileSizeLimit = 100}), 0);
    EXPECT_EQ(FolderEntries("."), std::vector<std::string>{});

    // The link points to a file that does not exist yet, so writing through it may create "notes".
    // The link has to survive, and remove() below does not mind if "notes" is missing.
    fs::create_symlink("notes", "TEMP.TXT");
    EXPECT_EQ(RunInChild([&] { return list() ? 0 : 1; }, {.fileSizeLimit = 100}), 0);
    EXPECT_TRUE(fs::is_symlink("TEMP.TXT"));
    fs::remove("TEMP.TXT");
    fs::remove("notes");

    SmallFileSystem disk;
    // Skipping ends the test here, after the file-size cases above have already been checked.
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    ASSERT_EQ(::chdir(disk.Path().c_str()), 0);
    disk.FillLeaving(0);
    // The result is kept and the folder changed back before it is checked, so the test is no
    // longer standing in the small file system when that goes away at the end.
    bool shown = list();
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    EXPECT_TRUE(shown);
    // The file that fills the disk is all that may be left.
    EXPECT_EQ(FolderEntries(disk.Path()), std::vector<std::string>{".filler"});
}

TEST_F(BhcTest, ASolvedPatternIsDrawnOnTheSilverPanel) {
    form->Show();
    // The centre of 1 and -2 belongs to the hole list; the drawing stays put, with its centre line
    // still at y = 200.
    Solve({{"Holes", "12"}, {"Angle", "15"}, {"Radius", "3"}, {"Dia", "0.75"}, {"XCen", "1"}, {"YCen", "-2"}});
    EXPECT_EQ(PixelAt(form->Panel1, 5, 300), clSilver);
    EXPECT_TRUE(Dark(300, 200));
}

}  // namespace
