// The launcher: start-up order, activation, the button table, the Help menu.
#include "app/toolbar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/app_test_support.h"
#include "app/aboutbox.h"
#include "calculators/arcs/arcs.h"
#include "calculators/bend/bendallw.h"
#include "calculators/bhc/bhc.h"
#include "calculators/bhc/holecirerr.h"
#include "calculators/bhc/holecirerr2.h"
#include "calculators/compound/compound.h"
#include "calculators/csink/csink.h"
#include "calculators/dovetail/exdove.h"
#include "calculators/dovetail/indove.h"
#include "calculators/drillchart/drillchart.h"
#include "calculators/feeds/feedsped.h"
#include "calculators/material/materialcalc.h"
#include "calculators/shdata/shdata.h"
#include "calculators/sinebar/sinebar.h"
#include "calculators/sprocket/lookup.h"
#include "calculators/sprocket/sprokmain.h"
#include "calculators/taper/taper.h"
#include "calculators/trig/trig.h"
#include "platform/helpfile.h"
#include "settings/dialogs.h"

using namespace testing_platform;

using Launcher = WindowTest;

// Compares pointers and not names, so a window that is missing, made twice or made out of turn
// shows up at its position in the list.
TEST_F(Launcher, StartUpCreatesEveryWindowInOrderWithTheLauncherAsMainWindow) {
    const std::vector<TForm*> expected = {
        Toolbar, FormTrig,    FormArcs,    FormSine,   Formtaper,    FormInDove, FormExDove, FormBHC,
        DlgOptions, AboutBox1, HoleCirErr1, Bendallw,  feedsped,     sprokmain,  Lookupform1, HoleCirErr2,
        Drillchart, MaterialCalc, MatCalcOptDlg, SHData, CSink,      Compound,   Options1};
    const auto& forms = Application->Forms();
    // Has to stop the test on a mismatch, because the loop below indexes both lists with the
    // length of the expected one.
    ASSERT_EQ(forms.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(forms[i].get(), expected[i]) << i;
    EXPECT_EQ(Application->MainForm(), Toolbar);
    // Creating a window must not show it; at this point even the launcher is still hidden.
    for (TForm* f : expected) EXPECT_FALSE(f->Visible()) << f->Name();
}

// In a process of its own, as the program starts: only the windows that show
// make their widgets, the launcher at start-up and a calculator when opened.
TEST(StartUp, OnlyTheWindowsThatShowMakeTheirWidgets) {
    // The threadsafe style runs the test program afresh for the child and does not just fork it.
    // The child therefore starts without windows that earlier tests in this process have already
    // created.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [] {
        TestEnvironment env;
        ScratchDir scratch;
        // Set before the windows are created, so that the settings the launcher loads when shown
        // belong to the scratch folder.
        SetSettingsProgramPath(scratch.Path() + "/tarnwick");
        CreateAllWindows();
        // Lists the windows that have their widgets by now, in creation order, each name followed
        // by a semicolon.
        auto made = [] {
            std::string names;
            for (const auto& f : Application->Forms())
                if (f->HandleAllocated()) names += f->Name() + ";";
            return names;
        };
        // The three snapshots must be taken in this order, since each later one includes what the
        // earlier steps made: nothing, then the launcher, then the launcher and the one calculator
        // opened.
        std::string created = made();
        Application->MainForm()->Show();
        std::string started = made();
        // Queued before the click, because the click does not return until the modal window has
        // been closed.
        env.AnswerModal(MaterialCalc, [](TForm& f) { f.Close(); });
        Click(Toolbar->SpeedButton15);
        std::string opened = made();
        Toolbar->Hide();
        SetSettingsProgramPath("");
        // Goes to stderr because that is the stream EXPECT_EXIT matches its pattern against. It
        // also puts the three lists into the failure message when the result is wrong.
        std::fprintf(stderr, "created: %s started: %s opened: %s\n", created.c_str(), started.c_str(), opened.c_str());
        return created.empty() && started == "Toolbar;" && opened == "Toolbar;MaterialCalc;";
    };
    // _Exit ends the child at once, without running static destructors, so the exit code depends
    // on run alone. The two spaces after "created:" in the pattern are the empty list between its
    // separators.
    EXPECT_EXIT(std::_Exit(run() ? 0 : 1), ::testing::ExitedWithCode(0),
                "created:  started: Toolbar; opened: Toolbar;MaterialCalc;");
}

// Counts for each of the 400 x 100 pixels how many buttons cover it. A gap leaves 0 and an overlap
// gives 2, so requiring 1 everywhere proves that the table of positions has neither.
TEST_F(Launcher, ButtonsTileTheClientAreaWithTheirHints) {
    EXPECT_EQ(Toolbar->ClientWidth(), 400);
    EXPECT_EQ(Toolbar->ClientHeight(), 100);
    std::vector<std::vector<int>> covered(100, std::vector<int>(400, 0));
    int buttons = 0;
    for (TControl* c : Toolbar->Controls()) {
        // The launcher may hold controls of other kinds, and only speed buttons take part in the
        // count.
        auto* b = dynamic_cast<TSpeedButton*>(c);
        if (!b) continue;
        ++buttons;
        EXPECT_FALSE(b->Hint().empty());
        EXPECT_FALSE(b->GlyphSvg().empty());
        for (int y = b->Top(); y < b->Top() + b->Height(); ++y)
            for (int x = b->Left(); x < b->Left() + b->Width(); ++x) ++covered.at(y).at(x);
    }
    // A count of its own, because the coverage check would also pass if fewer but wider buttons
    // filled the area.
    EXPECT_EQ(buttons, 15);
    // Stops at the first wrong pixel; a misplaced button would otherwise report thousands of them.
    for (const auto& row : covered)
        for (int n : row) ASSERT_EQ(n, 1);
    // Samples the two picture sizes that differ from 32 x 32, which a wrong size in the button
    // table would change.
    EXPECT_EQ(Toolbar->SpeedButton12->GlyphWidth(), 46);
    EXPECT_EQ(Toolbar->SpeedButton8->GlyphHeight(), 25);
    EXPECT_TRUE(Toolbar->ShowHint());
    EXPECT_EQ(Toolbar->Hint(), "Press F1 from any screen for Help");
}

