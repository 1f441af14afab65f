// The calculators in a region whose decimal separator is a comma, driven as
// a user drives them: every D.M.S. text a window writes reads back as the
// same angle, and every fixed number text it shows (list items, table cells,
// table texts) reads back as the number it is.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calculators/arcs/arcs.h"
#include "calculators/bend/bendallw.h"
#include "calculators/bhc/bhc.h"
#include "calculators/compound/compound.h"
#include "calculators/csink/csink.h"
#include "calculators/shdata/shdata.h"
#include "calculators/sinebar/sinebar.h"
#include "calculators/sprocket/lookup.h"
#include "calculators/sprocket/sprokmain.h"
#include "calculators/taper/taper.h"
#include "calculators/trig/trig.h"
#include "platform/testing.h"

using namespace testing_platform;

namespace {

using Texts = std::vector<std::string>;

const std::string Deg = "\xC2\xB0";

// What the angle boxes held after the first press and after the last.
struct Pressed {
    Texts first, last;
};

// Types the texts into their boxes, then presses the angle button as often as
// it takes to come back to decimal degrees.
Pressed PressAngleButton(TForm& w, TControl* button, const std::vector<TEdit*>& boxes, const Texts& typed,
                         int presses = 2) {
    w.Show();
    for (size_t i = 0; i < boxes.size(); ++i) Type(boxes[i], typed[i]);
    Pressed p;
    Click(button);
    p.first = TextsOf(boxes);
    for (int i = 1; i < presses; ++i) Click(button);
    p.last = TextsOf(boxes);
    w.Hide();
    return p;
}

TEST(CommaRegion, EveryAngleButtonReadsItsOwnDMSTextsBack) {
    // 47.123456 degrees is 47 degrees 7 minutes 24.4416 seconds exactly, so
    // the way back gives the typed angle to each box's decimals; reading
    // "24,4416" as 244416 seconds would give 115 degrees.
    const std::string typed = "47,123456", dms = "47" + Deg + "7'24,4416\"";
    struct Case {
        const char* window;
        std::function<Pressed()> press;
        std::string back;
    };
    const Case cases[] = {
        {"Trig, Right",
         [&] {
             TFormTrig w;
             return PressAngleButton(w, w.Button3, {w.Edit4}, {typed});
         },
         "47,1234560000"},
        {"Trig, Oblique",
         [&] {
             TFormTrig w;
             w.Show();
             Application->Dispatch([&] { w.TabSet1->ClickTab(1); });
             return PressAngleButton(w, w.Button6, {w.Edit10}, {typed});
         },
         "47,1234560000"},
        {"Arcs",
         [&] {
             TFormArcs w;
             return PressAngleButton(w, w.Button4, {w.Edit1}, {typed});
         },
         "47,123456000"},
        {"Bend allowance",
         [&] {
             TBendallw w;
             return PressAngleButton(w, w.Button3, {w.Edit3}, {typed});
         },
         "47,12345600"},
        {"Bolt hole circle",
         [&] {
             TFormBHC w;
             return PressAngleButton(w, w.Button4, {w.Edit2}, {typed});
         },
         "47,1234560000"},
        {"Compound angles, Type 1 (a full page)",
         [&] {
             TCompound w;
             Pressed p = PressAngleButton(w, w.Button3, {w.Edit1, w.Edit2, w.Edit3, w.Edit4},
                                          {typed, typed, typed, typed});
             for (const Texts* t : {&p.first, &p.last})
                 for (size_t i = 1; i < t->size(); ++i) EXPECT_EQ((*t)[i], (*t)[0]) << "box " << i + 1;
             p.first.resize(1);
             p.last.resize(1);
             return p;
         },
         "47,1234560000"},
        {"Compound angles, Type 2 (a full page)",
         [&] {
             TCompound w;
             w.Show();
             w.TabControl1->ClickTab(1);
             Pressed p = PressAngleButton(w, w.Button6, {w.Edit5, w.Edit6, w.Edit7}, {typed, typed, typed});
             for (const Texts* t : {&p.first, &p.last})
                 for (size_t i = 1; i < t->size(); ++i) EXPECT_EQ((*t)[i], (*t)[0]) << "box " << i + 5;
             p.first.resize(1);
             p.last.resize(1);
             return p;
         },
         "47,1234560000"},
        {"Countersink",
         [&] {
             TCSink w;
             return PressAngleButton(w, w.Button3, {w.Edit1}, {typed});
         },
         "47,1235"},
        {"Sine bar",
         [&] {
             TFormSine w;
             return PressAngleButton(w, w.Button4, {w.Edit1}, {typed});
         },
         "47,1234560000"},
        {"Tapers (Degrees, D.M.S., In/Ft, Degrees)",
         [&] {
             TFormtaper w;
             return PressAngleButton(w, w.Button4, {w.Edit4}, {typed}, 3);
         },
         "47,1234560002"},  // by way of the taper per foot's ten decimals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        TestEnvironment env;
        RegionalSeparator comma(',');
        const Pressed p = c.press();
        EXPECT_EQ(p.first, Texts{dms});
        EXPECT_EQ(p.last, Texts{c.back});
        EXPECT_EQ(env.MessageTexts(), Texts{});
    }
}

TEST(CommaRegion, RightTriangleAnglesSurviveTheAngleButtonTwice) {
    TestEnvironment env;
    RegionalSeparator comma(',');
    TFormTrig w;
    w.Show();
    EnterEachThenTab(&w, {w.Edit1, w.Edit2}, {"3", "4"});
    EXPECT_EQ(TextsOf({w.Edit4, w.Edit5}), (Texts{"36,8698976458", "53,1301023542"}));
    Click(w.Button3);
    EXPECT_EQ(TextsOf({w.Edit4, w.Edit5}), (Texts{"36" + Deg + "52'11,6315\"", "53" + Deg + "7'48,3685\""}));
    Click(w.Button3);
    EXPECT_EQ(TextsOf({w.Edit4, w.Edit5}), (Texts{"36,8698976389", "53,1301023611"}));
    EXPECT_EQ(env.MessageTexts(), Texts{});
}

TEST(CommaRegion, CountersinkInDMSFormReadsItsAngleBack) {
    TestEnvironment env;
    RegionalSeparator comma(',');
    TCSink w;
    w.Show();
    Click(w.Button3);
    ASSERT_EQ(w.Button3->Caption(), "D.M.S.");
    EnterEachThenTab(&w, {w.Edit1, w.Edit2, w.Edit3}, {"", "0,2", "0,6"});
    EXPECT_EQ(w.Edit1->Text(), "112" + Deg + "37'11,64\"");
    Click(w.Button3);
    EXPECT_EQ(w.Edit1->Text(), "112,6199");
    EXPECT_EQ(env.MessageTexts(), Texts{});

    // A typed point is refused in a D.M.S. text as anywhere else.
    Click(w.Button1);
    EnterEachThenTab(&w, {w.Edit1, w.Edit2, w.Edit3}, {"82 0'0.5\"", "0,1", ""});
    EXPECT_EQ(env.MessageTexts(), Texts{"'0.5' is not a valid floating point value."});
}

TEST(CommaRegion, SineBarStandardLengthsAreListedAndReadInTheRegionalForm) {
    struct Case {
        const char* unit;
        int item;
        std::string length, height;  // the item as listed, the height at 30 degrees
    };
    const Case cases[] = {
        {"Inch", 1, "5,0000", "2,5000000"},  // the length each opening chooses
        {"Inch", 0, "2,5000", "1,2500000"},
        {"Inch", 2, "10,0000", "5,0000000"},
        {"mm", 1, "127,000", "63,5000000"},
        {"mm", 0, "63,500", "31,7500000"},
        {"mm", 2, "254,000", "127,0000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.length);
        TestEnvironment env;
        RegionalSeparator comma(',');
        TFormSine w;
        w.Button3->SetCaption(c.unit);
        w.Show();
        if (c.item != 1) {
            Focus(w.ComboBox1);
            w.ComboBox1->SelectItemAsUser(c.item);
        }
        EXPECT_EQ(w.ComboBox1->Text(), c.length);
        Enter(w.Edit1, "30");
        PressTab(&w);
        EXPECT_EQ(w.Edit2->Text(), c.height);
        EXPECT_EQ(env.MessageTexts(), Texts{});
        w.Hide();
    }
}

TEST(CommaRegion, SocketHeadKeyTextConvertsOncePerPress) {
    TestEnvironment env;
    RegionalSeparator comma(',');
    TSHData w;
    w.Button4->SetCaption("Inch");
    w.Show();
    const std::vector<TEdit*> boxes = {w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6};
    const Texts inch = {"0,060", "0,096", "0,060", "0,115", "0,073", "0,050"};
    const Texts mm = {"1,5", "2,44", "1,5", "2,92", "1,85", "1,3"};
    // Back in inches each box is rounded once more; the key shows its table text again.
    const Texts inchAgain = {"0,059", "0,096", "0,059", "0,115", "0,073", "0,050"};
    EXPECT_EQ(TextsOf(boxes), inch);
    const struct {
        const char* caption;
        const Texts& texts;
    } presses[] = {{"mm", mm}, {"Inch", inchAgain}, {"mm", mm}};
    for (const auto& p : presses) {
        Click(w.Button5);
        EXPECT_EQ(w.Button5->Caption(), p.caption);
        EXPECT_EQ(TextsOf(boxes), p.texts) << p.caption;
    }
    EXPECT_EQ(env.MessageTexts(), Texts{});
    w.Hide();
}

TEST(CommaRegion, RollerChainCellsReachTheSprocketAsNumbers) {
    TestEnvironment env;
    RegionalSeparator comma(',');
    TLookupform1 table;
    Tsprokmain w;
    Lookupform1 = &table;
    w.Show();
    Type(w.Edit2, "20");
    env.AnswerModal(&table, [&](TForm&) {
        table.StringGrid1->ClickCell(1, 4);  // chain 40
        Click(table.PlovikButton1);
    });
    Click(w.Button3);
    EXPECT_EQ(TextsOf({w.Edit1, w.Edit3}), (Texts{"0,500", "0,312"}));
    Click(w.Button2);
    EXPECT_EQ(TextsOf({w.Edit5, w.Edit6}), (Texts{"3,1962266", "3,5149166"}));
    EXPECT_EQ(env.MessageTexts(), Texts{});
    for (int row = 1; row < 15; ++row)
        for (int col = 1; col < 3; ++col)
            EXPECT_EQ(table.StringGrid1->Cell(col, row).find('.'), std::string::npos) << row << ", " << col;
    w.Hide();
    Lookupform1 = nullptr;
}

}  // namespace
