// The calculators in a region whose decimal separator is a comma, driven as
// a user drives them (and a typed angle with the wrong mark in either region): every D.M.S. text a window writes reads back as the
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
using PressFn = std::function<Pressed(const std::string& typed)>;

// Opens a window of class W, gets it ready (a page to show), types the angle
// into each of its boxes, then presses the angle button as often as it takes
// to come back to decimal degrees.
template <class W>
PressFn AngleButton(PlovikButton* W::*button, std::vector<TEdit* W::*> boxes, int presses = 2,
                    std::function<void(W&)> ready = nullptr) {
    return [=](const std::string& typed) {
        W w;
        w.Show();
        if (ready) ready(w);
        std::vector<TEdit*> edits;
        for (auto box : boxes) edits.push_back(w.*box);
        for (TEdit* e : edits) Type(e, typed);
        Pressed p;
        Click(w.*button);
        p.first = TextsOf(edits);
        for (int i = 1; i < presses; ++i) Click(w.*button);
        p.last = TextsOf(edits);
        w.Hide();
        return p;
    };
}

TEST(CommaRegion, EveryAngleButtonReadsItsOwnDMSTextsBack) {
    // 47.123456 degrees is 47 degrees 7 minutes 24.4416 seconds exactly, so
    // the way back gives the typed angle to each box's decimals; reading
    // "24,4416" as 244416 seconds would give 115 degrees.
    const std::string typed = "47,123456", dms = "47" + Deg + "7'24,4416\"";
    struct Case {
        const char* window;
        PressFn press;
        std::string back;
    };
    const Case cases[] = {
        {"Trig, Right", AngleButton(&TFormTrig::Button3, {&TFormTrig::Edit4}), "47,1234560000"},
        {"Trig, Oblique",
         AngleButton<TFormTrig>(&TFormTrig::Button6, {&TFormTrig::Edit10}, 2,
                                [](TFormTrig& w) { Application->Dispatch([&] { w.TabSet1->ClickTab(1); }); }),
         "47,1234560000"},
        {"Arcs", AngleButton(&TFormArcs::Button4, {&TFormArcs::Edit1}), "47,123456000"},
        {"Bend allowance", AngleButton(&TBendallw::Button3, {&TBendallw::Edit3}), "47,12345600"},
        {"Bolt hole circle", AngleButton(&TFormBHC::Button4, {&TFormBHC::Edit2}), "47,1234560000"},
        {"Compound angles, Type 1 (a full page)",
         AngleButton(&TCompound::Button3, {&TCompound::Edit1, &TCompound::Edit2, &TCompound::Edit3, &TCompound::Edit4}),
         "47,1234560000"},
        {"Compound angles, Type 2 (a full page)",
         AngleButton<TCompound>(&TCompound::Button6, {&TCompound::Edit5, &TCompound::Edit6, &TCompound::Edit7}, 2,
                                [](TCompound& w) { w.TabControl1->ClickTab(1); }),
         "47,1234560000"},
        {"Countersink", AngleButton(&TCSink::Button3, {&TCSink::Edit1}), "47,1235"},
        {"Sine bar", AngleButton(&TFormSine::Button4, {&TFormSine::Edit1}), "47,1234560000"},
        // Degrees, D.M.S., In/Ft, Degrees: back by way of the taper per foot's ten decimals.
        {"Tapers", AngleButton(&TFormtaper::Button4, {&TFormtaper::Edit4}, 3), "47,1234560002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        TestEnvironment env;
        RegionalSeparator comma(',');
        const Pressed p = c.press(typed);
        EXPECT_EQ(p.first, Texts(p.first.size(), dms));
        EXPECT_EQ(p.last, Texts(p.first.size(), c.back));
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
    EXPECT_EQ(env.MessageTexts(), Texts{"'82 0'0.5\"' is not a valid floating point value."});
}

// A D.M.S. angle typed with the other region's decimal mark, in either
// region: the error box names the text as typed and nothing is solved from
// digits run together.
TEST(BothRegions, AnAngleWithTheOtherDecimalMarkIsRefusedWithTheWholeText) {
    struct Case {
        char separator;
        std::string typed;
        std::string angle, height;  // after leaving the box; empty height: the error box
    };
    const std::string wrongInPoint = "10 30'15,5\"", wrongInComma = "10 30'15.5\"";
    const Case cases[] = {
        {'.', wrongInPoint, wrongInPoint, ""},
        {',', wrongInComma, wrongInComma, ""},
        {'.', wrongInComma, "10.5043055556", "0.9115471"},
        {',', wrongInPoint, "10,5043055556", "0,9115471"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.separator) + " " + c.typed);
        TestEnvironment env;
        RegionalSeparator region(c.separator);
        TFormSine w;  // the bar length 5 of the list
        w.Show();
        Enter(w.Edit1, c.typed);
        PressTab(&w);
        EXPECT_EQ(w.Edit1->Text(), c.angle);
        EXPECT_EQ(w.Edit2->Text(), c.height);
        EXPECT_EQ(env.MessageTexts(),
                  c.height.empty() ? Texts{"'" + c.typed + "' is not a valid floating point value."} : Texts{});
        w.Hide();
    }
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
    // Every number cell in the regional form, the titles as they stand.
    for (int row = 1; row < 15; ++row)
        for (int col = 1; col < 3; ++col)
            EXPECT_EQ(table.StringGrid1->Cell(col, row).find('.'), std::string::npos) << row << ", " << col;
    EXPECT_EQ((Texts{table.StringGrid1->Cell(0, 0), table.StringGrid1->Cell(2, 0)}), (Texts{"No.", "Roll Dia."}));
    w.Hide();
    Lookupform1 = nullptr;
}

}  // namespace