TEST_F(Launcher, FirstActivationSetsCaptionLoadsSettingsHelpFileAndUnits) {
    // A different path is set first, so the check below can only pass if the activation replaced
    // it.
    Application->SetHelpFile("/built/in/tarnwick.hlp");
    Toolbar->Show();
    EXPECT_EQ(Toolbar->Caption(), "Tarnwick 4.2");
    EXPECT_EQ(Settings.ListAccuracy, 4);
    // The first activation leaves a complete settings file of 84 bytes behind, not just default
    // values in memory.
    EXPECT_EQ(IniBytes().size(), 84u);
    EXPECT_EQ(Application->HelpFile(), "tarnwick.hlp");
    EXPECT_EQ(UnitsText, "Inch");
    Toolbar->Hide();
}

TEST_F(Launcher, EveryActivationReloadsTheFile) {
    Toolbar->Show();
    ASSERT_EQ(UnitsText, "Inch");
    // Another program wrote the file; the launcher picks it up on its next activation.
    TSettings s = Settings;
    // Both changes go into the local copy s and from there to the file. The global Settings keeps
    // its old values until the launcher loads again, so the checks below show a real reload.
    s.DefaultUnits = 1;
    s.ListAccuracy = 6;
    auto bytes = SettingsToBytes(s);
    std::ofstream(ini, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 84);
    // Opening and closing any modal calculator would do: when it closes, the launcher becomes
    // active again, and that activation reads the file.
    env.AnswerModal(Compound, [](TForm& f) { f.Close(); });
    Click(Toolbar->SpeedButton2);
    EXPECT_EQ(Settings.ListAccuracy, 6);
    EXPECT_EQ(UnitsText, "mm");
    Toolbar->Hide();
}

// The user goes to another program, the settings file changes there, and the
// user clicks back into the launcher: the desktop's activation reloads it.
TEST_F(Launcher, ComingBackFromAnotherProgramReloadsTheFile) {
    // Opens the arcs window and returns the unit it was given. The caption is read while the
    // window is open, because the click returns only after it has closed.
    auto unitsArcsOpensWith = [&] {
        std::string caption;
        env.AnswerModal(FormArcs, [&](TForm& f) {
            caption = FormArcs->Button3->Caption();
            f.Close();
        });
        Click(Toolbar->SpeedButton5);
        return caption;
    };
    // Writes the first size bytes of the settings. The old contents are truncated, so a size of 5
    // leaves a file of 5 bytes and not 84 bytes with a new beginning.
    auto write = [&](TSettings s, size_t size) {
        auto bytes = SettingsToBytes(s);
        std::ofstream(ini, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(size));
    };
    Toolbar->Show();
    Pump();
    ASSERT_EQ(UnitsText, "Inch");

    // The file is changed only while the launcher is inactive, so the switch back is the one event
    // that can bring the new unit in.
    SwitchToOtherProgram();
    TSettings mm = Settings;
    mm.DefaultUnits = 1;
    write(mm, 84);
    SwitchBackTo(Toolbar);
    EXPECT_EQ(Settings.DefaultUnits, 1);
    // Goes beyond the settings value and follows the new unit into a calculator. Closing that
    // window activates the launcher once more, which reloads the same file and changes nothing.
    EXPECT_EQ(unitsArcsOpensWith(), "mm");

    // A file cut short meanwhile is replaced by the defaults.
    SwitchToOtherProgram();
    // Only 5 of the 84 bytes, still taken from the millimetre settings, so a return to inches can
    // come only from the defaults.
    write(mm, 5);
    SwitchBackTo(Toolbar);
    auto bytes = IniBytes();
    ASSERT_EQ(bytes.size(), 84u);
    // The file itself was rewritten: the first byte is 4, as in the default list accuracy, and
    // byte 82 holds the default unit, 0 for inches.
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[82], 0);
    EXPECT_EQ(unitsArcsOpensWith(), "Inch");
    Toolbar->Hide();
}

