// The feeds and speeds window driven as the user drives it: typing into the
// boxes, leaving them, picking from the lists and pressing the buttons.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "calculators/feeds/feedsped.h"
#include "platform/testing.h"

using namespace testing_platform;

namespace {

using Box = TEdit* Tfeedsped::*;
using Typed = std::vector<std::pair<Box, std::string>>;

// Positions in the window's three lists, in the item order that the first test pins: Face Mill is
// the third item, so 2. If an item is inserted in a list, these numbers have to move with it, or
// the tests will quietly choose something else.
enum Work { Aluminium = 0 };
enum CutterMaterial { HSS = 0 };
enum CutterType { EndMill = 0, FaceMill = 2, Drill = 3, TapType = 4, Bore = 6 };

// Gives each test its own environment and window. The environment is declared first, so it is
// built before the window and destroyed after it. A test that opens several windows in a loop
// keeps the same environment, so the messages of earlier rounds stay until they are cleared.
class Feeds : public ::testing::Test {
protected:
    TestEnvironment env;
    std::unique_ptr<Tfeedsped> f;

    // Replaces the current window with a fresh one, so a loop can start each case with empty
    // boxes. The units caption has to be set before Show, because the window labels itself from
    // that caption when it is activated.
    void Open(bool mm = false) {
        f = std::make_unique<Tfeedsped>();
        if (mm) f->Button4->SetCaption("mm");
        f->Show();
    }
    // Each box is clicked into and typed, as the user would; the last one is left with Tab.
    void TypeAndLeave(const Typed& typed) {
        // Clicking into the next box leaves the one before it, so the exit handlers run between
        // entries and the order of the pairs decides which solve happens. The boxes are member
        // pointers, so a table of cases can be built before any window exists.
        for (const auto& [box, text] : typed) Enter(f.get()->*box, text);
        PressTab(f.get());
    }
    // Selects as the user does, which raises the list's change event; setting the index by code
    // does not. Focusing the list first also leaves the current box, which can run that box's
    // solve.
    void Choose(TComboBox* list, int index) {
        Focus(list);
        list->SelectItemAsUser(index);
    }
    void ChooseAll(int work, int cutter, int type) {
        Choose(f->ComboBox4, work);
        Choose(f->ComboBox5, cutter);
        Choose(f->ComboBox6, type);
    }
    // The order is fixed: diameter, surface speed, spindle speed, teeth, feed per tooth or thread,
    // feed rate. The literal lists in the tests below depend on it.
    std::vector<std::string> Texts() const {
        return {f->DiaEdit->Text(), f->SfpmEdit->Text(), f->RpmEdit->Text(),
                f->TeethEdit->Text(), f->FptEdit->Text(), f->IpmEdit->Text()};
    }
    // The tap-mode example in inch, up to the feed solve.
    void TapInchToFeedSolve() {
        // Tap mode comes first because entering it clears boxes. The speed solve then gives 30 *
        // 12 / (pi * 0.25) = 458.3662 rev/min, and 20 threads per inch gives a feed of 458.3662 /
        // 20 = 22.918310. The assertion inside ends this helper alone; the calling test carries
        // on.
        Click(f->CheckBox1);
        TypeAndLeave({{&Tfeedsped::DiaEdit, "0.25"}, {&Tfeedsped::SfpmEdit, "30"}});
        ASSERT_EQ(Focused(f.get()), f->FptEdit);
        Type(f->FptEdit, "20");
        PressTab(f.get());
    }
};

TEST_F(Feeds, WindowStartsWithEmptyListsAndTheirItems) {
    Open();
    EXPECT_EQ(f->Caption(), "Feeds & Speeds");
    EXPECT_EQ(f->ComboBox4->Items(), (std::vector<std::string>{"Aluminium", "Brass", "Copper", "Mild Steel",
                                                               "P.H. 4140", "Tool Steel", "Stainless Steel"}));
    EXPECT_EQ(f->ComboBox5->Items(),
              (std::vector<std::string>{"HSS", "Coated HSS", "Carbide", "Coated Carbide", "Ceramic", "Diamond"}));
    EXPECT_EQ(f->ComboBox6->Items(), (std::vector<std::string>{"End Mill", "Side Mill", "Face Mill", "Drill", "Tap",
                                                               "Ream", "Bore", "Turn"}));
    // An index of -1 with an empty text means that nothing is chosen, so no speed is suggested
    // until the user picks.
    for (TComboBox* c : {f->ComboBox4, f->ComboBox5, f->ComboBox6}) {
        EXPECT_EQ(c->ItemIndex(), -1);
        EXPECT_EQ(c->Text(), "");
    }
    EXPECT_EQ(f->Label2->Caption(), "SFPM=");
    EXPECT_EQ(f->Label4->Caption(), "in.PM=");
    EXPECT_EQ(Focused(f.get()), f->DiaEdit);
    PressF1(f.get());
    ASSERT_EQ(env.helpCalls.size(), 1u);
    EXPECT_EQ(env.helpCalls[0].topic, 11);
}

TEST_F(Feeds, ActivationRelabelsByTheUnitsCaption) {
    Open(true);
    EXPECT_EQ((std::vector<std::string>{f->Label2->Caption(), f->Label4->Caption(), f->Label7->Caption(),
                                        f->Label8->Caption(), f->Label9->Caption()}),
              (std::vector<std::string>{"SMPM=", "mm.PM=", "mm", "mm", "mm / Thread"}));
}

TEST_F(Feeds, EnterStepsThroughBoxesAndListsSkippingTheDisabledTeeth) {
    Open();
    using Controls = std::vector<TWinControl*>;
    // Nine controls take part, so the tenth press shows the cycle starting again at the surface
    // speed.
    EXPECT_EQ(FocusAfterEachEnter(f.get(), 10),
              (Controls{f->SfpmEdit, f->RpmEdit, f->TeethEdit, f->FptEdit, f->IpmEdit, f->ComboBox4, f->ComboBox5,
                        f->ComboBox6, f->DiaEdit, f->SfpmEdit}));
    Click(f->CheckBox1);
    ASSERT_EQ(Focused(f.get()), f->DiaEdit);
    // With the teeth disabled there are eight stops, so ten presses go once round and two further,
    // ending on the spindle speed.
    EXPECT_EQ(FocusAfterEachEnter(f.get(), 10),
              (Controls{f->SfpmEdit, f->RpmEdit, f->FptEdit, f->IpmEdit, f->ComboBox4, f->ComboBox5, f->ComboBox6,
                        f->DiaEdit, f->SfpmEdit, f->RpmEdit}));
}

// One speed solve: what is typed, in order, and the texts expected afterwards. Texts are compared
// rather than numbers, so the count of decimals is part of what is checked.
struct SpeedCase {
    const char* name;
    bool mm;
    Typed typed;
    std::string dia, sfpm, rpm;
};

TEST_F(Feeds, SpeedSolves) {
    // The first case is 300 * 12 / (pi * 0.5) = 2291.8312, and the metric one is 90 * 1000 / (pi *
    // 12) = 2387.3241. Whichever of the three boxes is empty gets solved. In the zero case the
    // surface speed stays "300" without decimals, which shows that the solve wrote nothing back.
    const std::vector<SpeedCase> cases = {
        {"inch spindle speed", false, {{&Tfeedsped::DiaEdit, "0.5"}, {&Tfeedsped::SfpmEdit, "300"}},
         "0.500000", "300.000000", "2291.8312"},
        {"mm spindle speed", true, {{&Tfeedsped::DiaEdit, "12"}, {&Tfeedsped::SfpmEdit, "90"}},
         "12.000000", "90.000000", "2387.3241"},
        {"surface speed", false, {{&Tfeedsped::DiaEdit, "0.5"}, {&Tfeedsped::RpmEdit, "1000"}},
         "0.500000", "130.899690", "1000.0000"},
        {"diameter", false, {{&Tfeedsped::RpmEdit, "1000"}, {&Tfeedsped::SfpmEdit, "300"}},
         "1.145916", "300.000000", "1000.0000"},
        {"zero diameter stops silently", false, {{&Tfeedsped::DiaEdit, "0"}, {&Tfeedsped::SfpmEdit, "300"}},
         "0.0000", "300", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.mm);
        TypeAndLeave(c.typed);
        EXPECT_EQ(f->DiaEdit->Text(), c.dia);
        EXPECT_EQ(f->SfpmEdit->Text(), c.sfpm);
        EXPECT_EQ(f->RpmEdit->Text(), c.rpm);
        EXPECT_TRUE(env.messages.empty());
    }
    // A solve moves on to the teeth, or to Clear once they are filled.
    Open();
    // The teeth are typed first so that they are already filled when the speed solve picks the
    // next focus.
    TypeAndLeave({{&Tfeedsped::TeethEdit, "2"}, {&Tfeedsped::DiaEdit, "0.5"}, {&Tfeedsped::SfpmEdit, "300"}});
    EXPECT_EQ(Focused(f.get()), f->Button2);
    // With the three speed boxes filled a changed spindle speed solves nothing;
    // a changed surface speed gives a new spindle speed.
    TypeAndLeave({{&Tfeedsped::RpmEdit, "1000"}});
    // The text is still "1000", not "1000.0000", so no solve has rewritten the box.
    EXPECT_EQ(f->RpmEdit->Text(), "1000");
    EXPECT_EQ(f->SfpmEdit->Text(), "300.000000");
    TypeAndLeave({{&Tfeedsped::SfpmEdit, "150"}});
    EXPECT_EQ(f->RpmEdit->Text(), "1145.9156");
}

TEST_F(Feeds, DiameterSizeTextIsReadBeforeTheSolve) {
    Open();
    TypeAndLeave({{&Tfeedsped::DiaEdit, "1/2"}});
    // Leaving the box turns the fraction into a decimal with four places. The six places further
    // down come from the solve, which writes its inputs back in its own format.
    EXPECT_EQ(f->DiaEdit->Text(), "0.5000");
    TypeAndLeave({{&Tfeedsped::SfpmEdit, "300"}});
    EXPECT_EQ(f->DiaEdit->Text(), "0.500000");
    EXPECT_EQ(f->RpmEdit->Text(), "2291.8312");
}

TEST_F(Feeds, SpeedSolveFaults) {
    // The diameter is solved by dividing the surface speed by the spindle speed. With a spindle
    // speed of 0, a surface speed of 300 is a number over zero, while 0 is zero over zero, which
    // floating point reports as a different fault.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"300", "Floating point division by zero."},
        {"0", "Invalid floating point operation."},
    };
    for (const auto& [sfpm, message] : cases) {
        SCOPED_TRACE(sfpm);
        Open();
        // The environment outlives the window, so without this the second case would also see the
        // message of the first.
        env.messages.clear();
        TypeAndLeave({{&Tfeedsped::RpmEdit, "0"}, {&Tfeedsped::SfpmEdit, sfpm}});
        ASSERT_EQ(env.MessageTexts(), std::vector<std::string>{message});
        EXPECT_EQ(env.messages[0].title, "Tarnwick");
        EXPECT_EQ(f->DiaEdit->Text(), "");
        EXPECT_EQ(f->RpmEdit->Text(), "0");
    }
}

