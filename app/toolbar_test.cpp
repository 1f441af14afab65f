// The launcher: start-up order, activation, the button table, the Help menu.
#include "app/toolbar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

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

// Compares window pointers, not names, so a second window of the same class in the wrong place
// would also fail. Creation order matters because the launcher, created first, has to be the main
// window.
TEST_F(Launcher, StartUpCreatesEveryWindowInOrderWithTheLauncherAsMainWindow) {
    const std::vector<TForm*> expected = {
        Toolbar, FormTrig,    FormArcs,    FormSine,   Formtaper,    FormInDove, FormExDove, FormBHC,
        DlgOptions, AboutBox1, HoleCirErr1, Bendallw,  feedsped,     sprokmain,  Lookupform1, HoleCirErr2,
        Drillchart, MaterialCalc, MatCalcOptDlg, SHData, CSink,      Compound,   Options1};
    const auto& forms = Application->Forms();
    // Stops here on a wrong count, since the loop below indexes forms by the length of the
    // expected list.
    ASSERT_EQ(forms.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(forms[i].get(), expected[i]) << i;
    EXPECT_EQ(Application->MainForm(), Toolbar);
    for (TForm* f : expected) EXPECT_FALSE(f->Visible()) << f->Name();
}

// In a process of its own, as the program starts: only the windows that show
// make their widgets, the launcher at start-up and a calculator when opened.
TEST(StartUp, OnlyTheWindowsThatShowMakeTheirWidgets) {
    // The threadsafe style starts the test binary afresh for the child, so no window made by an
    // earlier test is present in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs only in the child process, which is why it builds its own environment and settings
    // directory instead of using the fixture.
    auto run = [] {
        TestEnvironment env;
        ScratchDir scratch;
        SetSettingsProgramPath(scratch.Path() + "/tarnwick");
        CreateAllWindows();
        // Lists, in creation order, the windows that have a widget by now, each name followed by a
        // semicolon. An empty string means none has one.
        auto made = [] {
            std::string names;
            for (const auto& f : Application->Forms())
                if (f->HandleAllocated()) names += f->Name() + ";";
            return names;
        };
        std::string created = made();
        Application->MainForm()->Show();
        std::string started = made();
        // The answer has to be registered before the click, because a modal window holds the click
        // until it is closed.
        env.AnswerModal(MaterialCalc, [](TForm& f) { f.Close(); });
        Click(Toolbar->SpeedButton15);
        std::string opened = made();
        // Hides the launcher and resets the path while the scratch directory and the environment
        // still exist; both are destroyed when the lambda returns.
        Toolbar->Hide();
        SetSettingsProgramPath("");
        // EXPECT_EXIT matches its pattern against the child's stderr, so the three lists go there.
        // They also show what went wrong when the test fails.
        std::fprintf(stderr, "created: %s started: %s opened: %s\n", created.c_str(), started.c_str(), opened.c_str());
        return created.empty() && started == "Toolbar;" && opened == "Toolbar;MaterialCalc;";
    };
    // _Exit ends the child without running static destructors or exit handlers, so teardown can't
    // alter the exit code. Both the code 0 and the printed text must match.
    EXPECT_EXIT(std::_Exit(run() ? 0 : 1), ::testing::ExitedWithCode(0),
                "created:  started: Toolbar; opened: Toolbar;MaterialCalc;");
}

TEST_F(Launcher, ButtonsTileTheClientAreaWithTheirHints) {
    EXPECT_EQ(Toolbar->ClientWidth(), 400);
    EXPECT_EQ(Toolbar->ClientHeight(), 100);
    // One counter per pixel, indexed by row and then column. Each button adds 1 to the pixels it
    // covers.
    std::vector<std::vector<int>> covered(100, std::vector<int>(400, 0));
    int buttons = 0;
    for (TControl* c : Toolbar->Controls()) {
        auto* b = dynamic_cast<TSpeedButton*>(c);
        if (!b) continue;
        ++buttons;
        EXPECT_FALSE(b->Hint().empty());
        EXPECT_FALSE(b->GlyphSvg().empty());
        // The at() calls throw for a button that reaches outside the 400 by 100 area, so the test
        // fails instead of writing past the vectors.
        for (int y = b->Top(); y < b->Top() + b->Height(); ++y)
            for (int x = b->Left(); x < b->Left() + b->Width(); ++x) ++covered.at(y).at(x);
    }
    EXPECT_EQ(buttons, 15);
    // A 0 is a gap between buttons and a 2 an overlap; a count of 1 everywhere means the buttons
    // tile the area exactly.
    for (const auto& row : covered)
        for (int n : row) ASSERT_EQ(n, 1);
    EXPECT_EQ(Toolbar->SpeedButton12->GlyphWidth(), 46);
    EXPECT_EQ(Toolbar->SpeedButton8->GlyphHeight(), 25);
    EXPECT_TRUE(Toolbar->ShowHint());
    EXPECT_EQ(Toolbar->Hint(), "Press F1 from any screen for Help");
}

TEST_F(Launcher, FirstActivationSetsCaptionLoadsSettingsHelpFileAndUnits) {
    // A different path is set first, so the later check can pass only if activation replaced it.
    Application->SetHelpFile("/built/in/tarnwick.hlp");
    Toolbar->Show();
    EXPECT_EQ(Toolbar->Caption(), "Tarnwick 4.2");
    EXPECT_EQ(Settings.ListAccuracy, 4);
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
    s.DefaultUnits = 1;
    s.ListAccuracy = 6;
    auto bytes = SettingsToBytes(s);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the click below leads to the reload.
    std::ofstream(ini, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 84);
    // Compound serves only to take the activation away from the launcher; when it closes, the
    // launcher is activated again and reads the file.
    env.AnswerModal(Compound, [](TForm& f) { f.Close(); });
    Click(Toolbar->SpeedButton2);
    EXPECT_EQ(Settings.ListAccuracy, 6);
    EXPECT_EQ(UnitsText, "mm");
    Toolbar->Hide();
}

// The user goes to another program, the settings file changes there, and the
// user clicks back into the launcher: the desktop's activation reloads it.
TEST_F(Launcher, ComingBackFromAnotherProgramReloadsTheFile) {
    // Opens the arcs window through its button and returns the units caption read while it is
    // open. An empty result means that the window was never shown.
    auto unitsArcsOpensWith = [&] {
        std::string caption;
        env.AnswerModal(FormArcs, [&](TForm& f) {
            caption = FormArcs->Button3->Caption();
            f.Close();
        });
        Click(Toolbar->SpeedButton5);
        return caption;
    };
    // Writes the first size bytes of the settings: 84 gives a whole file, less gives one cut
    // short. The size must not exceed the length of the byte vector.
    auto write = [&](TSettings s, size_t size) {
        auto bytes = SettingsToBytes(s);
        std::ofstream(ini, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(size));
    };
    Toolbar->Show();
    Pump();
    ASSERT_EQ(UnitsText, "Inch");

    // The file is changed only after the launcher has lost the activation, so the new units can
    // come only from the return to it.
    SwitchToOtherProgram();
    TSettings mm = Settings;
    mm.DefaultUnits = 1;
    write(mm, 84);
    SwitchBackTo(Toolbar);
    EXPECT_EQ(Settings.DefaultUnits, 1);
    EXPECT_EQ(unitsArcsOpensWith(), "mm");

    // A file cut short meanwhile is replaced by the defaults.
    SwitchToOtherProgram();
    // Only 5 of the 84 bytes are written, so the units at byte 82 are missing. After the return
    // the file is whole again, with 4 in byte 0 and 0 in byte 82, and the arcs window opens in
    // "Inch" although mm was asked for.
    write(mm, 5);
    SwitchBackTo(Toolbar);
    auto bytes = IniBytes();
    ASSERT_EQ(bytes.size(), 84u);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[82], 0);
    EXPECT_EQ(unitsArcsOpensWith(), "Inch");
    Toolbar->Hide();
}