// Walks through all fifteen buttons and checks that each opens its own window, modal or not, with
// the unit already in place while the window is open.
TEST_F(Launcher, EachButtonWritesTheUnitsAndShowsItsCalculator) {
    // What one launcher button should do. The list unitsButtons is empty for a window that takes
    // no unit and has two entries for the triangles window.
    struct Row {
        TSpeedButton* button;
        TForm* form;
        std::vector<TControl*> unitsButtons;
        bool modal;
        const char* hint;
    };
    const Row rows[] = {
        {Toolbar->SpeedButton1, FormTrig, {FormTrig->Button2, FormTrig->Button5}, true, "Right Triangles"},
        {Toolbar->SpeedButton2, Compound, {}, true, "Compound Angles"},
        {Toolbar->SpeedButton3, FormBHC, {FormBHC->Button3}, true, "Bolt Hole Circle"},
        {Toolbar->SpeedButton4, FormSine, {FormSine->Button3}, true, "Sine Bar"},
        {Toolbar->SpeedButton5, FormArcs, {FormArcs->Button3}, true, "Arcs & Chords"},
        {Toolbar->SpeedButton9, Bendallw, {Bendallw->Button1}, true, "Bend Allowance"},
        {Toolbar->SpeedButton10, feedsped, {feedsped->Button4}, true, "Feeds & Speeds"},
        {Toolbar->SpeedButton12, Drillchart, {Drillchart->Button1}, true, "Tap Drill Chart"},
        {Toolbar->SpeedButton7, Formtaper, {Formtaper->Button3}, true, "Tapers"},
        {Toolbar->SpeedButton14, CSink, {CSink->Button2}, true, "Counter Sink Calc"},
        {Toolbar->SpeedButton13, SHData, {SHData->Button4}, true, "Socket Head Data"},
        {Toolbar->SpeedButton11, sprokmain, {}, true, "Sprocket Calc"},
        {Toolbar->SpeedButton15, MaterialCalc, {MaterialCalc->Button3}, true, "Material Calculator"},
        {Toolbar->SpeedButton8, FormInDove, {FormInDove->Button3}, false, "Internal Dovetail"},
        {Toolbar->SpeedButton6, FormExDove, {FormExDove->Button3}, false, "External Dovetail"},
    };
    Settings.ListAccuracy = 4;
    Settings.DefaultUnits = 1;
    // The unit has to reach the file before the launcher is shown, because the activation would
    // otherwise load the old one over it.
    SaveSettings();
    Toolbar->Show();
    ASSERT_EQ(UnitsText, "mm");
    for (const Row& r : rows) {
        EXPECT_EQ(r.button->Hint(), r.hint);
        // Set to the other unit first, so an "mm" found later was written by this click and not
        // left over from an earlier opening.
        for (TControl* u : r.unitsButtons) u->SetCaption("Inch");
        bool shownModally = false;
        std::vector<std::string> captionsInside;
        // An answer is queued only for a modal window. The captions are collected inside it, since
        // the click below returns after the window has closed.
        if (r.modal) {
            env.AnswerModal(r.form, [&](TForm& f) {
                shownModally = true;
                for (TControl* u : r.unitsButtons) captionsInside.push_back(u->Caption());
                f.Close();
            });
        }
        std::string captionBefore = r.form->Caption();
        Click(r.button);
        EXPECT_EQ(shownModally, r.modal) << r.hint;
        // A modeless window is still open after the click, so it is inspected and closed here,
        // outside any answer.
        if (!r.modal) {
            EXPECT_TRUE(r.form->Visible()) << r.hint;
            for (TControl* u : r.unitsButtons) captionsInside.push_back(u->Caption());
            r.form->Close();
        }
        // Expects one "mm" for each units button: two for the triangles window, an empty list for
        // the compound angle and sprocket windows.
        EXPECT_EQ(captionsInside, std::vector<std::string>(r.unitsButtons.size(), "mm")) << r.hint;
        // Handing over the unit must change the caption of the units button and not the title of
        // the window.
        EXPECT_EQ(r.form->Caption(), captionBefore);
        EXPECT_FALSE(r.form->Visible()) << r.hint;
    }
    Toolbar->Hide();
}

namespace {

using Texts = std::vector<std::string>;

// Help > Options, the radio button for the unit, OK: the launcher's own path.
void ChooseDefaultUnits(TestEnvironment& env, int units) {
    // The argument is the index of the radio button, 0 for inches and 1 for millimetres. The
    // answer is queued before the menu item is clicked, because the dialog blocks until it is
    // closed.
    env.AnswerModal(Options1, [units](TForm&) {
        Click(Options1->RadioGroup1->Button(units));
        Click(Options1->OKBtn);
    });
    Toolbar->option1->Click();
}

// A window opened with its launcher button, what it does while open, closed.
struct Calculator {
    // Labels the failure output of the case; it is not looked up anywhere.
    const char* name;
    TSpeedButton* button;
    TForm* form;
    bool modal;
    std::function<void()> use;    // in inches: types and solves
    std::function<Texts()> shown;  // its units captions and boxes
};

// Runs inside while the window is open, whichever kind it is, and leaves it closed. For a modal
// window that means queueing the work before the click, and for a modeless one doing it
// afterwards.
void OpenAndUse(TestEnvironment& env, const Calculator& c, const std::function<void()>& inside) {
    if (c.modal) {
        env.AnswerModal(c.form, [&](TForm& f) {
            inside();
            f.Close();
        });
        Click(c.button);
    } else {
        Click(c.button);
        inside();
        c.form->Close();
    }
}

// The captions come first and the boxes after them, in the order given. The expected lists in the
// cases below rely on that order.
Texts Shown(std::initializer_list<const TControl*> captions, std::initializer_list<const TEdit*> boxes) {
    Texts out;
    for (const TControl* c : captions) out.push_back(c->Caption());
    for (const TEdit* e : boxes) out.push_back(e->Text());
    return out;
}

// Used in inches, then opened again after Help > Options made mm the
// default; what it shows then. The messages are those of that opening.
Texts UsedInInchesOpenedInMM(TestEnvironment& env, const Calculator& c) {
    // Goes back to inches first, because the case before this one left millimetres as the default.
    ChooseDefaultUnits(env, 0);
    EXPECT_EQ(UnitsText, "Inch");
    OpenAndUse(env, c, c.use);
    ChooseDefaultUnits(env, 1);
    EXPECT_EQ(UnitsText, "mm");
    // Drops whatever the use in inches reported, so the caller sees only messages that come from
    // the opening in millimetres.
    env.messages.clear();
    Texts shown;
    OpenAndUse(env, c, [&] { shown = c.shown(); });
    return shown;
}

// Typed into each box, each left for the next, the last with Tab.
void Solve(TForm* f, std::initializer_list<std::pair<TEdit*, const char*>> boxes) {
    // Moving to the next box leaves the one before it, and the closing Tab does the same for the
    // last box, which would otherwise still have the focus.
    for (const auto& [box, text] : boxes) Enter(box, text);
    PressTab(f);
}

}  // namespace

