// A small demonstration window proves the focus model, Enter handling and the
// error box that every calculator relies on.
#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "platform/testing.h"
#include "shared/numbers.h"

using namespace testing_platform;

namespace {

// Drives a small form of edits and buttons, and a few bare forms, through simulated keys, clicks
// and window switches. The checks cover where the focus ends, which handlers ran and what error
// boxes were recorded. Each test makes a TestEnvironment before any form, and reads the recorded
// boxes from its messages. The form logs the name of each box left in exits, and its key handler
// turns Enter into a move to the next tab stop. Tests that assign their own handler to a box or
// the form replace that default behaviour for it.
struct DemoForm : TForm {
    TPanel* Panel1;
    TEdit* Edit1;
    TEdit* Edit2;
    TEdit* Edit3;
    TButton* Button1;
    TButton* Button2;
    std::vector<std::string> exits;
    int clicks = 0;

    DemoForm() : TForm("Demo") {
        SetClientSize(300, 200);
        // Lets the form's OnKeyPress see keys typed into the boxes, which its Enter handling
        // relies on.
        SetKeyPreview(true);
        Panel1 = new TPanel(this);
        Panel1->SetBounds(0, 0, 300, 100);
        Edit1 = new TEdit(Panel1);
        Edit1->SetName("Edit1");
        Edit2 = new TEdit(Panel1);
        Edit2->SetName("Edit2");
        Edit3 = new TEdit(this);
        Edit3->SetName("Edit3");
        Button1 = new TButton(this);
        Button1->SetName("Button1");
        Button1->SetCaption("&Clear");
        // FindNextControl returns tab stops only, so Tab and Enter pass over the buttons; a click
        // or SetFocus can still focus them.
        Button1->SetTabStop(false);
        Button2 = new TButton(this);
        Button2->SetName("Button2");
        Button2->SetTabStop(false);
        // Edit2 before Edit1 inside the panel.
        Edit2->SetTabOrder(0);
        for (TEdit* e : {Edit1, Edit2, Edit3}) {
            e->OnExit = [this](TObject* s) { exits.push_back(static_cast<TEdit*>(s)->Name()); };
        }
        // Enter (13) moves on from the active control. Setting key to 0 through the reference eats
        // the key, so it does not travel on to the box.
        OnKeyPress = [this](TObject*, char& key) {
            if (key == 13) {
                SelectNext(ActiveControl(), true);
                key = 0;
            }
        };
        Button1->OnClick = [this](TObject*) { ++clicks; };
    }
};

// The walk order is Edit2, Edit1, Edit3. Starting on Edit2, four Tabs give Edit1, Edit3, Edit2 by
// wrapping, and Edit1 again; two Enters then continue the same walk to Edit3 and Edit2.
TEST(FocusModel, TabAndEnterFollowTheTabOrderAcrossPanelsAndWrap) {
    TestEnvironment env;
    DemoForm f;
    Focus(f.Edit2);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        PressTab(&f);
        seen.push_back(Focused(&f)->Name());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Edit1", "Edit3", "Edit2", "Edit1"}));
    PressEnter(&f);
    EXPECT_EQ(Focused(&f), f.Edit3);
    PressEnter(&f);
    EXPECT_EQ(Focused(&f), f.Edit2);  // buttons are no tab stops
    // Going backwards from the first box wraps to the end of the list, where the buttons are
    // skipped and Edit3 is found.
    PressTab(&f, true);
    EXPECT_EQ(Focused(&f), f.Edit3);
}

TEST(FocusModel, ExitFiresOnUserAndCodeMovesButNotOnAnErrorBox) {
    TestEnvironment env;
    DemoForm f;
    Focus(f.Edit1);
    // Drops whatever setting the start focus logged, so the list holds just the moves under test.
    f.exits.clear();
    Click(f.Edit3);  // the mouse
    f.Button2->SetFocus();  // code
    // Edit1 was left by the click and Edit3 by the SetFocus call, so both ways of moving raise the
    // exit once.
    EXPECT_EQ(f.exits, (std::vector<std::string>{"Edit1", "Edit3"}));

    Focus(f.Edit1);
    f.exits.clear();
    // The change handler throws while the box keeps the focus; the error box that follows must not
    // count as leaving Edit1.
    f.Edit1->OnChange = [](TObject*) { throw EZeroDivide(); };
    Type(f.Edit1, "5");
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_TRUE(f.exits.empty());
    EXPECT_EQ(Focused(&f), f.Edit1);
}

// Had the form's Enter handler taken the key, SelectNext would have moved the focus to a box. One
// click and an unmoved focus show that the button got it instead.
TEST(FocusModel, EnterOnAFocusedButtonPressesIt) {
    TestEnvironment env;
    DemoForm f;
    f.Button1->SetFocus();
    PressEnter(&f);
    EXPECT_EQ(f.clicks, 1);
    EXPECT_EQ(Focused(&f), f.Button1);
}

TEST(FocusModel, ExitHandlerMovingTheFocusWins) {
    TestEnvironment env;
    DemoForm f;
    Focus(f.Edit2);
    // Tab alone would lead from Edit2 to Edit1. The exit handler picks Button1 during that move,
    // and its choice must survive the rest of the move.
    f.Edit2->OnExit = [&](TObject*) { f.Button1->SetFocus(); };
    PressTab(&f);
    EXPECT_EQ(Focused(&f), f.Button1);
}

// A click into another box of an inactive window comes before the desktop's
// activation of the window: the box clicked takes the focus, not the one
// the window had, and the one it had is left as a click leaves it.
TEST(FocusModel, AClickThatBringsTheWindowBackKeepsTheBoxItChose) {
    TestEnvironment env;
    DemoForm f;
    f.Edit3->SetBounds(10, 120, 121, 25);  // clear of the buttons
    f.Show();
    Focus(f.Edit1);
    f.exits.clear();
    SwitchToOtherProgram();
    ClickThroughDesktop(f.Edit3);
    SwitchBackTo(&f);
    EXPECT_EQ(Focused(&f), f.Edit3);
    EXPECT_EQ(f.ActiveControl(), f.Edit3);
    // One entry for the whole round trip: neither losing the window nor its activation after the
    // click adds an exit.
    EXPECT_EQ(f.exits, (std::vector<std::string>{"Edit1"}));

    // Coming back without a click gives the focus back to the box it had.
    SwitchToOtherProgram();
    SwitchBackTo(&f);
    EXPECT_EQ(Focused(&f), f.Edit3);
    EXPECT_EQ(f.exits, (std::vector<std::string>{"Edit1"}));
    f.Hide();
}

TEST(ErrorBox, BadNumberAndDivisionByZeroShowTheClassLibraryBox) {
    TestEnvironment env;
    DemoForm f;
    Focus(f.Edit1);
    // Runs when Edit1 is left. Edit1 is parsed first, so "abc" fails before the zero in Edit3 is
    // looked at; with "1" both parse and the division fails.
    f.Edit1->OnExit = [&](TObject*) {
        Extended a = ParseNumber(f.Edit1->Text());
        Extended b = ParseNumber(f.Edit3->Text());
        f.Edit2->SetText(FormatFixed(Checked(a / b), 15, 7));
    };
    Type(f.Edit1, "abc");
    Type(f.Edit3, "0");
    PressTab(&f);
    // Stops the test here if no box was recorded, since the next lines index the list.
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].title, "Tarnwick");
    EXPECT_EQ(env.messages[0].text, "'abc' is not a valid floating point value.");
    EXPECT_EQ(env.messages[0].icon, TMsgBoxIcon::Stop);
    // The user's move went through; nothing else moved.
    EXPECT_EQ(Focused(&f), f.Edit3);

    Focus(f.Edit1);
    Type(f.Edit1, "1");
    PressTab(&f);
    ASSERT_EQ(env.messages.size(), 2u);
    EXPECT_EQ(env.messages[1].text, "Floating point division by zero.");
    // The error arises while the argument of SetText is worked out, so Edit2 is not written.
    EXPECT_EQ(f.Edit2->Text(), "");
}