TEST_F(Launcher, EachButtonWritesTheUnitsAndShowsItsCalculator) {
    // What one launcher button must do. unitsButtons lists the controls that must carry the units
    // text and is empty for a calculator without them; modal is false for the two dovetail
    // windows, which stay open beside the launcher.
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
    // Saved before the launcher is shown, because activation reads the file and would overwrite a
    // change made only in memory.
    SaveSettings();
    Toolbar->Show();
    ASSERT_EQ(UnitsText, "mm");
    for (const Row& r : rows) {
        EXPECT_EQ(r.button->Hint(), r.hint);
        // Resets the captions, so an "mm" found later was written by this click.
        for (TControl* u : r.unitsButtons) u->SetCaption("Inch");
        bool shownModally = false;
        std::vector<std::string> captionsInside;
        // A modal window is inspected from inside its answer, as it is closed again when the click
        // returns. The others are still open after the click and are inspected and closed there.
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
        if (!r.modal) {
            EXPECT_TRUE(r.form->Visible()) << r.hint;
            for (TControl* u : r.unitsButtons) captionsInside.push_back(u->Caption());
            r.form->Close();
        }
        // The expected list has one "mm" per units button. If the answer never ran, captionsInside
        // is empty and the sizes differ; for a calculator without units buttons both lists are
        // empty.
        EXPECT_EQ(captionsInside, std::vector<std::string>(r.unitsButtons.size(), "mm")) << r.hint;
        EXPECT_EQ(r.form->Caption(), captionBefore);
        EXPECT_FALSE(r.form->Visible()) << r.hint;
    }
    Toolbar->Hide();
}