// Numbers left in a window in inches are in millimetres when it is opened
// after the default unit became mm: each window converts its boxes as its
// own units button does, and solves on from there.
TEST_F(Launcher, ADefaultUnitChangedSinceTheLastOpeningIsConvertedIntoTheBoxes) {
    // Saved as well as set, because showing the launcher below loads the file over the values in
    // memory.
    Settings.DefaultUnits = 0;
    SaveSettings();
    const std::vector<std::pair<Calculator, Texts>> cases = {
        {{"Trig", Toolbar->SpeedButton1, FormTrig, true,
          [] {
              // Sides 3 and 4 give 5, and after the change of unit 3 x 25.4 = 76.2, 4 x 25.4 =
              // 101.6 and 5 x 25.4 = 127. The second tab gets three sides of its own, so that both
              // units buttons have lengths to convert.
              TFormTrig* w = FormTrig;
              Click(w->Button1);
              Solve(w, {{w->Edit1, "3"}, {w->Edit2, "4"}});
              Application->Dispatch([&] { w->TabSet1->ClickTab(1); });
              Click(w->Button4);
              Solve(w, {{w->Edit7, "3"}, {w->Edit8, "4"}, {w->Edit9, "5"}});
          },
          [] {
              TFormTrig* w = FormTrig;
              return Shown({w->Button2, w->Button5}, {w->Edit1, w->Edit2, w->Edit3, w->Edit7, w->Edit8, w->Edit9});
          }},
         {"mm", "mm", "76.2000000", "101.6000000", "127.0000000", "76.2000000", "101.6000000", "127.0000000"}},
        {{"Bolt hole circle", Toolbar->SpeedButton3, FormBHC, true,
          [] {
              // The boxes hold different kinds of value: the 4 in Edit1 is no length and stays as
              // it is, while 1 becomes 25.4 and 0.25 becomes 6.35.
              TFormBHC* w = FormBHC;
              Click(w->Button2);
              for (auto [box, text] : {std::pair{w->Edit1, "4"}, {w->Edit2, "0"}, {w->Edit3, "1"}, {w->Edit6, "0.25"}})
                  Enter(box, text);
              Click(w->Button1);
          },
          [] {
              TFormBHC* w = FormBHC;
              return Shown({w->Button3}, {w->Edit1, w->Edit2, w->Edit3, w->Edit6, w->Edit7, w->Edit8, w->Edit9});
          }},
         {"mm", "4", "0.0000000", "25.4000000", "6.3500000", "29.5710254", "0.0000000", "0.0000000"}},
        {{"Sine bar, a typed bar length", Toolbar->SpeedButton4, FormSine, true,
          [] {
              TFormSine* w = FormSine;
              Click(w->Button2);
              // Ctrl+A selects the text of the length box, so the 3 replaces it. The angle of 30
              // degrees in the expected list belongs to this typed length, since 1.5 / 3 is the
              // sine of 30 degrees.
              Focus(w->ComboBox1);
              PressKey(w->ComboBox1, 'A', ssCtrl);
              PressKey(w->ComboBox1, '3');
              Solve(w, {{w->Edit2, "1.5"}});
          },
          [] {
              TFormSine* w = FormSine;
              return Texts{w->Button3->Caption(), w->ComboBox1->Text(), w->Edit1->Text(), w->Edit2->Text()};
          }},
         // Every opening chooses the second standard length.
         {"mm", "127.000", "30.0000000000", "38.1000000"}},
        {{"Arcs", Toolbar->SpeedButton5, FormArcs, true,
          [] {
              // With 90 degrees and a radius of 10, the height is 10 - 7.0711 = 2.9289, the chord
              // 14.1421 and the arc 15.7080. Times 25.4 these give 74.39, 359.21 and 398.98, while
              // the angle keeps its value.
              TFormArcs* w = FormArcs;
              Click(w->Button2);
              Solve(w, {{w->Edit1, "90"}, {w->Edit3, "10"}});
          },
          [] {
              TFormArcs* w = FormArcs;
              return Shown({w->Button3}, {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit5});
          }},
         {"mm", "90.000000000", "74.3948779", "254.0000000", "359.2102442", "398.9822678"}},
        {{"Bend allowance", Toolbar->SpeedButton9, Bendallw, true,
          [] {
              // The angle is the one entry that is not converted. The results agree with each
              // other in the new unit: 1.5875 + 3.175 = 4.7625, and twice that less 6.1017023 is
              // 3.4232977.
              TBendallw* w = Bendallw;
              Click(w->Button2);
              Solve(w, {{w->Edit1, "0.0625"}, {w->Edit2, "0.125"}, {w->Edit3, "90"}});
          },
          [] {
              TBendallw* w = Bendallw;
              return Shown({w->Button1}, {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit5, w->Edit6, w->Edit7});
          }},
         {"mm", "1.5875000", "3.1750000", "90.00000000", "6.1017023", "4.7625000", "3.4232977", "-1.7116476"}},
        {{"Feeds and speeds", Toolbar->SpeedButton10, feedsped, true,
          [] {
              Tfeedsped* w = feedsped;
              // The box may still be ticked or not from an earlier use, so it is clicked only when
              // ticked; a plain click would tick it in the other case.
              if (w->CheckBox1->Checked()) Click(w->CheckBox1);
              Click(w->Button2);
              // Solved in two steps, as the second needs the speed from the first: 300 x 12 / (pi
              // x 0.5) = 2291.83 turns, then 2291.83 x 4 x 0.002 = 18.3346 inches a minute, or
              // 465.70 mm. The number of turns and of teeth is the same in both units.
              Solve(w, {{w->DiaEdit, "0.5"}, {w->SfpmEdit, "300"}});
              Solve(w, {{w->TeethEdit, "4"}, {w->FptEdit, "0.002"}});
          },
          [] {
              Tfeedsped* w = feedsped;
              return Shown({w->Button4, w->Label2},
                           {w->DiaEdit, w->SfpmEdit, w->RpmEdit, w->TeethEdit, w->FptEdit, w->IpmEdit});
          }},
         {"mm", "SMPM=", "12.700000", "91.440003", "2291.8312", "4", "0.05080", "465.700110"}},
        {{"Thread calculator", Toolbar->SpeedButton12, Drillchart, true,
          [] {
              // The thread count is turned round and not scaled: 20 threads to the inch become a
              // pitch of 25.4 / 20 = 1.27 mm. The 75 is a percentage and stays.
              TDrillchart* w = Drillchart;
              Click(w->Button2);
              for (auto [box, text] : {std::pair{w->Edit1, "0.25"}, {w->Edit2, "20"}, {w->Edit3, "75"}}) Enter(box, text);
              Click(w->Button4);
          },
          [] {
              TDrillchart* w = Drillchart;
              return Shown({w->Button1, w->Label6}, {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit5});
          }},
         {"mm", "mm/Thread", "6.350000", "1.2700000", "75.00", "4.975174", "5.525110"}},
        {{"Tapers, a taper per foot", Toolbar->SpeedButton7, Formtaper, true,
          [] {
              // The form of the result is chosen by clicking Button4 through its captions, and it
              // stays from the last use. The loop therefore clicks until a known caption is
              // reached and does not count clicks.
              TFormtaper* w = Formtaper;
              Click(w->Button2);
              while (w->Button4->Caption() != "Degrees") Click(w->Button4);
              Solve(w, {{w->Edit1, "1"}, {w->Edit2, "0.5"}, {w->Edit3, "2"}});
              // Two clicks from "Degrees" lead to the taper per foot, which the change of unit
              // turns into mm per metre. The expected 288.675 is 1000 times twice the tangent of
              // the angle whose sine is 0.25 / 1.75.
              Click(w->Button4);
              Click(w->Button4);
          },
          [] {
              TFormtaper* w = Formtaper;
              return Shown({w->Button3, w->Button4}, {w->Edit1, w->Edit2, w->Edit3, w->Edit4});
          }},
         {"mm", "mm/M", "25.4000000", "12.7000000", "50.8000000", "288.6751264738"}},
        {{"Countersink", Toolbar->SpeedButton14, CSink, true,
          [] {
              // The angle of 82 keeps its value and the depth of 0.1 becomes 2.54; the third box
              // is the result that belongs to them.
              TCSink* w = CSink;
              Click(w->Button1);
              Solve(w, {{w->Edit1, "82"}, {w->Edit2, "0.1"}});
          },
          [] {
              TCSink* w = CSink;
              return Shown({w->Button2}, {w->Edit1, w->Edit2, w->Edit3});
          }},
         {"mm", "82.0000", "2.54000", "4.41604"}},
        {{"Socket head data", Toolbar->SpeedButton13, SHData, true, [] {},
          [] {
              // Nothing is typed in this case. The boxes show the smallest size of the metric
              // series, 1.6 mm, which is a different entry and not the smallest inch size
              // converted.
              TSHData* w = SHData;
              return Shown({w->Button4, w->Button5}, {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit5, w->Edit6, w->Edit7});
          }},
         {"mm", "mm", "1.6", "3.00", "1.6", "3.50", "1.95", "1.5", "1.6 mm"}},
        {{"Material calculator", Toolbar->SpeedButton15, MaterialCalc, true,
          [] {
              // The cut list can be followed by hand: 29.464 + 1.000 = 30.464 mm a piece, and 100
              // pieces take 3046.4 mm. A 3 m bar holds 98 pieces, so two are needed and 6 - 3.046
              // = 2.954 m is left. One 4 m bar holds 131 and leaves 0.954 m.
              TMaterialCalc* w = MaterialCalc;
              Click(w->Button2);
              Focus(w->ComboBox2);
              w->ComboBox2->SelectItemAsUser(1);  // steel
              Solve(w, {{w->Edit1, "1.16"}, {w->Edit2, "0"}, {w->Edit4, "100"}});
          },
          [] {
              TMaterialCalc* w = MaterialCalc;
              return Shown({w->Button3, w->Label6},
                           {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit12, w->Edit8, w->Edit9, w->Edit5, w->Edit16,
                            w->Edit19, w->Edit6, w->Edit17, w->Edit20, w->Edit7, w->Edit18, w->Edit21, w->Edit13});
          }},
         // The kerf is the default of the unit, and the cut list is worked out with it.
         {"mm", "3 M.", "29.464", "0.000", "1.000", "100", "30.4640", "3046.40", "3.05", "2", "98", "2.954", "1", "131",
          "0.954", "1", "196", "2.954", "7.841744"}},
        {{"Internal dovetail", Toolbar->SpeedButton8, FormInDove, false,
          [] {
              // Not enough is filled in for a result, so the boxes left empty must stay empty
              // after the change. The 60 is an angle and is not converted.
              TFormInDove* w = FormInDove;
              Click(w->Button1);
              for (auto [box, text] : {std::pair{w->Edit1, "1"}, {w->Edit3, "0.25"}, {w->Edit4, "60"}}) Enter(box, text);
          },
          [] {
              TFormInDove* w = FormInDove;
              return Shown({w->Button3}, {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit5, w->Edit6});
          }},
         {"mm", "25.4000000", "", "6.3500000", "60", "", ""}},
        {{"External dovetail", Toolbar->SpeedButton6, FormExDove, false,
          [] {
              // The same filling as for the internal dovetail, because the two windows are
              // separate forms and each has to convert its own boxes.
              TFormExDove* w = FormExDove;
              Click(w->Button1);
              for (auto [box, text] : {std::pair{w->Edit1, "1"}, {w->Edit3, "0.25"}, {w->Edit4, "60"}}) Enter(box, text);
          },
          [] {
              TFormExDove* w = FormExDove;
              return Shown({w->Button3}, {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit5, w->Edit6});
          }},
         {"mm", "25.4000000", "", "6.3500000", "60", "", ""}},
    };
    Toolbar->Show();
    // The cases run one after the other in the same set of windows, so each use starts by clicking
    // a button or setting up the state it needs.
    for (const auto& [c, inMM] : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UsedInInchesOpenedInMM(env, c), inMM);
        // Compared as a list of texts, so that an unexpected message is printed in the failure.
        EXPECT_EQ(env.MessageTexts(), Texts{});
    }
    Toolbar->Hide();
}