// Filling all the boxes links the two solves: a new surface speed changes the spindle speed, which
// in turn changes the feed rate. Here 2291.8312 * 4 * 0.002 = 18.334650, and halving the surface
// speed halves both results.
TEST_F(Feeds, ChangedSurfaceSpeedWithEveryBoxFilledResolvesSpeedAndFeed) {
    Open();
    TypeAndLeave({{&Tfeedsped::DiaEdit, "0.5"}, {&Tfeedsped::SfpmEdit, "300"}, {&Tfeedsped::TeethEdit, "4"},
                  {&Tfeedsped::FptEdit, "0.002"}});
    EXPECT_EQ(f->IpmEdit->Text(), "18.334650");
    TypeAndLeave({{&Tfeedsped::SfpmEdit, "150"}});
    EXPECT_EQ(f->RpmEdit->Text(), "1145.9156");
    EXPECT_EQ(f->IpmEdit->Text(), "9.167325");
    EXPECT_EQ(Focused(f.get()), f->Button2);
    // A typed spindle speed is overwritten from the diameter and surface speed.
    TypeAndLeave({{&Tfeedsped::RpmEdit, "1000"}});
    // The same entry stays as typed when just the three speed boxes are filled, as SpeedSolves
    // shows. Once the feed boxes are filled too, the diameter and surface speed win.
    EXPECT_EQ(f->RpmEdit->Text(), "1145.9156");
    EXPECT_EQ(f->SfpmEdit->Text(), "150.000000");
}