// Each opening shows the smallest size of the series in its own unit with the
// focus on "Larger", whatever the last opening left behind.
TEST_F(Launcher, SocketHeadDataOpensOnTheSmallestSizeWithTheFocusOnLarger) {
    // One opening of the window: the units set beforehand, what it must show, and what is done to
    // it before closing. That last step leaves a state which the next opening has to undo.
    struct Opening {
        const char* units;
        const char* sizeLabel;
        const char* nominal;
        std::function<void()> beforeClosing;
    };
    TSHData* w = SHData;
    // The rows depend on their order. The third leaves 0.5 and the focus in a box, and the fourth
    // must still open on 1.6 mm with the focus on "Larger". The last does nothing itself and only
    // checks what the sixth left behind.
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
        // Set on each turn, because the launcher is activated again when the window closes and
        // then takes the units from the file.
        UnitsText = o.units;
        std::string label, nominal, dimensions;
        TWinControl* focused = nullptr;
        env.AnswerModal(w, [&](TForm& f) {
            // These are read before beforeClosing runs, since that step changes them.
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
        EXPECT_EQ(dimensions, o.units);
        EXPECT_EQ(focused, w->Button3);
    }
    EXPECT_TRUE(env.messages.empty());
    Toolbar->Hide();
}

TEST_F(Launcher, DovetailButtonOnAnOpenDovetailRewritesItsUnitsAndKeepsOneWindow) {
    Toolbar->Show();
    int shows = 0;
    auto savedOnShow = FormExDove->OnShow;
    // Counts the showings and still calls the handler that was there, so the window behaves as
    // usual.
    FormExDove->OnShow = [&](TObject* s) {
        ++shows;
        if (savedOnShow) savedOnShow(s);
    };
    Click(Toolbar->SpeedButton6);
    ASSERT_TRUE(FormExDove->Visible());
    EXPECT_EQ(FormExDove->Button3->Caption(), "Inch");
    // Changed while the dovetail is open. The second click must rewrite its caption to "mm"
    // without showing the window again, so the count stays at 1.
    UnitsText = "mm";
    Click(Toolbar->SpeedButton6);
    EXPECT_TRUE(FormExDove->Visible());
    EXPECT_EQ(FormExDove->Button3->Caption(), "mm");
    EXPECT_EQ(shows, 1);
    // The counting handler refers to local variables of this test and must not outlive it.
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
    FormExDove->Button1->OnClick = [&](TObject*) { ++clicks; };
    // Proves first that a click sent this way does reach the button. Without this, the unchanged
    // count at the end would prove nothing.
    ClickThroughDesktop(FormExDove->Button1);
    ASSERT_EQ(clicks, 1) << "the dovetail takes clicks while no modal window is open";
    // The second click is sent while Compound is open and must be lost, which leaves the count at
    // 1.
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
    env.AnswerModal(Options1, [&](TForm&) {
        // Read before MM is clicked. It must be 0, which shows that the choice cancelled earlier
        // did not stay in the dialog.
        indexWhenShown = Options1->RadioGroup1->ItemIndex();
        Click(Options1->RadioGroup1->Button(1));
        Click(Options1->OKBtn);
    });
    Toolbar->option1->Click();
    EXPECT_EQ(indexWhenShown, 0);
    EXPECT_EQ(Settings.DefaultUnits, 1);
    EXPECT_EQ(UnitsText, "mm");
    // Byte 82 of the file holds the units, 1 for mm.
    EXPECT_EQ(IniBytes().at(82), 1);
    Toolbar->Hide();
}

TEST_F(Launcher, DefaultUnitsOutOfTheGroupsRangeAreClampedOrStoredAsNone) {
    struct Case {
        std::int16_t stored;
        int shownIndex;
        std::int16_t afterOK;
    };
    // A stored 7 is above the last button, so the dialog shows index 1 and OK stores 1. A stored
    // -3 shows no choice, -1, and OK stores that -1. Neither result is 0, so the text is "mm" both
    // times.
    for (Case c : {Case{7, 1, 1}, Case{-3, -1, -1}}) {
        Settings.ListAccuracy = 4;
        Settings.DefaultUnits = c.stored;
        int shown = -2;
        env.AnswerModal(Options1, [&](TForm&) {
            shown = Options1->RadioGroup1->ItemIndex();
            Click(Options1->OKBtn);
        });
        // Calls the handler with the launcher never shown in this test, so no activation replaces
        // the stored value with the one from the file.
        Application->Dispatch([] { Toolbar->option1Click(Toolbar); });
        EXPECT_EQ(shown, c.shownIndex) << c.stored;
        EXPECT_EQ(Settings.DefaultUnits, c.afterOK) << c.stored;
        EXPECT_EQ(UnitsText, "mm") << c.stored;
    }
}

TEST_F(Launcher, HelpMenuAndF1) {
    // Asserted first, because the next line takes the first item.
    ASSERT_EQ(Toolbar->MainMenu1->Items().size(), 1u);
    const TMenuItem* help = Toolbar->MainMenu1->Items()[0].get();
    EXPECT_EQ(help->Caption(), " Help  F1");
    EXPECT_EQ(help->HelpContext(), 1);
    std::vector<std::string> captions;
    for (const auto& i : help->Items()) captions.push_back(i->Caption());
    EXPECT_EQ(captions, (std::vector<std::string>{"&Contents", "Options", "&About..."}));

    // Sets another file, so the check below shows that Contents itself puts the launcher's help
    // file back.
    Application->SetHelpFile("/elsewhere.hlp");
    Toolbar->Contents1->Click();
    ASSERT_EQ(env.helpCalls.size(), 1u);
    EXPECT_TRUE(env.helpCalls[0].contents);
    EXPECT_EQ(env.helpCalls[0].file, "tarnwick.hlp");

    Toolbar->Show();
    PressF1(Toolbar);
    ASSERT_EQ(env.helpCalls.size(), 2u);
    EXPECT_EQ(env.helpCalls[1].topic, 1);

    // Set only inside the answer, so it tells whether the About window really opened.
    bool aboutShown = false;
    env.AnswerModal(AboutBox1, [&](TForm&) {
        aboutShown = true;
        Click(AboutBox1->OKButton);
    });
    Toolbar->About1->Click();
    EXPECT_TRUE(aboutShown);
    Toolbar->Hide();
}

TEST(ShippedFiles, HelpFileHoldsEveryTopicTheWindowsAskForAndTheReadMeSaysHowToStart) {
    std::ifstream in(std::string(TARNWICK_DIST_DIR) + "/tarnwick.hlp");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    HelpFileContents help;
    ASSERT_TRUE(ParseHelpFile(text, help));
    // The topic is printed on failure, so one run names every missing one.
    for (int topic : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18}) EXPECT_TRUE(help.topics.count(topic)) << topic;

    std::ifstream readme(std::string(TARNWICK_DIST_DIR) + "/Readme.txt");
    std::string r((std::istreambuf_iterator<char>(readme)), {});
    // A missing Readme.txt reads as an empty string, in which nothing is found, so this check
    // covers that case too.
    EXPECT_NE(r.find("./tarnwick"), std::string::npos);
}