// A box that holds no number keeps its text, unreported, while the others
// are converted and the caption changes; a window whose own button would
// convert nothing takes the caption alone; a fault of the window's own
// working-out in the new unit shows in its error box, and the window opens.
TEST_F(Launcher, ADefaultUnitChangeLeavesWhatCannotBeConvertedAndStillOpensTheWindow) {
    Settings.DefaultUnits = 0;
    SaveSettings();
    // Besides the boxes, a case states the messages that the opening in millimetres may bring,
    // which is none for all but the last case.
    struct Case {
        Calculator calculator;
        Texts inMM, messages;
    };
    const std::vector<Case> cases = {
        {{"Arcs", Toolbar->SpeedButton5, FormArcs, true,
          [] {
              // One box with a number and one without: 10 becomes 254 although the other box
              // cannot be converted, so the text "abc" does not stop the rest.
              TFormArcs* w = FormArcs;
              Click(w->Button2);
              Type(w->Edit3, "10");
              Type(w->Edit2, "abc");
          },
          [] { return Shown({FormArcs->Button3}, {FormArcs->Edit2, FormArcs->Edit3}); }},
         {"mm", "abc", "254.0000000"}, {}},
        {{"Thread calculator, no thread count", Toolbar->SpeedButton12, Drillchart, true,
          [] {
              // A count of 0 has no pitch, since 25.4 / 0 is not defined. The box keeps its "0"
              // without a message, and the diameter is converted all the same.
              TDrillchart* w = Drillchart;
              Click(w->Button2);
              Type(w->Edit1, "0.25");
              Type(w->Edit2, "0");
          },
          [] { return Shown({Drillchart->Button1}, {Drillchart->Edit1, Drillchart->Edit2}); }},
         {"mm", "6.350000", "0"}, {}},
        {{"Tapers, a taper per foot", Toolbar->SpeedButton7, Formtaper, true,
          [] {
              // The loop ends on the taper per foot, the form in which Edit4 would need
              // converting. The text "1/2" is not taken as a number there, so it stays while the
              // caption still changes to mm/M.
              TFormtaper* w = Formtaper;
              Click(w->Button2);
              while (w->Button4->Caption() != "In/Ft") Click(w->Button4);
              Type(w->Edit1, "1");
              Type(w->Edit4, "1/2");
          },
          [] { return Shown({Formtaper->Button3, Formtaper->Button4}, {Formtaper->Edit1, Formtaper->Edit4}); }},
         {"mm", "mm/M", "25.4000000", "1/2"}, {}},
        {{"Feeds and speeds, every box filled", Toolbar->SpeedButton10, feedsped, true,
          [] {
              // All six boxes are filled, so the window does convert: 18.33465 x 25.4 = 465.70.
              // Only the box with "abc" is passed over.
              Tfeedsped* w = feedsped;
              Click(w->Button2);
              for (auto [box, text] : {std::pair{w->DiaEdit, "0.5"}, {w->SfpmEdit, "300"}, {w->RpmEdit, "2291.8312"},
                                       {w->TeethEdit, "4"}, {w->FptEdit, "abc"}, {w->IpmEdit, "18.33465"}})
                  Type(box, text);
          },
          [] {
              Tfeedsped* w = feedsped;
              return Shown({w->Button4}, {w->DiaEdit, w->SfpmEdit, w->FptEdit, w->IpmEdit});
          }},
         {"mm", "12.700000", "91.440003", "abc", "465.700110"}, {}},
        // Its own button converts only a full window or the surface speed alone.
        {{"Feeds and speeds, a partial filling", Toolbar->SpeedButton10, feedsped, true,
          [] {
              // Two boxes of six are filled, so 0.5 and 4 stay as typed, while the captions still
              // change to "mm" and "SMPM=".
              Tfeedsped* w = feedsped;
              Click(w->Button2);
              Type(w->DiaEdit, "0.5");
              Type(w->TeethEdit, "4");
          },
          [] {
              Tfeedsped* w = feedsped;
              return Shown({w->Button4, w->Label2}, {w->DiaEdit, w->TeethEdit});
          }},
         {"mm", "SMPM=", "0.5", "4"}, {}},
        {{"Material calculator, the cut list not worked out", Toolbar->SpeedButton15, MaterialCalc, true,
          [] {
              // The piece length is no number, so there is nothing to work a cut list out from and
              // its result boxes stay empty. The 0.1 is still converted to 2.540, and Edit3 shows
              // the same 1.000 as in the full case of the test before.
              TMaterialCalc* w = MaterialCalc;
              Click(w->Button2);
              Type(w->Edit1, "abc");
              Type(w->Edit2, "0.1");
              Type(w->Edit4, "12");
          },
          [] {
              TMaterialCalc* w = MaterialCalc;
              return Shown({w->Button3}, {w->Edit1, w->Edit2, w->Edit3, w->Edit12, w->Edit16});
          }},
         {"mm", "abc", "2.540", "1.000", "", ""}, {}},
        // 9.9 ft goes into a 10 ft bar but 3.02 m does not go into a 3 m one.
        {{"Material calculator, a piece longer than the bar", Toolbar->SpeedButton15, MaterialCalc, true,
          [] {
              // In inches 118.8 fits once into the 120 of a 10 ft bar. In millimetres it is
              // 3017.52, or 3018.52 with the 1.000 added, which goes into 3000 zero times, and
              // dividing by that count brings the message.
              TMaterialCalc* w = MaterialCalc;
              Click(w->Button2);
              Solve(w, {{w->Edit1, "118.8"}, {w->Edit2, "0"}, {w->Edit4, "2"}});
          },
          [] { return Shown({MaterialCalc->Button3}, {MaterialCalc->Edit1, MaterialCalc->Edit12}); }},
         {"mm", "3017.520", "3018.5200"}, {"Floating point division by zero."}},
    };
    Toolbar->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calculator.name);
        EXPECT_EQ(UsedInInchesOpenedInMM(env, c.calculator), c.inMM);
        // The message of the last case must come from a window that did open: its boxes were read
        // in the line before this check.
        EXPECT_EQ(env.MessageTexts(), c.messages);
    }
    Toolbar->Hide();
}

