// Every units, angle-form and taper-form button of every window, pressed with
// one box that holds no number: the error box shows and nothing else changes,
// so no box is left in one unit under a caption that names the other.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calculators/arcs/arcs.h"
#include "calculators/bend/bendallw.h"
#include "calculators/bhc/bhc.h"
#include "calculators/compound/compound.h"
#include "calculators/csink/csink.h"
#include "calculators/dovetail/exdove.h"
#include "calculators/dovetail/indove.h"
#include "calculators/drillchart/drillchart.h"
#include "calculators/feeds/feedsped.h"
#include "calculators/material/materialcalc.h"
#include "calculators/shdata/shdata.h"
#include "calculators/sinebar/sinebar.h"
#include "calculators/taper/taper.h"
#include "calculators/trig/trig.h"
#include "settings/settings.h"
#include "platform/testing.h"

using namespace testing_platform;

namespace {

// Every caption and every box text of the window, in the order of its controls.
void Collect(const TControl* c, std::vector<std::string>& out) {
    // The name and caption go in for every control, whatever its type, so a button that changes
    // its caption from "mm" to "Inch" alters its own entry, and a failed comparison shows which
    // control it was.
    std::string v = c->Name() + " [" + c->Caption() + "]";
    if (auto* e = dynamic_cast<const TEdit*>(c)) v += " '" + e->Text() + "'";
    if (auto* b = dynamic_cast<const TComboBox*>(c)) v += " '" + b->Text() + "'";
    out.push_back(v);
    // A control's entry goes in ahead of its children's, and the children follow in Controls()
    // order. Two walks of an unchanged window therefore give equal lists, entry for entry.
    if (auto* w = dynamic_cast<const TWinControl*>(c))
        for (const TControl* child : w->Controls()) Collect(child, out);
}

// The walk begins at the form itself, so the window title is the first entry and is compared like
// the rest.
std::vector<std::string> Shown(const TForm& form) {
    std::vector<std::string> out;
    Collect(&form, out);
    return out;
}

// Searches depth first: a container's own buttons are looked for before its next sibling is tried.
// Gives nullptr when there is no button at any depth.
TButtonControl* FirstButton(TWinControl* w) {
    for (TControl* c : w->Controls()) {
        if (auto* b = dynamic_cast<TButtonControl*>(c)) return b;
        if (auto* inner = dynamic_cast<TWinControl*>(c))
            if (TButtonControl* b = FirstButton(inner)) return b;
    }
    return nullptr;
}

// Making and filling are kept as two steps because the test has work between them: it shows the
// window and moves the focus to a button before any box is typed into.
struct ToggleCase {
    std::string what;
    std::function<std::unique_ptr<TForm>()> make;
    // Fills the window, the bad box last, and names the button to press.
    std::function<TControl*(TForm&)> fill;
};

// W has to be written out at each call, as in Press<TFormTrig>(...), since a lambda does not let
// the compiler deduce the W inside std::function.
template <class W>
ToggleCase Press(std::string what, std::function<TControl*(W&)> fill) {
    // The static_cast holds because both functions are built from the same W: the form handed to
    // fill must be the one that make returned.
    return {std::move(what), [] { return std::unique_ptr<TForm>(new W); },
            [fill](TForm& f) { return fill(static_cast<W&>(f)); }};
}

// Types each text into its box without leaving it, and names the button.
TControl* Typed(std::initializer_list<std::pair<TEdit*, std::string>> boxes, TControl* button) {
    for (const auto& [box, text] : boxes) Type(box, text);
    return button;
}

// Types each text into its box, leaving each box for the next, and the last with Tab.
void Solve(TForm& f, const std::vector<std::pair<TEdit*, std::string>>& givens) {
    for (const auto& [box, text] : givens) Enter(box, text);
    // The last box has no next box to take the focus from it, so Tab does that and its text is
    // acted on like the others.
    PressTab(&f);
}

// Comes before the boxes are filled, as the cases for this page type into Edit7 and the boxes
// after it, not those of the right triangle page.
void ObliquePage(TFormTrig& w) {
    Application->Dispatch([&] { w.TabSet1->ClickTab(1); });
}

// Each case compares the whole window just before and just after a single click, so a box
// converted before the bad one was reached counts as a failure even though the error box did show.
TEST(Toggles, AButtonPressedWithABadBoxChangesNoBoxAndNoCaption) {
    Settings = TSettings{4, 0.04L, 1.0L, {10, 12, 20}, {3, 4, 6}, 0};
    const ToggleCase cases[] = {
        Press<TFormTrig>("Trig right, units",
                         [](TFormTrig& w) {
                             Solve(w, {{w.Edit1, "3"}, {w.Edit2, "4"}});
                             // The sides 3 and 4 stay good while the solved 5 is replaced. A press
                             // that converted box by box would have turned 3 into 76.2 before it
                             // met "abc", and the comparison would show it.
                             return Typed({{w.Edit3, "abc"}, {w.Edit4, ""}, {w.Edit5, ""}}, w.Button2);
                         }),
        Press<TFormTrig>("Trig right, angle form",
                         [](TFormTrig& w) {
                             Solve(w, {{w.Edit1, "3"}, {w.Edit2, "4"}});
                             // Edit4 still holds the solved angle, about 36.87 degrees, so
                             // rewriting it as D.M.S. before reading Edit5 would show.
                             return Typed({{w.Edit5, "abc"}}, w.Button3);
                         }),
        Press<TFormTrig>("Trig oblique, units",
                         [](TFormTrig& w) {
                             ObliquePage(w);
                             Solve(w, {{w.Edit7, "3"}, {w.Edit8, "4"}, {w.Edit9, "5"}});
                             return Typed({{w.Edit9, "abc"}}, w.Button5);
                         }),
        Press<TFormTrig>("Trig oblique, angle form",
                         [](TFormTrig& w) {
                             ObliquePage(w);
                             Solve(w, {{w.Edit7, "3"}, {w.Edit8, "4"}, {w.Edit9, "5"}});
                             return Typed({{w.Edit12, "abc"}}, w.Button6);
                         }),
        Press<TFormArcs>("Arcs, units",
                         [](TFormArcs& w) {
                             Solve(w, {{w.Edit1, "90"}, {w.Edit3, "10"}});
                             return Typed({{w.Edit5, "abc"}}, w.Button3);
                         }),
        Press<TFormArcs>("Arcs, angle form",
                         [](TFormArcs& w) {
                             return Typed({{w.Edit1, "abc"}}, w.Button4);
                         }),
        Press<TFormSine>("Sine bar, units",
                         [](TFormSine& w) {
                             // The list of bar lengths is compared too, as a combo box text, so
                             // lengths relisted in the other unit would show even with the height
                             // left alone.
                             return Typed({{w.Edit2, "abc"}}, w.Button3);
                         }),
        Press<TFormSine>("Sine bar, angle form",
                         [](TFormSine& w) {
                             return Typed({{w.Edit1, "abc"}}, w.Button4);
                         }),
        Press<TFormtaper>("Tapers, units",
                          [](TFormtaper& w) {
                              return Typed({{w.Edit1, "1"}, {w.Edit2, "x"}}, w.Button3);
                          }),
        Press<TFormtaper>("Tapers, units with a taper per foot",
                          [](TFormtaper& w) {
                              // The caption names the form the taper is in, so this puts Edit4 in
                              // taper per foot, where its text is a length ratio and not an angle.
                              w.Button4->SetCaption("In/Ft");
                              return Typed({{w.Edit1, "1"}, {w.Edit4, "abc"}}, w.Button3);
                          }),
        Press<TFormtaper>("Tapers, taper form",
                          [](TFormtaper& w) {
                              w.Button4->SetCaption("Degrees");
                              // Read as D.M.S., and its degrees are no number.
                              return Typed({{w.Edit4, "1.2.3 4"}}, w.Button4);
                          }),
        Press<TFormExDove>("External dovetail, units",
                           [](TFormExDove& w) {
                               return Typed({{w.Edit1, "1"}, {w.Edit2, "abc"}}, w.Button3);
                           }),
        Press<TFormInDove>("Internal dovetail, units",
                           [](TFormInDove& w) {
                               return Typed({{w.Edit1, "1"}, {w.Edit2, "abc"}}, w.Button3);
                           }),
        Press<TFormBHC>("Bolt hole circle, units",
                        [](TFormBHC& w) {
                            return Typed({{w.Edit3, "1"}, {w.Edit9, "abc"}}, w.Button3);
                        }),
        Press<TFormBHC>("Bolt hole circle, angle form",
                        [](TFormBHC& w) {
                            return Typed({{w.Edit2, "abc"}}, w.Button4);
                        }),
        Press<TBendallw>("Bend allowance, units",
                         [](TBendallw& w) {
                             Solve(w, {{w.Edit1, "0.0625"}, {w.Edit2, "0.125"}, {w.Edit3, "90"}});
                             // Edit7 is not one of the three givens, so the units button has to
                             // check the other boxes as well.
                             return Typed({{w.Edit7, "abc"}}, w.Button1);
                         }),
        Press<TBendallw>("Bend allowance, angle form",
                         [](TBendallw& w) {
                             Solve(w, {{w.Edit1, "0.0625"}, {w.Edit2, "0.125"}, {w.Edit3, "90"}});
                             return Typed({{w.Edit3, "abc"}}, w.Button3);
                         }),
        Press<Tfeedsped>("Feeds and speeds, units, every box filled",
                         [](Tfeedsped& w) {
                             // The good numbers agree with each other: 300 x 12 / (pi x 0.5) is
                             // 2291.8312 turns a minute, and 9.167325 / (2291.8312 x 4) is 0.001 a
                             // tooth, the value "abc" stands in for.
                             return Typed({{w.DiaEdit, "0.5"},
                                           {w.SfpmEdit, "300"},
                                           {w.RpmEdit, "2291.8312"},
                                           {w.TeethEdit, "4"},
                                           {w.IpmEdit, "9.167325"},
                                           {w.FptEdit, "abc"}},
                                          w.Button4);
                         }),
        Press<Tfeedsped>("Feeds and speeds, units, the surface speed alone",
                         [](Tfeedsped& w) {
                             return Typed({{w.SfpmEdit, "abc"}}, w.Button4);
                         }),
        Press<TDrillchart>(
            "Thread calculator, units",
            [](TDrillchart& w) {
                // Good numbers stand on both sides of the bad one, so a press that stopped at it,
                // or one that skipped over it, would each leave a changed box.
                return Typed({{w.Edit1, "0.25"}, {w.Edit2, "abc"}, {w.Edit3, "75"}, {w.Edit4, "0.2"}, {w.Edit5, "0.2"}},
                             w.Button1);
            }),
        Press<TSHData>("Socket head data, dimensions",
                       [](TSHData& w) {
                           // Edit6 is the last of the six dimension boxes, so the five ahead of it
                           // would show a conversion that began too soon.
                           return Typed({{w.Edit6, "abc"}}, w.Button5);
                       }),
        Press<TCSink>("Countersink, units",
                      [](TCSink& w) {
                          return Typed({{w.Edit2, "1"}, {w.Edit3, "abc"}}, w.Button2);
                      }),
        Press<TCSink>("Countersink, angle form",
                      [](TCSink& w) {
                          return Typed({{w.Edit1, "abc"}}, w.Button3);
                      }),
        Press<TMaterialCalc>("Material calculator, units",
                             [](TMaterialCalc& w) {
                                 return Typed({{w.Edit1, "10"}, {w.Edit11, "abc"}}, w.Button3);
                             }),
        Press<TCompound>("Compound angles, type 1, angle form",
                         [](TCompound& w) {
                             Solve(w, {{w.Edit1, "45"}, {w.Edit2, "45"}});
                             // The button rewrites all four angle boxes of this page, and the bad
                             // one is the last of them.
                             return Typed({{w.Edit4, "abc"}}, w.Button3);
                         }),
        Press<TCompound>("Compound angles, type 2, angle form",
                         [](TCompound& w) {
                             // The page is changed first, since Edit5 to Edit7 and Button6 belong
                             // to type 2.
                             w.TabControl1->ClickTab(1);
                             Solve(w, {{w.Edit7, "30"}, {w.Edit6, "45"}});
                             return Typed({{w.Edit7, "abc"}}, w.Button6);
                         }),
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the message count below starts from nothing, and declared
        // before the form, so it outlives it.
        TestEnvironment env;
        std::unique_ptr<TForm> form = c.make();
        form->Show();
        // Out of the boxes while they are filled, so that filling them solves nothing.
        Focus(FirstButton(form.get()));
        TControl* button = c.fill(*form);
        // A click first takes the focus from the box the user was in; only
        // then does the button act. Whatever leaving that box does is its own.
        Focus(static_cast<TWinControl*>(button));
        // Makes sure the one message counted below comes from the click and not from the filling.
        // The text is looked up only on failure, when there is a first message to show.
        ASSERT_TRUE(env.messages.empty()) << env.messages[0].text;
        // Taken after the focus has moved to the button, so whatever leaving the last box changed
        // is already in it.
        const std::vector<std::string> before = Shown(*form);
        Click(button);
        EXPECT_EQ(Shown(*form), before);
        // An ASSERT, because the checks after it index messages[0]; a failure here ends the test
        // and the remaining cases are not run.
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].icon, TMsgBoxIcon::Stop);
        // The message quotes the refused text first, as in "'0.5' is not a valid floating point
        // value.", and that differs between cases, so only the fixed words are looked for.
        EXPECT_NE(env.messages[0].text.find("is not a valid floating point value."), std::string::npos)
            << env.messages[0].text;
        form->Hide();
    }
}

}  // namespace