TEST(ErrorBox, TitleIsCutTo63Characters) {
    TestEnvironment env;
    // Application outlives this test, so its title is put back, and before the assertions, since a
    // failed ASSERT leaves the test at once.
    std::string saved = Application->Title();
    Application->SetTitle(std::string(70, 'x'));
    Application->Dispatch([] { throw EInvalidOp(); });
    Application->SetTitle(saved);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].title.size(), 63u);
    EXPECT_EQ(env.messages[0].text, "Invalid floating point operation.");
}

// A failing key handler of the window stops the box's and eats the key. Inside
// a handler, an event raised by code fails with it; a focus move runs its exit
// as an event of its own, whose error leaves the handler going on.
TEST(ErrorBox, AFailureStopsItsHandlerAndWhatItRaisedButNotItsFocusMoves) {
    TestEnvironment env;
    DemoForm f;
    f.Show();
    Focus(f.Edit1);
    bool boxSawKey = false;
    f.OnKeyPress = [](TObject*, char& key) {
        if (key == 'x') throw EConvertError("'x' is not a valid floating point value");
    };
    f.Edit1->OnKeyPress = [&](TObject*, char&) { boxSawKey = true; };
    TypeThroughDesktop(&f, "x");
    // The text was thrown without a full stop; the box adds it.
    EXPECT_EQ(env.MessageTexts(), std::vector<std::string>{"'x' is not a valid floating point value."});
    EXPECT_FALSE(boxSawKey);
    EXPECT_EQ(f.Edit1->Text(), "");
    // A later key passes both handlers, so the failure cost just the one key.
    TypeThroughDesktop(&f, "7");
    EXPECT_TRUE(boxSawKey);
    EXPECT_EQ(f.Edit1->Text(), "7");

    env.ClearRecords();
    std::vector<std::string> steps;
    f.Edit3->OnExit = [](TObject*) { throw EZeroDivide(); };
    f.Edit2->OnChange = [](TObject*) { throw EInvalidOp(); };
    // Edit3's exit fails during the second SetFocus, shows its box, and the handler goes on to
    // "focus moved". SetText then writes "1" and raises OnChange, whose error comes back through
    // SetText and ends the handler before "text set".
    f.Button2->OnClick = [&](TObject*) {
        f.Edit3->SetFocus();
        f.Edit1->SetFocus();
        steps.push_back("focus moved");
        f.Edit2->SetText("1");
        steps.push_back("text set");
    };
    Click(f.Button2);
    EXPECT_EQ(env.MessageTexts(),
              (std::vector<std::string>{"Floating point division by zero.", "Invalid floating point operation."}));
    EXPECT_EQ(steps, std::vector<std::string>{"focus moved"});
    EXPECT_EQ(f.Edit2->Text(), "1");
    EXPECT_EQ(Focused(&f), f.Edit1);
    f.Hide();
}