// Each opening shows the smallest size of the series in its own unit with the
// focus on "Larger", whatever the last opening left behind.
TEST_F(Launcher, SocketHeadDataOpensOnTheSmallestSizeWithTheFocusOnLarger) {
    // Each row is one opening, and what its beforeClosing leaves behind is the starting point of
    // the next row. The order of the rows is therefore part of the test.
    struct Opening {
        const char* units;
        const char* sizeLabel;
        const char* nominal;
        std::function<void()> beforeClosing;
    };
    TSHData* w = SHData;
    // The unit changes between some rows and stays between others, so both a return to the same
    // series and a switch to the other one follow a disturbed state.
    const Opening openings[] = {
        {"Inch", "#0", "0.060", [&] {
             PressEnter(w);  // presses "Larger"
             EXPECT_EQ(w->Edit7->Text(), "#1");
         }},
        {"Inch", "#0", "0.060", [&] { Click(w->Button1); }},
        {"Inch", "#0", "0.060", [&] { Enter(w->Edit3, "0.5"); }},  // focus left in a box
        {"mm", "1.6 mm", "1.6", [&] { Focus(w->Edit6); }},
        {"mm", "1.6 mm", "1.6", [&] { Click(w->Button5); }},  // dimensions shown in inches
        {"Inch", "#0", "0.060", [&] { Click(w->Button5); Focus(w->Edit2); }},
        {"Inch", "#0", "0.060", [] {}},
    };
    Toolbar->Show();
    for (const Opening& o : openings) {
        SCOPED_TRACE(std::string(o.units) + " then " + o.sizeLabel);
        // Set straight before the click on every round, because closing the window activates the
        // launcher, which loads the file again and resets UnitsText.
        UnitsText = o.units;
        std::string label, nominal, dimensions;
        TWinControl* focused = nullptr;
        // The state is read first and only then disturbed by beforeClosing; the other way round
        // the checks would see the changes made for the next row.
        env.AnswerModal(w, [&](TForm& f) {
            label = w->Edit7->Text();
            nominal = w->Edit1->Text();
            dimensions = w->Button5->Caption();
            focused = Focused(w);
            o.beforeClosing();
            f.Close();
        });
        Click(Toolbar->SpeedButton13);
        EXPECT_EQ(label, o.sizeLabel);
        EXPECT_EQ(nominal, o.nominal);
        // The dimensions follow the default unit again, even when the row before had switched them
        // over with Button5.
        EXPECT_EQ(dimensions, o.units);
        // Button3 is the "Larger" button, so Enter pressed right after opening steps to the next
        // size.
        EXPECT_EQ(focused, w->Button3);
    }
    EXPECT_TRUE(env.messages.empty());
    Toolbar->Hide();
}