// One feed solve. The tap flag changes what the feed box means: threads per inch in inch units,
// pitch in metric, and the teeth are not used.
struct FeedCase {
    const char* name;
    bool mm, tap;
    Typed typed;
    std::string teeth, fpt, ipm;
};

TEST_F(Feeds, FeedSolves) {
    // Metric values pass through inches rounded to six decimals. A feed of 0.05 mm becomes
    // 0.001969 in. and returns as 0.050013, while the rate becomes 7.874016 and returns as
    // 200.000006. A pitch of 1.25 mm is 20.32 threads per inch, so 500 / 20.32 = 24.606299 in., or
    // 624.999995 mm. The odd last digits are therefore expected results, not noise to round away.
    const std::vector<FeedCase> cases = {
        {"inch", false, false,
         {{&Tfeedsped::RpmEdit, "1000"}, {&Tfeedsped::TeethEdit, "4"}, {&Tfeedsped::FptEdit, "0.002"}},
         "4", "0.002000", "8.000000"},
        {"mm through six decimals of an inch", true, false,
         {{&Tfeedsped::RpmEdit, "1000"}, {&Tfeedsped::TeethEdit, "4"}, {&Tfeedsped::FptEdit, "0.05"}},
         "4", "0.050013", "200.000006"},
        {"tap feed rate", false, true, {{&Tfeedsped::RpmEdit, "500"}, {&Tfeedsped::FptEdit, "20"}},
         "", "20.000000", "25.000000"},
        {"tap thread count", false, true, {{&Tfeedsped::RpmEdit, "500"}, {&Tfeedsped::IpmEdit, "25"}},
         "", "20.000000", "25.000000"},
        {"mm pitch feed rate", true, true, {{&Tfeedsped::RpmEdit, "500"}, {&Tfeedsped::FptEdit, "1.25"}},
         "", "1.250000", "624.999995"},
        {"tap with no spindle speed stops", false, true, {{&Tfeedsped::RpmEdit, "0"}, {&Tfeedsped::IpmEdit, "25"}},
         "", "", "25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.mm);
        // The click has to come before the typing, since entering tap mode clears boxes.
        if (c.tap) Click(f->CheckBox1);
        TypeAndLeave(c.typed);
        EXPECT_EQ(f->TeethEdit->Text(), c.teeth);
        EXPECT_EQ(f->FptEdit->Text(), c.fpt);
        EXPECT_EQ(f->IpmEdit->Text(), c.ipm);
        EXPECT_TRUE(env.messages.empty());
    }
}

TEST_F(Feeds, FeedFocusAndTheFeedRateBoxOutsideTapMode) {
    Open();
    TypeAndLeave({{&Tfeedsped::RpmEdit, "1000"}, {&Tfeedsped::TeethEdit, "4"}, {&Tfeedsped::FptEdit, "0.002"}});
    EXPECT_EQ(Focused(f.get()), f->Button2);
    // Outside tap mode the feed rate is a result and nothing is solved from it: the typed 12 stays
    // unformatted and the feed per tooth does not move.
    TypeAndLeave({{&Tfeedsped::IpmEdit, "12"}});
    EXPECT_EQ(f->IpmEdit->Text(), "12");
    EXPECT_EQ(f->FptEdit->Text(), "0.002000");
    // A changed feed per tooth empties the rate and solves it again.
    TypeAndLeave({{&Tfeedsped::FptEdit, "0.003"}});
    // The solve gives 1000 * 4 * 0.003 = 12, the same value as the one typed before. The six
    // decimals are what prove that the box was solved again.
    EXPECT_EQ(f->IpmEdit->Text(), "12.000000");
}

// One feed solve that ends in a message instead of a result.
struct FeedFault {
    const char* name;
    bool tap;
    Typed typed;
    std::string message;
};

TEST_F(Feeds, FeedSolveFaults) {
    // Both tap cases divide the spindle speed, 500 / 0, once to find the feed rate and once to
    // find the thread count. The first case fails earlier, when the empty spindle speed is read as
    // a number.
    const std::vector<FeedFault> cases = {
        {"empty spindle speed", false, {{&Tfeedsped::TeethEdit, "4"}, {&Tfeedsped::FptEdit, "0.002"}},
         "'' is not a valid floating point value."},
        {"zero threads", true, {{&Tfeedsped::RpmEdit, "500"}, {&Tfeedsped::FptEdit, "0"}},
         "Floating point division by zero."},
        {"zero feed rate", true, {{&Tfeedsped::RpmEdit, "500"}, {&Tfeedsped::IpmEdit, "0"}},
         "Floating point division by zero."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        if (c.tap) Click(f->CheckBox1);
        // Drops the messages of the case before, so the comparison below sees this case alone.
        env.messages.clear();
        TypeAndLeave(c.typed);
        EXPECT_EQ(env.MessageTexts(), std::vector<std::string>{c.message});
    }
    // The boxes keep what they showed when the solve stopped.
    EXPECT_EQ(f->FptEdit->Text(), "");
    EXPECT_EQ(f->IpmEdit->Text(), "0");
}

// The thread count is worked out in inches and then turned into a pitch. A failure between those
// two steps must not leave the inch figure in a box labelled in millimetres.
TEST_F(Feeds, MetricTapSolveNeverLeavesAnInchValueBehind) {
    Open(true);
    Click(f->CheckBox1);
    // So high a feed rate makes a thread count that rounds to nothing in six decimals.
    TypeAndLeave({{&Tfeedsped::RpmEdit, "1"}, {&Tfeedsped::IpmEdit, "1E10"}});
    EXPECT_EQ(env.MessageTexts(), std::vector<std::string>{"Floating point division by zero."});
    EXPECT_EQ(f->FptEdit->Text(), "");
    EXPECT_EQ(f->IpmEdit->Text(), "1E10");
}

// The feed is cut down to a whole number of inches per minute and the spindle speed follows from
// it: 22.918310 becomes 22, then 22 * 20 = 440 rev/min, and the surface speed is pi * 0.25 * 440 /
// 12 = 28.797933. The thread count has to stay as it is, since the tap fixes it.
TEST_F(Feeds, TapModeEvenSpeedAndFeedInInch) {
    Open();
    TapInchToFeedSolve();
    EXPECT_EQ(f->RpmEdit->Text(), "458.3662");
    EXPECT_EQ(f->IpmEdit->Text(), "22.918310");
    ASSERT_EQ(Focused(f.get()), f->Button1);
    PressEnter(f.get());  // presses "Even Speed && Feed"
    EXPECT_EQ(f->RpmEdit->Text(), "440.0000");
    EXPECT_EQ(f->IpmEdit->Text(), "22.000000");
    EXPECT_EQ(f->SfpmEdit->Text(), "28.797933");
    EXPECT_EQ(f->FptEdit->Text(), "20.000000");
    EXPECT_EQ(Focused(f.get()), f->Button2);

    // With all five filled, a changed surface speed goes round again to the even values.
    TypeAndLeave({{&Tfeedsped::SfpmEdit, "30"}});
    EXPECT_EQ(f->RpmEdit->Text(), "440.0000");
    EXPECT_EQ(f->IpmEdit->Text(), "22.000000");
    EXPECT_EQ(f->SfpmEdit->Text(), "28.797933");
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(Feeds, TapModeEvenSpeedAndFeedInMM) {
    Open(true);
    Click(f->CheckBox1);
    // These two entries solve the surface speed, which makes three filled boxes. The pitch and the
    // feed rate solved from it bring the count to five.
    TypeAndLeave({{&Tfeedsped::DiaEdit, "6"}, {&Tfeedsped::RpmEdit, "455.7"}});
    Type(f->FptEdit, "1.25");
    PressTab(f.get());
    ASSERT_EQ(Texts()[0], "6.000000");
    // Five is the full count in tap mode, where the teeth stay empty. The button evens the values
    // at that count, so a shortfall here would make the checks below fail for the wrong reason.
    ASSERT_EQ(f->Boxes() + f->Boxes1(), 5);
    Click(f->Button1);
    EXPECT_EQ(f->RpmEdit->Text(), "440.0000");
    // The pitch of 1.25 mm is 25 twentieths, so a spindle speed that is a multiple of 20 gives a
    // whole feed: 455.7 goes down to 440, and 440 * 1.25 = 550.
    EXPECT_EQ(f->IpmEdit->Text(), "550.000000");
    EXPECT_EQ(f->FptEdit->Text(), "1.250000");
    EXPECT_TRUE(env.messages.empty());
}

// A pitch that is a whole number of twentieths of a millimetre, or a speed
// that is a whole number of threads per inch, counts as whole though the
// 6-byte real holds 0.8 or 9.6 a little off.
TEST_F(Feeds, EvenSpeedAndFeedTakesAWholeCountOfStepsAsWhole) {
    // A pitch of 0.8 mm is 16 twentieths, but the stored value can put the quotient just under 16,
    // and plain truncation would then treat it as uneven. In inch units 480.5 / 9.6 is 50.05, so
    // the feed becomes 50 and the speed 50 * 9.6 = 480; from 490.5 the feed is 51 and the speed
    // 489.6.
    const struct {
        bool mm;
        const char *thread, *rpm;
        const char *evenRpm, *feed;
    } cases[] = {
        {true, "0.8", "455.7", "440.0000", "352.000000"},
        {true, "0.7", "455.7", "440.0000", "308.000000"},
        {true, "0.35", "455.7", "440.0000", "154.000000"},
        {true, "0.45", "471.2", "460.0000", "207.000000"},
        {true, "0.76", "455.7", "455.0000", "345.800000"},  // no whole number of twentieths
        {false, "9.6", "480.5", "480.0000", "50.000000"},
        {false, "9.6", "490.5", "489.6000", "51.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mm ? "mm " : "inch ") + c.thread + " at " + c.rpm);
        Open(c.mm);
        Click(f->CheckBox1);
        // The diameter does not affect the expected values. It is there so that the surface speed
        // can be solved and the count reaches five.
        TypeAndLeave({{&Tfeedsped::DiaEdit, "6"}, {&Tfeedsped::RpmEdit, c.rpm}});
        Type(f->FptEdit, c.thread);
        PressTab(f.get());
        ASSERT_EQ(f->Boxes() + f->Boxes1(), 5);
        Click(f->Button1);
        EXPECT_EQ(f->RpmEdit->Text(), c.evenRpm);
        EXPECT_EQ(f->IpmEdit->Text(), c.feed);
    }
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(Feeds, EvenSpeedAndFeedGuards) {
    Open();
    // Not five boxes: back to the diameter.
    TypeAndLeave({{&Tfeedsped::DiaEdit, "0.5"}});
    Click(f->Button1);
    EXPECT_EQ(Focused(f.get()), f->DiaEdit);
    // Outside tap mode five boxes only move the focus to Clear.
    TypeAndLeave({{&Tfeedsped::SfpmEdit, "300"}, {&Tfeedsped::TeethEdit, "4"}, {&Tfeedsped::FptEdit, "0.002"}});
    // Emptying the sixth box by code gives a count of five without leaving a box, so no solve
    // fills it again before the button is pressed.
    f->IpmEdit->SetText("");
    const auto before = Texts();
    Click(f->Button1);
    EXPECT_EQ(Focused(f.get()), f->Button2);
    EXPECT_EQ(Texts(), before);
    // Zero threads per inch changes nothing.
    Open();
    TapInchToFeedSolve();
    // The feed solve has already moved the focus to the button, so clicking it leaves no box and
    // the zero reaches the handler as it stands.
    f->FptEdit->SetText("0");
    const auto tapped = Texts();
    Click(f->Button1);
    EXPECT_EQ(Texts(), tapped);
    EXPECT_TRUE(env.messages.empty());
}

// One suggestion from the three lists, with no diameter entered, so nothing is solved from it.
struct SuggestCase {
    const char* name;
    bool mm;
    int type;
    std::string sfpm;
    bool tap;
};

TEST_F(Feeds, SuggestedSurfaceSpeeds) {
    // The tap speed is a third of the end mill's, 300 / 3 = 100. The metric text shows its full
    // digits because a suggestion is written unformatted; a solve is what brings it to six
    // decimals.
    const std::vector<SuggestCase> cases = {
        {"end mill", false, EndMill, "300", false},
        {"tap enters tap mode", false, TapType, "100", true},
        {"metres per minute in 6-byte rounding", true, EndMill, "91.4400026481599", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.mm);
        ChooseAll(Aluminium, HSS, c.type);
        EXPECT_EQ(f->SfpmEdit->Text(), c.sfpm);
        EXPECT_EQ(f->CheckBox1->Checked(), c.tap);
        EXPECT_EQ(f->TeethEdit->Enabled(), !c.tap);
        EXPECT_EQ(f->Label3->Caption(), c.tap ? "Pitch =" : "FPT =");
        EXPECT_EQ(f->ComboBox6->ItemIndex(), c.type);
        EXPECT_EQ(Focused(f.get()), f->DiaEdit);
    }
    // With a diameter the spindle speed follows at once.
    Open();
    // With the diameter present, the suggestion completes a pair and the speed solve runs. It also
    // rewrites the "300" as "300.000000".
    TypeAndLeave({{&Tfeedsped::DiaEdit, "0.5"}});
    ChooseAll(Aluminium, HSS, EndMill);
    EXPECT_EQ(f->SfpmEdit->Text(), "300.000000");
    EXPECT_EQ(f->RpmEdit->Text(), "2291.8312");
}

// One suggested feed per tooth, which needs a diameter as well as the three lists.
struct FeedPerToothCase {
    const char* name;
    bool mm;
    int type;
    std::string dia, fpt, teeth;
};

TEST_F(Feeds, SuggestedFeedPerTooth) {
    // The teeth column tells the single-edged cutters from the rest: drill and bore fill in 1,
    // while the mills leave the count to the user.
    const std::vector<FeedPerToothCase> cases = {
        {"end mill", false, EndMill, "0.5", "0.001750", ""},
        {"face mill in mm", true, FaceMill, "12", "0.150000", ""},
        {"drill writes one tooth", false, Drill, "0.5", "0.007500", "1"},
        {"bore in mm", true, Bore, "12", "0.200000", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.mm);
        ChooseAll(Aluminium, HSS, c.type);
        // The diameter solves the speed; leaving the empty teeth box runs the feed solve.
        TypeAndLeave({{&Tfeedsped::DiaEdit, c.dia}});
        ASSERT_EQ(Focused(f.get()), f->TeethEdit);
        PressTab(f.get());
        EXPECT_EQ(f->FptEdit->Text(), c.fpt);
        EXPECT_EQ(f->TeethEdit->Text(), c.teeth);
    }
    // The suggestion replaces a typed feed per tooth, and feeds the rate.
    Open();
    ChooseAll(Aluminium, HSS, EndMill);
    TypeAndLeave({{&Tfeedsped::DiaEdit, "0.5"}});
    TypeAndLeave({{&Tfeedsped::FptEdit, "0.01"}, {&Tfeedsped::TeethEdit, "4"}});
    // The typed 0.01 is gone. The rate uses the suggested value: 2291.8312 * 4 * 0.00175 =
    // 16.042818.
    EXPECT_EQ(f->FptEdit->Text(), "0.001750");
    EXPECT_EQ(f->IpmEdit->Text(), "16.042818");
}

TEST_F(Feeds, UncheckingTapLeavesTapModeWithTheEndMill) {
    Open();
    ChooseAll(Aluminium, HSS, TapType);
    ASSERT_TRUE(f->CheckBox1->Checked());
    EXPECT_EQ(f->Label7->Caption(), "TPI");
    // Unchecking cannot leave Tap in the list, so the End Mill takes its place and the suggestion
    // runs for it. That is why the surface speed ends at 300 instead of the tap's 100.
    Click(f->CheckBox1);
    EXPECT_FALSE(f->CheckBox1->Checked());
    EXPECT_EQ(f->ComboBox6->Text(), "End Mill");
    EXPECT_EQ(f->Label3->Caption(), "FPT =");
    EXPECT_EQ(f->Label7->Caption(), "in.");
    EXPECT_TRUE(f->TeethEdit->Enabled());
    EXPECT_TRUE(f->Label5->Enabled());
    EXPECT_EQ(f->SfpmEdit->Text(), "300");
}

TEST_F(Feeds, CheckBoxCodeChangesRunTheHandlerAndListIndexByCodeDoesNot) {
    Open(true);
    ChooseAll(Aluminium, HSS, EndMill);
    TypeAndLeave({{&Tfeedsped::DiaEdit, "12"}});
    // No change event: neither the suggestion nor the boxes move.
    const auto before = Texts();
    // Both lists now show a new choice while the boxes still belong to the old one. The suggestion
    // made further down reads the lists as they are then, so it uses Brass.
    f->ComboBox4->SetItemIndex(1);
    f->ComboBox6->SetItemIndex(TapType);
    EXPECT_EQ(Texts(), before);
    EXPECT_EQ(f->ComboBox4->Text(), "Brass");
    // Checked by code: tap mode with its clearing.
    f->CheckBox1->SetChecked(true);
    EXPECT_EQ(f->Label3->Caption(), "Pitch =");
    EXPECT_EQ(f->Label7->Caption(), "mm");
    EXPECT_EQ(f->DiaEdit->Text(), "");
    // The first eight characters are enough to recognise the value. The digits after them come
    // from 6-byte rounding and are not the concern here.
    EXPECT_EQ(f->SfpmEdit->Text().substr(0, 8), "20.32000");  // 200 / 3 in metres per minute
}

TEST_F(Feeds, ClearAndReset) {
    Open();
    ChooseAll(Aluminium, HSS, EndMill);
    TypeAndLeave({{&Tfeedsped::DiaEdit, "0.5"}, {&Tfeedsped::TeethEdit, "4"}});
    ASSERT_EQ(f->IpmEdit->Text().empty(), false);
    Click(f->Button2);
    // The surface speed is not left over from before: the lists are still chosen, so clearing
    // suggests 300 again, unformatted and without a diameter to solve from.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"", "300", "", "", "", ""}));
    EXPECT_EQ(Focused(f.get()), f->DiaEdit);

    // Reset outside tap mode keeps the boxes.
    TypeAndLeave({{&Tfeedsped::DiaEdit, "0.5"}});
    Focus(f->Button3);  // leaving the teeth writes the suggested feed first
    const auto before = Texts();
    Click(f->Button3);
    EXPECT_EQ(Texts(), before);
    for (TComboBox* c : {f->ComboBox4, f->ComboBox5, f->ComboBox6}) EXPECT_EQ(c->ItemIndex(), -1);

    // Reset in tap mode leaves it, and its clearing finds no lists to suggest from.
    ChooseAll(Aluminium, HSS, TapType);
    TypeAndLeave({{&Tfeedsped::DiaEdit, "0.25"}});
    Click(f->Button3);
    EXPECT_FALSE(f->CheckBox1->Checked());
    // Six empty texts, the surface speed among them, which shows that the lists were reset before
    // the clearing could suggest a speed.
    EXPECT_EQ(Texts(), std::vector<std::string>(6));
    EXPECT_EQ(f->Label3->Caption(), "FPT =");
    EXPECT_EQ(f->ComboBox6->ItemIndex(), -1);
}

TEST_F(Feeds, UnitsToggleByFilling) {
    // Nothing filled: labels only.
    Open();
    Click(f->Button4);
    EXPECT_EQ(f->Button4->Caption(), "mm");
    EXPECT_EQ(f->Label2->Caption(), "SMPM=");
    EXPECT_EQ(Focused(f.get()), f->DiaEdit);
    Click(f->Button4);
    EXPECT_EQ(f->Button4->Caption(), "Inch");
    EXPECT_EQ(f->Label8->Caption(), "in.");

    // A partial filling: nothing at all.
    TypeAndLeave({{&Tfeedsped::DiaEdit, "0.5"}, {&Tfeedsped::RpmEdit, "1000"}});
    // The two entries above have solved the surface speed, so it is emptied by code. That leaves
    // two boxes filled, which is none of the fillings the units button acts on.
    f->SfpmEdit->SetText("");
    Click(f->Button4);
    EXPECT_EQ(f->Button4->Caption(), "Inch");
    EXPECT_EQ(f->Label2->Caption(), "SFPM=");
    EXPECT_EQ(f->DiaEdit->Text(), "0.500000");

    // The surface speed alone converts.
    Click(f->Button2);
    Type(f->SfpmEdit, "300");
    Click(f->Button4);
    EXPECT_EQ(f->Button4->Caption(), "mm");
    EXPECT_EQ(f->SfpmEdit->Text(), "91.440003");
    Click(f->Button4);
    // The way back starts from the shown text 91.440003, already rounded to six decimals, so it
    // does not land exactly on 300.
    EXPECT_EQ(f->SfpmEdit->Text(), "300.000001");

    // Every box: all but the spindle speed and the teeth.
    Click(f->Button2);
    TypeAndLeave({{&Tfeedsped::DiaEdit, "0.5"}, {&Tfeedsped::SfpmEdit, "300"}, {&Tfeedsped::TeethEdit, "4"},
                  {&Tfeedsped::FptEdit, "0.002"}});
    Click(f->Button4);
    // Lengths and rates change by 25.4, as in 18.334650 * 25.4 = 465.700110. The spindle speed and
    // the teeth have no length unit and keep their text. The feed per tooth is written with five
    // decimals here, unlike the six that a solve gives it.
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"12.700000", "91.440003", "2291.8312", "4", "0.05080", "465.700110"}));
    EXPECT_EQ(f->Label4->Caption(), "mm.PM=");
    Click(f->Button4);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"0.500000", "300.000001", "2291.8312", "4", "0.00200", "18.334650"}));
}

// Threads per inch and pitch are reciprocal, so this conversion divides: 25.4 / 20 = 1.27 mm, and
// 25.4 / 1.27 = 20 on the way back. Five filled boxes count as complete here because the teeth are
// unused.
TEST_F(Feeds, UnitsToggleInTapModeTurnsThreadsIntoPitch) {
    Open();
    TapInchToFeedSolve();
    Click(f->Button4);
    EXPECT_EQ(f->FptEdit->Text(), "1.270000");
    EXPECT_EQ(f->Label7->Caption(), "mm");
    EXPECT_EQ(f->Label9->Caption(), "mm / Thread");
    Click(f->Button4);
    EXPECT_EQ(f->FptEdit->Text(), "20.000000");
    EXPECT_EQ(f->Label7->Caption(), "TPI");
}

}  // namespace
