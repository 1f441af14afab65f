// The windows driven as on the desktop: keys, clicks and pastes reach the
// shown widgets through the window system, and what the boxes, lists and
// pictures show is looked at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calculators/arcs/arcs.h"
#include "calculators/bend/bendallw.h"
#include "calculators/bhc/bhc.h"
#include "calculators/bhc/holecirerr.h"
#include "calculators/bhc/holecirerr2.h"
#include "calculators/compound/compound.h"
#include "calculators/feeds/feedsped.h"
#include "calculators/material/materialcalc.h"
#include "calculators/sinebar/sinebar.h"
#include "calculators/trig/trig.h"
#include "platform/testing.h"
#include "settings/dialogs.h"
#include "settings/settings.h"

using namespace testing_platform;

namespace {

// The codes of the function keys follow one another, so F4 comes three after F1.
constexpr std::uint16_t VK_F4 = VK_F1 + 3;

// The rows of the tables below: a window of a kind, and what is done with or
// looked at in it once it is shown.
template <class W>
std::function<TForm*()> Make() {
    // Hands back a maker, not a window, so a table can be set up before the test environment
    // exists and each run gets a fresh window. The caller owns what it makes.
    return [] { return new W; };
}
// Turns a function on a particular window class into one that takes the TForm* the tables use. The
// cast is unchecked, so the Make and the On of a row must name the same class.
template <class W, class F>
auto On(F f) {
    return [f](TForm* form) { return f(*static_cast<W*>(form)); };
}

// Takes an edit box or a combo box; whatever is not a TEdit is treated as a TComboBox without a
// check.
std::string TextOf(TWinControl* box) {
    if (auto* e = dynamic_cast<TEdit*>(box)) return e->Text();
    return static_cast<TComboBox*>(box)->Text();
}

// Clicks into the box, takes out what it holds and types the text.
void Retype(TForm* form, TWinControl* box, const std::string& text) {
    // Ctrl+A before the Backspace empties the box whether or not entering it selected the text. An
    // empty text therefore leaves an empty box.
    ClickThroughDesktop(box);
    KeyThroughDesktop(form, 'A', ssCtrl);
    KeyThroughDesktop(form, VK_BACK);
    TypeThroughDesktop(form, text);
}

// Types each text into its box, from the first box on, moving on with Tab.
void TypeEachWithTab(TForm* form, const std::vector<std::pair<TWinControl*, std::string>>& typed) {
    // Retype clicks into its box, so the boxes need not follow one another in tab order. The Tab
    // after each text, the last one included, makes the window read the box as it is left.
    for (const auto& [box, text] : typed) {
        Retype(form, box, text);
        KeyThroughDesktop(form, VK_TAB);
    }
}

void ClickTabThroughDesktop(TTabSet* tabs, int i) {
    // The click goes to the middle of the tab's bounds.
    TRect r = TabBounds(tabs, i);
    ClickThroughDesktop(tabs, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// Opens the list from the keyboard and takes item i with Enter.
void PickWithKeys(TForm* form, TComboBox* list, int i) {
    // Home moves to the first item whatever was chosen before, so i counts from 0, and Enter takes
    // the item reached.
    ClickThroughDesktop(list);
    KeyThroughDesktop(form, VK_F4);
    KeyThroughDesktop(form, VK_HOME);
    for (int k = 0; k < i; ++k) KeyThroughDesktop(form, VK_DOWN);
    KeyThroughDesktop(form, VK_RETURN);
}

// ---------------------------------------------------------------- texts written by the program

TEST(Desktop, ABoxShowsTheStartOfTheTextTheProgramWrites) {
    // solve enters the values and hands back the box whose text and scroll position are then
    // checked.
    struct Case {
        const char* what;
        std::function<TForm*()> make;
        std::function<TWinControl*(TForm*)> solve;  // returns the box to look at
        std::string text;
    };
    // The inputs are picked for long results, 14 to 20 characters, as the question is which end of
    // the text shows. In the arcs row the height is r * (1 - cos(359.5 / 2)): for 9876543.21 that
    // is a little under twice the radius, 19752992.4024353.
    const Case cases[] = {
        {"feeds and speeds, suggested speed in mm",
         [] {
             // The caption is set before the window is shown, and the row then expects the metric
             // figure: 300 feet are 91.44 metres.
             auto* f = new Tfeedsped;
             f->Button4->SetCaption("mm");
             return f;
         },
         On<Tfeedsped>([](Tfeedsped& f) -> TWinControl* {
             for (TComboBox* list : {f.ComboBox4, f.ComboBox5, f.ComboBox6}) PickWithKeys(&f, list, 0);
             return f.SfpmEdit;
         }),
         "91.4400026481599"},
        {"bend allowance, press brake offset", Make<TBendallw>(), On<TBendallw>([](TBendallw& f) -> TWinControl* {
             TypeEachWithTab(&f, {{f.Edit1, "0.0625"}, {f.Edit2, "1.125"}, {f.Edit3, "179.99"}});
             return f.Edit7;
         }),
         "-13605.9366100"},
        {"arcs, chord height", Make<TFormArcs>(), On<TFormArcs>([](TFormArcs& f) -> TWinControl* {
             TypeEachWithTab(&f, {{f.Edit3, "9876543.21"}, {f.Edit1, "359.5"}});
             return f.Edit2;
         }),
         "19752992.4024353"},
        {"trig, hypotenuse", Make<TFormTrig>(), On<TFormTrig>([](TFormTrig& f) -> TWinControl* {
             TypeEachWithTab(&f, {{f.Edit1, "-123456789012"}, {f.Edit2, "1"}});
             return f.Edit3;
         }),
         "123456789012.0000000"},
        {"sine bar, bar length in its list's box", Make<TFormSine>(), On<TFormSine>([](TFormSine& f) -> TWinControl* {
             // No Tab is needed after this one, since the click into Edit1 takes the focus out of
             // the list's box.
             Retype(&f, f.ComboBox1, "123456789");
             TypeEachWithTab(&f, {{f.Edit1, "30"}});
             return f.ComboBox1;
         }),
         "123456789.0000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the form, so the environment is still there when the form is destroyed.
        TestEnvironment env;
        std::unique_ptr<TForm> form(c.make());
        form->Show();
        TWinControl* box = c.solve(form.get());
        // A message would mean that an entry was refused, and the text below would then not be the
        // result of these inputs.
        EXPECT_TRUE(env.messages.empty());
        EXPECT_EQ(TextOf(box), c.text);
        EXPECT_TRUE(ShowsTextFromStart(box));
        form->Hide();
    }
}

TEST(Desktop, ABoxBeingTypedIntoScrollsAsUsual) {
    TestEnvironment env;
    TFormTrig w;
    w.Show();
    // Thirty digits, with the caret left behind the last one. This is the opposite of the case
    // above, where the program wrote the text.
    Retype(&w, w.Edit1, "123456789012345678901234567890");
    EXPECT_FALSE(ShowsTextFromStart(w.Edit1));  // the caret's end is in view
    w.Hide();
}

// ---------------------------------------------------------------- selecting on entry

TEST(Desktop, ABoxSelectsItsTextOnEntryExactlyWhenItsAutoSelectIsOn) {
    // Three boxes in tab order, the middle one filled; entered from its neighbours.
    struct Window {
        const char* what;
        std::function<TForm*()> make;
        std::function<std::vector<TEdit*>(TForm*)> boxes;
        // Whether the middle box should come up selected when it is entered by any way other than
        // a click.
        bool selects;
    };
    const Window windows[] = {
        {"trig, right triangle", Make<TFormTrig>(),
         On<TFormTrig>([](TFormTrig& w) { return std::vector<TEdit*>{w.Edit1, w.Edit2, w.Edit3}; }), false},
        {"trig, oblique triangle", Make<TFormTrig>(), On<TFormTrig>([](TFormTrig& w) {
             // These boxes belong to the second tab, so it is clicked before they are handed out.
             ClickTabThroughDesktop(w.TabSet1, 1);
             return std::vector<TEdit*>{w.Edit7, w.Edit8, w.Edit9};
         }),
         true},
        {"bend allowance", Make<TBendallw>(),
         On<TBendallw>([](TBendallw& w) { return std::vector<TEdit*>{w.Edit1, w.Edit2, w.Edit3}; }), false},
        {"arcs", Make<TFormArcs>(),
         On<TFormArcs>([](TFormArcs& w) { return std::vector<TEdit*>{w.Edit1, w.Edit2, w.Edit3}; }), false},
        {"feeds and speeds", Make<Tfeedsped>(),
         On<Tfeedsped>([](Tfeedsped& w) { return std::vector<TEdit*>{w.DiaEdit, w.SfpmEdit, w.RpmEdit}; }), true},
    };
    // The values index names below, so both must keep the same order.
    enum How { Tab, ShiftTab, Enter, Program, Click };
    const char* names[] = {"Tab", "Shift+Tab", "Enter", "a focus move of the program", "a click"};
    for (const Window& win : windows) {
        for (How how : {Tab, ShiftTab, Enter, Program, Click}) {
            SCOPED_TRACE(std::string(win.what) + ", " + names[how]);
            TestEnvironment env;
            std::unique_ptr<TForm> form(win.make());
            form->Show();
            // Fetched after Show because a row may have to click a tab first, which needs a shown
            // window.
            std::vector<TEdit*> b = win.boxes(form.get());
            Retype(form.get(), b[1], "2.5");
            // The starting point is a neighbour: the box after for Shift+Tab, the box before for
            // the other ways. The click also takes the focus out of the middle box, so that it is
            // really entered afterwards.
            ClickThroughDesktop(how == ShiftTab ? b[2] : b[0]);
            switch (how) {
                case Tab: KeyThroughDesktop(form.get(), VK_TAB); break;
                case ShiftTab: KeyThroughDesktop(form.get(), VK_TAB, ssShift); break;
                case Enter: KeyThroughDesktop(form.get(), VK_RETURN); break;
                case Program: Application->Dispatch([&] { b[1]->SetFocus(); }); break;
                case Click: ClickThroughDesktop(b[1]); break;
            }
            // Stops here on a mismatch, since the selection means nothing if the focus went to
            // another box.
            ASSERT_EQ(Focused(form.get()), b[1]);
            // 3 is the length of "2.5", the whole text. A click places the caret and selects
            // nothing, even where the box selects on entry.
            EXPECT_EQ(b[1]->SelLength(), win.selects && how != Click ? 3 : 0);
            form->Hide();
        }
    }
}

// ---------------------------------------------------------------- drop-down lists

TEST(Desktop, ADroppedDownListTakesEscapeAndEnterAndOpensWithAltDownOrF4) {
    struct List {
        const char* what;
        std::function<TForm*()> make;
        std::function<TComboBox*(TForm*)> list;
    };
    const List lists[] = {
        {"sine bar, bar length", Make<TFormSine>(), On<TFormSine>([](TFormSine& w) { return w.ComboBox1; })},
        {"feeds and speeds, work material", Make<Tfeedsped>(), On<Tfeedsped>([](Tfeedsped& w) { return w.ComboBox4; })},
        {"feeds and speeds, cutter type", Make<Tfeedsped>(), On<Tfeedsped>([](Tfeedsped& w) { return w.ComboBox6; })},
        {"material calculator, shape", Make<TMaterialCalc>(),
         On<TMaterialCalc>([](TMaterialCalc& w) { return w.ComboBox1; })},
        {"material calculator, material", Make<TMaterialCalc>(),
         On<TMaterialCalc>([](TMaterialCalc& w) { return w.ComboBox2; })},
    };
    // Settings is global, so fixed values keep the windows from depending on what an earlier test
    // left there.
    Settings = TSettings{4, 0.04L, 1.0L, {10, 12, 20}, {3, 4, 6}, 0};
    for (const List& l : lists) {
        SCOPED_TRACE(l.what);
        TestEnvironment env;
        std::unique_ptr<TForm> form(l.make());
        form->Show();
        TComboBox* list = l.list(form.get());
        int changes = 0;
        // The window's own handler is copied into the counter before it is replaced, and still
        // runs, so the window reacts to a choice as usual.
        list->OnChange = [&changes, own = list->OnChange](TObject* s) {
            ++changes;
            if (own) own(s);
        };
        ClickThroughDesktop(list);
        const int before = list->ItemIndex();

        // Moving in the open list is not yet a choice: after Down and Escape the old item must
        // still stand and no change may have been reported.
        KeyThroughDesktop(form.get(), VK_F4);
        EXPECT_TRUE(DroppedDown(list));
        KeyThroughDesktop(form.get(), VK_DOWN);
        KeyThroughDesktop(form.get(), VK_ESCAPE);
        EXPECT_FALSE(DroppedDown(list));
        EXPECT_EQ(list->ItemIndex(), before);  // the choice it had
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(Focused(form.get()), list);

        // The second way to open the list, this time closed by taking an item.
        KeyThroughDesktop(form.get(), VK_DOWN, ssAlt);
        EXPECT_TRUE(DroppedDown(list));
        KeyThroughDesktop(form.get(), VK_END);
        KeyThroughDesktop(form.get(), VK_RETURN);
        EXPECT_FALSE(DroppedDown(list));
        const int last = int(list->Items().size()) - 1;
        // If the last item had been chosen from the start, taking it would be no change and the
        // checks below would show nothing.
        ASSERT_NE(last, before);
        EXPECT_EQ(list->ItemIndex(), last);  // the item shown, taken as a click takes it
        EXPECT_EQ(list->Text(), list->Items()[size_t(last)]);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(Focused(form.get()), list);  // the Enter was the list's, not the window's
        EXPECT_TRUE(env.messages.empty());
        form->Hide();
    }
}

// ---------------------------------------------------------------- radio groups

TEST(Desktop, TabEntersARadioGroupAtItsCheckedButtonAndTheArrowsMoveTheCheck) {
    struct Group {
        const char* what;
        std::function<TForm*()> make;
        std::function<TRadioGroup*(TForm*)> group;
        std::function<TButtonControl*(TForm*)> ok;
        int tabsIn;                 // Tabs from where the dialog opens to the group
        int entered;                // the button Tab lands on
        // The keys are pressed in this order, so each expected item follows from the one before.
        std::vector<std::pair<std::uint16_t, int>> keys;  // a key, the item checked then
    };
    // The rows run past both ends of a group. With four buttons, Down from item 3 wraps to 0 and
    // Up from 0 goes back to 3. Where nothing is checked, Tab lands on the first button, and Space
    // is what checks it.
    const Group groups[] = {
        {"list accuracy, \"0.0000\" checked",
         [] {
             Settings.ListAccuracy = 4;
             return new TDlgOptions;
         },
         On<TDlgOptions>([](TDlgOptions& d) { return d.RadioGroup1; }),
         On<TDlgOptions>([](TDlgOptions& d) -> TButtonControl* { return d.OKBtn; }), 3, 1,
         {{VK_DOWN, 2}, {VK_RIGHT, 3}, {VK_DOWN, 0}, {VK_UP, 3}}},
        {"default units, none checked",
         [] {
             auto* d = new TOptions1;
             d->RadioGroup1->SetItemIndex(-1);
             return d;
         },
         On<TOptions1>([](TOptions1& d) { return d.RadioGroup1; }),
         On<TOptions1>([](TOptions1& d) -> TButtonControl* { return d.OKBtn; }), 2, 0,
         {{VK_SPACE, 0}, {VK_DOWN, 1}, {VK_DOWN, 0}, {VK_LEFT, 1}}},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.what);
        TestEnvironment env;
        ScratchDir scratch;
        // OK is really pressed below and stores the choice, so the settings path points into a
        // scratch directory meanwhile. The empty path at the end of the loop takes it out again.
        SetSettingsProgramPath(scratch.Path() + "/tarnwick");
        std::unique_ptr<TForm> dialog(g.make());
        TRadioGroup* group = g.group(dialog.get());
        int changes = 0;
        // Set after the dialog is made, so the changes a row makes while preparing it are not
        // counted.
        group->OnChange = [&](TObject*) { ++changes; };
        // The answer has to be in place before ShowModal, which does not return until the dialog
        // closes. The steps run while it is open, and the Enter on OK at their end closes it.
        env.AnswerModal(dialog.get(), [&](TForm& d) {
            // A button focused as the dialog opens shows the mark too.
            Pump();  // the dialog's activation
            TWinControl* opened = Focused(&d);
            // The picture is kept for comparison: if the dialog opened on a button of this group,
            // the first Tab must change how that button looks.
            const auto openedLook = PixelRows(opened);
            for (int i = 0; i < g.tabsIn; ++i) {
                KeyThroughDesktop(&d, VK_TAB);
                if (i == 0 && opened->Parent() == group) {
                    EXPECT_NE(PixelRows(opened), openedLook);
                }
            }
            EXPECT_EQ(Focused(&d), group->Button(g.entered));
            for (auto [key, checked] : g.keys) {
                KeyThroughDesktop(&d, key);
                EXPECT_EQ(group->ItemIndex(), checked);
                EXPECT_TRUE(group->Button(checked)->Checked());
                EXPECT_EQ(Focused(&d), group->Button(checked));
            }
            TRadioButton* last = group->Button(g.keys.back().second);
            const auto focusedLook = PixelRows(last);
            KeyThroughDesktop(&d, VK_TAB);
            // A single Tab leads from the checked button out of the whole group, past any buttons
            // that follow it.
            EXPECT_EQ(Focused(&d), g.ok(&d));
            EXPECT_NE(PixelRows(last), focusedLook);  // the focus mark went with the focus
            KeyThroughDesktop(&d, VK_RETURN);
        });
        EXPECT_EQ(dialog->ShowModal(), mrOk);
        // One change for each key. Entering the group with Tab reports none, and neither does
        // leaving it.
        EXPECT_EQ(changes, int(g.keys.size()));
        EXPECT_EQ(group->ItemIndex(), g.keys.back().second);
        SetSettingsProgramPath("");
    }
    // Item 3 was checked last and is stored as 6, just as a setting of 4 opened the dialog on item
    // 1.
    EXPECT_EQ(Settings.ListAccuracy, 6);  // the list accuracy dialog stored the choice
}

// ---------------------------------------------------------------- paste

TEST(Desktop, APasteKeepsItsTextUpToTheFirstLineBreakAndNoControlCharacter) {
    struct Box {
        const char* what;
        std::function<TForm*()> make;
        std::function<TWinControl*(TForm*)> box;
    };
    const Box boxes[] = {
        {"trig, side a", Make<TFormTrig>(), On<TFormTrig>([](TFormTrig& w) -> TWinControl* { return w.Edit1; })},
        {"bolt hole circle, radius", Make<TFormBHC>(), On<TFormBHC>([](TFormBHC& w) -> TWinControl* { return w.Edit3; })},
        {"feeds and speeds, diameter", Make<Tfeedsped>(),
         On<Tfeedsped>([](Tfeedsped& w) -> TWinControl* { return w.DiaEdit; })},
        {"sine bar, bar length list", Make<TFormSine>(),
         On<TFormSine>([](TFormSine& w) -> TWinControl* { return w.ComboBox1; })},
    };
    struct Paste {
        std::string held;  // the box's text, the caret after its first character
        std::string pasted, after;
    };
    // With "12" held and the caret behind the 1, pasting "3\n4" puts in just the 3 and gives
    // "132"; a paste that starts with a line break adds nothing. A leading blank is kept. The
    // literal "1\t2\x7f" "3" is in two parts because the 3 would otherwise be read as part of the
    // hex escape.
    const Paste pastes[] = {
        {"", "7.25\n", "7.25"},       {"", " 7.25\r\n", " 7.25"}, {"", "7.25\r\n8.5\r\n", "7.25"},
        {"", "1\t2\x7f" "3", "123"},      {"12", "3\n4", "132"},       {"12", "\n", "12"},
    };
    for (const Box& b : boxes) {
        TestEnvironment env;
        std::unique_ptr<TForm> form(b.make());
        form->Show();
        TWinControl* box = b.box(form.get());
        for (const Paste& p : pastes) {
            SCOPED_TRACE(std::string(b.what) + ", pasting \"" + p.pasted + "\"");
            Retype(form.get(), box, p.held);
            // Home and Right put the caret behind the first character and leave nothing selected,
            // so the paste inserts and does not replace.
            KeyThroughDesktop(form.get(), VK_HOME);
            if (!p.held.empty()) KeyThroughDesktop(form.get(), VK_RIGHT);
            PasteThroughDesktop(form.get(), p.pasted);
            EXPECT_EQ(TextOf(box), p.after);
        }
        form->Hide();
    }
}

TEST(Desktop, APastedValueWithALineBreakIsReadWhenTheBoxIsLeft) {
    TestEnvironment env;
    TFormTrig w;
    w.Show();
    ClickThroughDesktop(w.Edit1);
    PasteThroughDesktop(&w, " 7.25\n");
    // Leaving the box is what reads it: the blank in front is accepted and the text is rewritten
    // with seven decimals. The Tab also leads to the second side, where the 4 is typed.
    KeyThroughDesktop(&w, VK_TAB);
    TypeThroughDesktop(&w, "4");
    KeyThroughDesktop(&w, VK_TAB);
    EXPECT_TRUE(env.messages.empty());
    EXPECT_EQ(w.Edit1->Text(), "7.2500000");
    // The square root of 7.25^2 + 4^2 = 68.5625, which shows that the pasted side was used as
    // 7.25.
    EXPECT_EQ(w.Edit3->Text(), "8.2802476");
    w.Hide();
}

// ---------------------------------------------------------------- pictures and tabs

// Four holes of diameter 1 on a radius of 0.7071068 are drawn with circles
// that reach past the drawing area; Clear and a new opening leave the window
// white, with no piece of them beside the area.
TEST(Desktop, ClearAndReopeningLeaveNoPieceOfTheBoltHolePattern) {
    TestEnvironment env;
    // These two windows are global and are made once, then left in place for later tests.
    if (!HoleCirErr1) HoleCirErr1 = new THoleCirErr1;
    if (!HoleCirErr2) HoleCirErr2 = new THoleCirErr2;
    // The state is kept outside the window, so it is reset to keep an earlier pattern out of this
    // one.
    BoltCircleState = TBoltCircleState{};
    TFormBHC w;
    // The global points at a local window and must be set back to null before that window goes out
    // of scope, as the last line does.
    FormBHC = &w;
    w.Show();
    Retype(&w, w.Edit1, "4");
    Retype(&w, w.Edit3, "0.7071068");
    Retype(&w, w.Edit6, "1");
    ClickThroughDesktop(w.Button1);
    // Neighbouring centres are 2 * 0.7071068 * sin 45° = 1.0000000 apart, so holes of diameter 1
    // just touch and the gap is 0. Without this result there would be no pattern to clear.
    ASSERT_EQ(w.Edit2->Text(), "0.0000000");
    // Whether anything dark is drawn right of the panel.
    auto drawn = [&] {
        // The whole window from column 220 on is counted, not just the drawing area, because the
        // pieces looked for lie beside that area.
        auto rows = PixelRows(&w);
        int dark = 0;
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 220; x < rows[y].size(); ++x) dark += rows[y][x] != clWhite;
        return dark;
    };
    // There must be something to clear first, or the zero counts below would prove nothing.
    EXPECT_GT(drawn(), 0);
    ClickThroughDesktop(w.Button2);
    EXPECT_EQ(drawn(), 0);
    // The same window object is hidden and shown again, so anything it still held of the pattern
    // would come back here.
    w.Hide();
    w.Show();
    EXPECT_EQ(drawn(), 0);
    w.Hide();
    FormBHC = nullptr;
}

TEST(Desktop, ATabSetDrawsItsSelectedTabJoinedToThePage) {
    struct Tabs {
        const char* what;
        std::function<TForm*()> make;
        std::function<TTabSet*(TForm*)> tabs;
    };
    const Tabs sets[] = {
        {"trig", Make<TFormTrig>(), On<TFormTrig>([](TFormTrig& w) { return w.TabSet1; })},
        {"compound angles", Make<TCompound>(), On<TCompound>([](TCompound& w) { return w.TabControl1; })},
    };
    for (const Tabs& t : sets) {
        SCOPED_TRACE(t.what);
        TestEnvironment env;
        std::unique_ptr<TForm> form(t.make());
        form->Show();
        TTabSet* tabs = t.tabs(form.get());
        // Tab 0 comes second, so it is looked at after a click has brought the selection back from
        // tab 1, not merely as the window opened.
        for (int selected : {1, 0}) {
            ClickTabThroughDesktop(tabs, selected);
            ASSERT_EQ(tabs->TabIndex(), selected);
            for (int i = 0; i < 2; ++i) {
                TRect b = TabBounds(tabs, i);
                // Inside the tab, clear of its caption; and the page's edge above its middle.
                TColor inside = PixelAt(tabs, b.Left + 6, b.Top + 3), edge = PixelAt(tabs, (b.Left + b.Right) / 2, b.Top);
                // The selected tab has the silver of the page, and no black line crosses its top
                // edge, which makes the two look like one surface. The other tab is white and cut
                // off by the line.
                EXPECT_EQ(inside, i == selected ? clSilver : clWhite) << i;
                EXPECT_EQ(edge, i == selected ? clSilver : clBlack) << i;
            }
        }
        form->Hide();
    }
}

}  // namespace