TEST_F(Launcher, DovetailButtonOnAnOpenDovetailRewritesItsUnitsAndKeepsOneWindow) {
    Toolbar->Show();
    int shows = 0;
    // The original handler is kept and called from the counting one, so the window still does its
    // own work when it is shown.
    auto savedOnShow = FormExDove->OnShow;
    FormExDove->OnShow = [&](TObject* s) {
        ++shows;
        if (savedOnShow) savedOnShow(s);
    };
    Click(Toolbar->SpeedButton6);
    ASSERT_TRUE(FormExDove->Visible());
    EXPECT_EQ(FormExDove->Button3->Caption(), "Inch");
    // Changed while the dovetail is open; the second click has to bring the new unit into the
    // window that is already there.
    UnitsText = "mm";
    Click(Toolbar->SpeedButton6);
    EXPECT_TRUE(FormExDove->Visible());
    EXPECT_EQ(FormExDove->Button3->Caption(), "mm");
    // The second click finds the window visible, so its OnShow does not run again.
    EXPECT_EQ(shows, 1);
    // Has to be put back, as the counting handler refers to local variables of this test.
    FormExDove->OnShow = savedOnShow;
    FormExDove->Close();
    Toolbar->Hide();
}

TEST_F(Launcher, AnOpenDovetailTakesNoInputWhileAModalWindowIsOpen) {
    Toolbar->Show();
    Click(Toolbar->SpeedButton6);
    ASSERT_TRUE(FormExDove->Visible());
    int clicks = 0;
    auto saved = FormExDove->Button1->OnClick;
    // Replaces the real handler with a counter, so the test sees whether a click arrives and
    // nothing in the window changes.
    FormExDove->Button1->OnClick = [&](TObject*) { ++clicks; };
    // A trial without a modal window: if clicks sent this way never arrived, the check after the
    // modal window would pass for the wrong reason.
    ClickThroughDesktop(FormExDove->Button1);
    ASSERT_EQ(clicks, 1) << "the dovetail takes clicks while no modal window is open";
    // The same click is tried while the compound angle window is open; the count must stay at 1.
    env.AnswerModal(Compound, [&](TForm& f) {
        ClickThroughDesktop(FormExDove->Button1);
        f.Close();
    });
    Click(Toolbar->SpeedButton2);
    EXPECT_EQ(clicks, 1);
    FormExDove->Button1->OnClick = saved;
    FormExDove->Close();
    Toolbar->Hide();
}