TEST(Modal, AnsweredInsideItsLoopAndTheOwnerIsActiveAgain) {
    TestEnvironment env;
    DemoForm owner;
    TForm dialog("Dialog");
    auto* ok = new TBitBtn(&dialog);
    ok->SetKind(bkOK);
    int activations = 0;
    owner.OnActivate = [&](TObject*) { ++activations; };
    owner.Show();
    Focus(owner.Edit3);
    // Showing the owner has already activated it, so the count is compared with this value rather
    // than with zero.
    int before = activations;
    // The answer must be registered before ShowModal, which calls it from inside, once the dialog
    // is shown.
    env.AnswerModal(&dialog, [&](TForm& d) {
        EXPECT_TRUE(d.Modal());
        PressEnter(&d);  // the default button
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(activations, before + 1);
    EXPECT_EQ(Focused(&owner), owner.Edit3);
    owner.Hide();
}

TEST(Controls, RadioButtonsCheckedJoinTheTabOrderAndCodeCanUncheck) {
    TestEnvironment env;
    TForm f("Radios");
    auto* e1 = new TEdit(&f);
    auto* r1 = new TRadioButton(&f);
    auto* r2 = new TRadioButton(&f);
    auto* e2 = new TEdit(&f);
    Click(r1);
    EXPECT_TRUE(r1->Checked());
    Click(r2);
    EXPECT_FALSE(r1->Checked());
    EXPECT_TRUE(r2->Checked());
    Focus(e1);
    PressTab(&f);
    // r1 is unchecked and is passed over; the checked r2 is the stop. Once code unchecks r2 too,
    // Tab goes straight from e1 to e2.
    EXPECT_EQ(Focused(&f), r2);
    r2->SetChecked(false);
    EXPECT_FALSE(r2->Checked());
    Focus(e1);
    PressTab(&f);
    EXPECT_EQ(Focused(&f), e2);
}

TEST(Controls, CheckBoxClickOnEveryChangeAndComboIndexByCodeIsSilent) {
    TestEnvironment env;
    TForm f("Boxes");
    auto* c = new TCheckBox(&f);
    int clicks = 0;
    c->OnClick = [&](TObject*) { ++clicks; };
    c->SetChecked(true);
    Click(c);
    c->SetChecked(false);  // already unchecked by the click
    // Checking by code counts one, the click that unchecks counts two, and setting the state it
    // already has adds nothing.
    EXPECT_EQ(clicks, 2);
    auto* cb = new TComboBox(&f);
    int changes = 0;
    cb->OnChange = [&](TObject*) { ++changes; };
    cb->SetItems({"A", "B"});
    EXPECT_EQ(cb->ItemIndex(), -1);
    cb->SetItemIndex(1);
    EXPECT_EQ(cb->Text(), "B");
    EXPECT_EQ(changes, 0);
    cb->SelectItemAsUser(0);
    EXPECT_EQ(changes, 1);
    cb->SetText("7.5");  // a text written by code keeps the chosen item
    EXPECT_EQ(cb->ItemIndex(), 0);
    auto* rg = new TRadioGroup(&f);
    rg->SetItems({"Inch", "MM"});
    rg->SetItemIndex(5);
    // With two items, 5 is cut to the last index, 1, and -3 becomes -1, no choice.
    EXPECT_EQ(rg->ItemIndex(), 1);
    rg->SetItemIndex(-3);
    EXPECT_EQ(rg->ItemIndex(), -1);
}

TEST(Help, F1AsksForTheTopicOfTheFocusedControlOrItsParents) {
    TestEnvironment env;
    DemoForm f;
    f.SetHelpContext(7);
    f.Edit3->SetHelpContext(9);
    Application->SetHelpFile("tarnwick.hlp");
    Focus(f.Edit1);
    PressF1(&f);
    Focus(f.Edit3);
    PressF1(&f);
    ASSERT_EQ(env.helpCalls.size(), 2u);
    // Edit1 has no topic of its own, so the search climbs through the panel to the form's 7, while
    // Edit3 answers with its own 9.
    EXPECT_EQ(env.helpCalls[0].topic, 7);
    EXPECT_EQ(env.helpCalls[1].topic, 9);
    EXPECT_EQ(env.helpCalls[1].file, "tarnwick.hlp");
}

}  // namespace