TEST_F(Launcher, DefaultUnitsDialogStoresSavesAndSetsUnitsOnlyOnOK) {
    Toolbar->Show();
    ASSERT_EQ(UnitsText, "Inch");
    // Kept to show that Cancel does not write other contents to the file.
    auto before = IniBytes();

    // Cancel after choosing MM: nothing changes.
    env.AnswerModal(Options1, [](TForm&) {
        Click(Options1->RadioGroup1->Button(1));
        Click(Options1->CancelBtn);
    });
    Toolbar->option1->Click();
    EXPECT_EQ(Settings.DefaultUnits, 0);
    EXPECT_EQ(UnitsText, "Inch");
    EXPECT_EQ(IniBytes(), before);

    // OK with MM: stored, saved, "mm".
    int indexWhenShown = -2;
    // The index is read before anything is clicked. Expecting 0 shows that the MM chosen before
    // Cancel was not kept in the group: the launcher sets it from the settings at every opening.
    env.AnswerModal(Options1, [&](TForm&) {
        indexWhenShown = Options1->RadioGroup1->ItemIndex();
        Click(Options1->RadioGroup1->Button(1));
        Click(Options1->OKBtn);
    });
    Toolbar->option1->Click();
    EXPECT_EQ(indexWhenShown, 0);
    EXPECT_EQ(Settings.DefaultUnits, 1);
    EXPECT_EQ(UnitsText, "mm");
    // Byte 82 is where the default unit lies in the file, so this checks the saved copy and not
    // just the value in memory.
    EXPECT_EQ(IniBytes().at(82), 1);
    Toolbar->Hide();
}

TEST_F(Launcher, DefaultUnitsOutOfTheGroupsRangeAreClampedOrStoredAsNone) {
    struct Case {
        std::int16_t stored;
        int shownIndex;
        std::int16_t afterOK;
    };
    // A stored 7 is above the last item, is shown as 1 and is stored as 1. A stored -3 is below
    // the first, shows no choice and is stored as -1.
    for (Case c : {Case{7, 1, 1}, Case{-3, -1, -1}}) {
        Settings.ListAccuracy = 4;
        Settings.DefaultUnits = c.stored;
        int shown = -2;
        env.AnswerModal(Options1, [&](TForm&) {
            shown = Options1->RadioGroup1->ItemIndex();
            Click(Options1->OKBtn);
        });
        // The launcher is not shown in this test, so no activation is asked for that would load
        // the file over the value just set.
        Application->Dispatch([] { Toolbar->option1Click(Toolbar); });
        EXPECT_EQ(shown, c.shownIndex) << c.stored;
        EXPECT_EQ(Settings.DefaultUnits, c.afterOK) << c.stored;
        // Both cases end in a value other than 0, which reads as "mm" even when no item is chosen.
        EXPECT_EQ(UnitsText, "mm") << c.stored;
    }
}

TEST_F(Launcher, HelpMenuAndF1) {
    // Must hold before the next line takes the first item.
    ASSERT_EQ(Toolbar->MainMenu1->Items().size(), 1u);
    const TMenuItem* help = Toolbar->MainMenu1->Items()[0].get();
    EXPECT_EQ(help->Caption(), " Help  F1");
    EXPECT_EQ(help->HelpContext(), 1);
    std::vector<std::string> captions;
    for (const auto& i : help->Items()) captions.push_back(i->Caption());
    EXPECT_EQ(captions, (std::vector<std::string>{"&Contents", "Options", "&About..."}));

    // Another file is set, so the check that follows proves that the Contents item chooses the
    // program's own help file itself.
    Application->SetHelpFile("/elsewhere.hlp");
    Toolbar->Contents1->Click();
    ASSERT_EQ(env.helpCalls.size(), 1u);
    EXPECT_TRUE(env.helpCalls[0].contents);
    EXPECT_EQ(env.helpCalls[0].file, "tarnwick.hlp");

    Toolbar->Show();
    PressF1(Toolbar);
    // The list of help calls grows through the test: entry 0 is the Contents call and entry 1 the
    // F1 press.
    ASSERT_EQ(env.helpCalls.size(), 2u);
    EXPECT_EQ(env.helpCalls[1].topic, 1);

    bool aboutShown = false;
    // The flag is set inside the answer, so it becomes true only if the menu item really opened
    // the about box.
    env.AnswerModal(AboutBox1, [&](TForm&) {
        aboutShown = true;
        Click(AboutBox1->OKButton);
    });
    Toolbar->About1->Click();
    EXPECT_TRUE(aboutShown);
    Toolbar->Hide();
}

// Reads the files as they are shipped, so a topic dropped from the help text fails here and not
// first on a user's F1.
TEST(ShippedFiles, HelpFileHoldsEveryTopicTheWindowsAskForAndTheReadMeSaysHowToStart) {
    std::ifstream in(std::string(TARNWICK_DIST_DIR) + "/tarnwick.hlp");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    HelpFileContents help;
    ASSERT_TRUE(ParseHelpFile(text, help));
    // The numbers are listed one by one because they do not run without gaps: 2 and 17 are not
    // asked for.
    for (int topic : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18}) EXPECT_TRUE(help.topics.count(topic)) << topic;

    std::ifstream readme(std::string(TARNWICK_DIST_DIR) + "/Readme.txt");
    std::string r((std::istreambuf_iterator<char>(readme)), {});
    // A Readme that cannot be opened gives an empty text, in which the search finds nothing, so
    // that case fails here as well.
    EXPECT_NE(r.find("./tarnwick"), std::string::npos);
}
