/*
 * Works out how much bar stock a cut list needs, and the weight, surface area and volume of one
 * piece, in inch or metric units. Leaving a cut list box runs Edit1Exit, which writes the length
 * per piece into Edit12; from there Edit10Exit combines it with the cross-section and the density.
 * T, W, L, V, A and Density are members and keep their values between calls. The caption of
 * Button3 names the unit, and Button3Click changes boxes, caption and density together before it
 * runs both solves again.
 */
#include "calculators/material/materialcalc.h"

#include <cmath>

#include "platform/exceptions.h"
#include "settings/dialogs.h"
#include "settings/settings.h"
#include "shared/conventions.h"
#include "shared/conversions.h"
#include "shared/integers.h"

TMaterialCalc* MaterialCalc = nullptr;

namespace {

// A row of the material list. The density of "Other" is 0 because the user types it.
struct Material {
    const char* name;
    Extended density;  // pounds per cubic inch
};
// ComboBox2 is filled from this table in order, so a list index is also a row number. "Other" has
// to stay first: Edit10Exit takes index 0 or below to mean that the density comes from the box.
const Material kMaterials[] = {
    {"Other", 0},        {"Steel", 0.2833L},  {"Aluminum", 0.0975L}, {"Brass", 0.3033L},     {"Bronze", 0.3171L},
    {"Copper", 0.321L},  {"Gold", 0.6969L},   {"Iron, Cast", 0.2665L}, {"Lead", 0.4096L},    {"Magnesium", 0.0628L},
    {"Nickel", 0.3178L}, {"Platinum", 0.7717L}, {"Silver", 0.378L},  {"Tin", 0.2633L},       {"Titanium", 0.1621L},
    {"Zinc", 0.2565L},
};
// Steel, for example, is 0.2833 * 27.68 = 7.841744 g per cubic centimetre.
constexpr Extended kGramsPerCc = 27.68L;  // pounds per cubic inch to grams per cubic centimetre

// A listed material's density in pounds per cubic inch, or in grams per cubic centimetre.
Extended TableDensity(int material, bool inch) { return kMaterials[material].density * (inch ? 1 : kGramsPerCc); }

// The captions of the two cross-section boxes for a shape, and whether the second box is used.
struct Shape {
    const char* name;
    const char* first;
    const char* second;
    bool secondBox;
};
// The rows have to keep the order of ShapeIndex, because the index chosen in ComboBox1 is used
// both to look up a row here and to pick the formula in Edit10Exit.
const Shape kShapes[] = {
    {"Other", "Thickness", "Width", true},   {"Round", "Diameter", "", false}, {"Square", "Across Flats", "", false},
    {"Hex", "Across Flats", "", false},      {"Tube", "Outside Dia.", "Inside Dia.", true},
};
enum ShapeIndex { Other, RoundBar, Square, Hex, Tube };

}  // namespace

// Creates the controls and connects the handlers, but leaves the kerf and most unit labels to
// FormShow and FormActivate. Those two read the unit from the caption that Button3 is given here,
// so it must be one of the two they recognise.
TMaterialCalc::TMaterialCalc() : TForm("MaterialCalc") {
    SetUpCalculatorWindow(this, "Material Calculator", 612, 307, TFont{"System", -15, clBlack}, 16);
    // The platform's default sizeable border, still without a maximise box.
    SetBorderStyle(bsSizeable);
    SetBorderIcons(biSystemMenu | biMinimize);

    auto label = [](TWinControl* parent, const std::string& caption, int left, int top) {
        auto* l = new TLabel(parent);
        l->SetCaption(caption);
        l->SetBounds(left, top, l->Width(), l->Height());
        return l;
    };
    auto edit = [](TWinControl* parent, int left, int top, int width) {
        auto* e = new TEdit(parent);
        e->SetBounds(left, top, width, 24);
        return e;
    };

    // Cut list.
    Label1 = label(this, "Finished Length", 8, 12);
    Label2 = label(this, "Finish Allowance", 8, 40);
    Label3 = label(this, "Saw Kerf", 8, 68);
    Label4 = label(this, "Number of Pcs.", 8, 96);
    Edit1 = edit(this, 138, 8, 80);
    Edit2 = edit(this, 138, 36, 80);
    Edit3 = edit(this, 138, 64, 80);
    // FormShow fills in the kerf, so Tab passes over it to the number of pieces. It can still be
    // clicked and changed.
    Edit3->SetTabStop(false);
    Edit4 = edit(this, 138, 92, 80);
    // All four share one handler, so the cut list is solved on leaving whichever box is filled
    // last.
    for (TEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->OnExit = [this](TObject* s) { Edit1Exit(s); };

    Panel1 = new TPanel(this);
    Panel1->SetBounds(226, 6, 140, 110);
    Panel1->SetColor(clSilver);
    Label12 = label(Panel1, "Stock Needed", 20, 6);
    Edit8 = edit(Panel1, 8, 32, 90);
    Edit9 = edit(Panel1, 8, 72, 90);
    Edit8->SetEnabled(false);
    Edit9->SetEnabled(false);
    Label13 = label(Panel1, "in.", 102, 36);
    Label14 = label(Panel1, "Ft.", 102, 76);

    // Panel2 holds the weight part; created here so its controls follow the
    // cut list in the tab order.
    Panel2 = new TPanel(this);
    Panel2->SetBounds(4, 150, 604, 153);
    Panel2->SetColor(clSilver);

    // Bar table.
    Label5 = label(this, "Bars Needed", 396, 6);
    Label23 = label(this, "Pcs/Bar", 472, 6);
    Label24 = label(this, "Waste", 530, 6);
    for (TLabel* l : {Label5, Label23, Label24}) l->SetFont(TFont{"MS Sans Serif", -11, clBlack, true});
    // Pointers to the members let one loop create a whole row per bar length and still store each
    // control under its own name.
    TLabel** sizes[3] = {&Label6, &Label7, &Label8};
    TEdit** bars[3] = {&Edit5, &Edit6, &Edit7};
    TEdit** pieces[3] = {&Edit16, &Edit17, &Edit18};
    TEdit** waste[3] = {&Edit19, &Edit20, &Edit21};
    TLabel** wasteUnits[3] = {&Label25, &Label26, &Label27};
    for (int i = 0; i < 3; ++i) {
        int top = 26 + 28 * i;
        *sizes[i] = label(this, "Size" + std::to_string(i + 1), 372, top + 4);
        (*sizes[i])->SetAutoSize(false);
        (*sizes[i])->SetBounds(360, top + 4, 56, 18);
        (*sizes[i])->SetAlignment(taRightJustify);
        *bars[i] = edit(this, 420, top, 44);
        (*bars[i])->SetReadOnly(true);
        (*bars[i])->SetTabStop(false);
    }

    // Unlike most calculators, the buttons are in the tab order.
    Button3 = NewPlovikButton(this, "Inch", 456, 112, 72, 32, [this](TObject* s) { Button3Click(s); }, true);
    Button1 = NewPlovikButton(this, "Options", 532, 112, 72, 32, [this](TObject* s) { Button1Click(s); }, true);
    Button2 = NewPlovikButton(this, "&Clear", 380, 112, 72, 32, [this](TObject* s) { Button2Click(s); }, true);
    for (int i = 0; i < 3; ++i) {
        int top = 26 + 28 * i;
        *pieces[i] = edit(this, 468, top, 44);
        *waste[i] = edit(this, 516, top, 60);
        *wasteUnits[i] = label(this, "Ft.", 578, top + 4);
    }

    // Weight part.
    Label9 = label(Panel2, "Shape", 10, 6);
    Label10 = label(Panel2, "Material", 10, 58);
    ComboBox1 = new TComboBox(Panel2);
    ComboBox1->SetBounds(8, 26, 116, 24);
    ComboBox2 = new TComboBox(Panel2);
    ComboBox2->SetBounds(8, 78, 116, 24);
    std::vector<std::string> shapes, materials;
    for (const Shape& s : kShapes) shapes.push_back(s.name);
    for (const Material& m : kMaterials) materials.push_back(m.name);
    ComboBox1->SetItems(shapes);
    ComboBox2->SetItems(materials);
    ComboBox1->SetItemHeight(16);
    ComboBox2->SetItemHeight(16);
    ComboBox1->OnChange = [this](TObject* s) { ComboBox1Change(s); };
    ComboBox2->OnChange = [this](TObject* s) { ComboBox2Change(s); };

    Label17 = label(Panel2, "Weight ", 134, 6);
    Edit13 = edit(Panel2, 134, 26, 84);
    Label18 = label(Panel2, "Lbs/Cu.in.", 134, 52);
    Label11 = label(Panel2, "Thickness", 236, 6);
    Edit10 = edit(Panel2, 236, 26, 84);
    Label15 = label(Panel2, "Width", 330, 6);
    Edit11 = edit(Panel2, 330, 26, 84);
    Label16 = label(Panel2, "Length", 424, 6);
    Edit12 = edit(Panel2, 424, 26, 96);
    for (TEdit* e : {Edit13, Edit10, Edit11, Edit12}) e->OnExit = [this](TObject* s) { Edit10Exit(s); };

    Label20 = label(Panel2, "1", 170, 82);
    Edit14 = edit(Panel2, 134, 102, 84);
    Label19 = label(Panel2, "Lbs.", 222, 106);
    Label21 = label(Panel2, "Qty:", 262, 82);
    Label22 = new TLabel(Panel2);
    Label22->SetAutoSize(false);
    Label22->SetAlignment(taCenter);
    Label22->SetBounds(294, 82, 52, 18);
    Edit15 = edit(Panel2, 262, 102, 84);
    Label28 = label(Panel2, "Surface Area", 356, 82);
    Edit22 = edit(Panel2, 356, 102, 96);
    Label29 = label(Panel2, "Volume", 462, 82);
    Edit23 = edit(Panel2, 462, 102, 96);
    Edit22->SetEnabled(false);
    Edit23->SetEnabled(false);

    // Tab order: the cut list, the weight panel, the buttons, then the bar rows.
    Button3->SetTabOrder(9);
    Button1->SetTabOrder(10);
    Button2->SetTabOrder(11);
    // The boxes were created in pairs, pieces then waste for each row. These numbers make Tab go
    // down the three piece counts first and then the three wastes.
    int order = 12;
    for (TEdit* e : {Edit16, Edit17, Edit18, Edit19, Edit20, Edit21}) e->SetTabOrder(order++);

    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
}

void TMaterialCalc::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }

// Reads the bar lengths from the settings at each call, so lengths changed in the options dialog
// show up the next time it runs.
void TMaterialCalc::BarLabels(bool inch) {
    TLabel* sizes[3] = {Label6, Label7, Label8};
    for (int i = 0; i < 3; ++i)
        sizes[i]->SetCaption(FormatGeneral(inch ? Settings.BarLengthFt[i] : Settings.BarLengthM[i], 15) +
                             (inch ? " Ft." : " M."));
}

void TMaterialCalc::UnitLabels(bool inch) {
    BarLabels(inch);
    for (TLabel* l : {Label25, Label26, Label27}) l->SetCaption(inch ? " Ft." : " M.");
    Label13->SetCaption(inch ? "in." : "mm.");
    Label14->SetCaption(inch ? "Ft." : "M.");
    Label18->SetCaption(inch ? "Lbs/Cu.in." : "g/Cu.cm.");
    Label19->SetCaption(inch ? "Lbs." : "Kg.");
}

// The index is used unchecked, so callers must pass a valid row. Disabling Edit11 does not empty
// it.
void TMaterialCalc::ShapeLabels(int shape) {
    const Shape& s = kShapes[shape];
    Edit11->SetEnabled(s.secondBox);
    Label11->SetCaption(s.first);
    Label15->SetCaption(s.second);
}

// Puts the default kerf of the current unit in its box, replacing what was there, and sets the
// shape back to "Other". Button1Click calls it as well, so closing the options dialog has the same
// effects.
void TMaterialCalc::FormShow(TObject*) {
    const std::string units = Button3->Caption();
    if (units == "Inch" || units == "mm") {
        bool inch = units == "Inch";
        Edit3->SetText(FormatFixed(inch ? Settings.DefaultKerfIn : Settings.DefaultKerfMM, 5, 3));
        BarLabels(inch);
    }
    Edit1->SetFocus();
    ComboBox1->SetItemIndex(Other);
    // Called directly, because setting the list index by code does not raise the change event that
    // would otherwise do it.
    ShapeLabels(Other);
}

void TMaterialCalc::FormActivate(TObject*) {
    const std::string units = Button3->Caption();
    if (units == "Inch" || units == "mm") UnitLabels(units == "Inch");
}

int TMaterialCalc::Boxes() const { return FilledBoxes({Edit1, Edit2, Edit3, Edit4}); }

// For round, square and hex stock the second size counts as filled, so 3 means ready to solve for
// any shape. A round bar with a diameter and a length gives 1 + 1 + 1 even though Edit11 is empty.
int TMaterialCalc::Boxes1() const {
    int shape = ComboBox1->ItemIndex();
    bool noSecond = shape == RoundBar || shape == Square || shape == Hex;
    return int(!Edit10->Text().empty()) + int(noSecond || !Edit11->Text().empty()) + int(!Edit12->Text().empty());
}

// Example in inches: a length of 5.75, an allowance of 0.125 and a kerf of 0.125 make 6 per piece,
// and 100 pieces need 600 in. or 50 ft. A 12 ft bar gives 12 / (6 / 12) = 24 pieces, so 100 / 24 =
// 4.17 means 5 bars, and 5 * 12 - 50 = 10 ft is waste.
void TMaterialCalc::Edit1Exit(TObject*) {
    if (Boxes() < 4) return;
    // All four boxes are read before the first result is written, so an entry that raises an
    // exception leaves the old results standing.
    const Real48 F(ParseNumber(Edit1->Text()));
    const Real48 a(ParseNumber(Edit2->Text()));
    const Real48 k(ParseNumber(Edit3->Text()));
    const std::int32_t N = StrToInt(Edit4->Text());
    Label22->SetCaption(Edit4->Text());
    const Real48 P((F + a) + k);
    const Real48 S(P * N);
    // The length per piece includes allowance and kerf, so the weight worked out from it is that
    // of the stock used up, not of the finished part.
    Edit12->SetText(FormatFixed(P, 10, 4));
    Edit8->SetText(FormatFixed(S, 10, 2));
    const bool inch = Inch();
    // Converts the small unit to the unit of the bars: inches to feet or millimetres to metres.
    const Extended u = inch ? 12 : 1000;
    Edit9->SetText(inch ? FormatFixed(S / 12, 10, 3) : FormatFixed(S / 1000, 10, 2));
    TEdit* bars[3] = {Edit5, Edit6, Edit7};
    TEdit* pieces[3] = {Edit16, Edit17, Edit18};
    TEdit* waste[3] = {Edit19, Edit20, Edit21};
    for (int i = 0; i < 3; ++i) {
        const Extended B = inch ? Settings.BarLengthFt[i] : Settings.BarLengthM[i];
        // A quotient that should be exactly 24 can be held slightly below it, and truncating that
        // would lose a piece per bar, so it is first brought up to the whole number. A piece
        // longer than the bar gives 0, and the division on the next line then has no finite result
        // to pass through Checked.
        const std::int32_t n = Trunc(WholeUpToRounding(Checked(B / Checked(P / u))));
        const Extended ratio = Checked(Extended(N) / n);
        // Rounds up, since a started bar is a whole bar: 4.17 becomes 5, while exactly 4 stays 4.
        const std::int32_t b = Trunc(ratio) + (Frac(ratio) > 0 ? 1 : 0);
        const Real48 w(b * B - S / u);
        bars[i]->SetText(IntToStr(b));
        pieces[i]->SetText(IntToStr(n));
        waste[i]->SetText(FormatFixed(w, 7, 3));
    }
    ComboBox1->SetFocus();
}

// Solves the weight part once Boxes1 reports it complete. The formulas use T as the first size, W
// as the second and L as the length.
void TMaterialCalc::Edit10Exit(TObject*) {
    if (Boxes1() != 3) return;
    if (!Edit10->Text().empty()) T = ParseNumber(Edit10->Text());
    // Empty here just for round, square and hex stock. W then keeps its earlier value, which does
    // no harm because those three formulas do not use it.
    if (!Edit11->Text().empty()) W = ParseNumber(Edit11->Text());
    if (!Edit12->Text().empty()) L = ParseNumber(Edit12->Text());
    const Extended pi = M_PIl;
    switch (ComboBox1->ItemIndex()) {
        case RoundBar:
            V = (T / 2) * (T / 2) * pi * L;
            A = pi * T * (T / 2 + L);
            break;
        case Square:
            V = T * T * L;
            A = 2 * (T * T + 2 * T * L);
            break;
        case Hex:
            // T / 2 is the distance from the centre to a flat. The area of a hexagon is 2 *
            // sqrt(3) = 3.4641 times its square: 1 in. across flats gives 3.4641 * 0.25 = 0.866
            // square inches.
            V = (T / 2) * (T / 2) * 3.4641L * L;
            A = 2 * 3.4641L * (T / 2) * (T / 2) + 6.9282L * (T / 2) * L;
            break;
        case Tube:
            V = ((T / 2) * (T / 2) - (W / 2) * (W / 2)) * pi * L;
            // Both ring-shaped ends, then the outer wall, then the inner wall.
            A = ((T / 2) * (T / 2) - (W / 2) * (W / 2)) * 2 * pi + pi * T * L + pi * W * L;
            break;
        default:
            V = T * W * L;
            A = 2 * (T * W + W * L + T * L);
            break;
    }
    int material = ComboBox2->ItemIndex();
    // With "Other" or no material chosen the typed density counts, and an empty box keeps the last
    // one. A listed material takes its density from the table, whatever the box says.
    if (material <= 0) {
        if (!Edit13->Text().empty()) Density = ParseNumber(Edit13->Text());
    } else {
        Density = TableDensity(material, Inch());
    }
    Edit22->SetText(FormatFixed(Checked(A), 8, 6));
    Edit23->SetText(FormatFixed(Checked(V), 8, 6));
    // In metric units V is in cubic millimetres: dividing by 1000 gives cubic centimetres, and the
    // second 1000 turns grams into kilograms. A steel bar of 10 x 10 x 1000 mm is 100 cubic
    // centimetres, so 100 * 7.841744 / 1000 = 0.784174 kg.
    Edit14->SetText(FormatFixed(Checked(Inch() ? V * Density : (V / 1000) * Density / 1000), 8, 6));
    // Multiplies the weight as shown, already rounded to six decimals, so the total agrees with
    // the two figures the user can see.
    if (!Edit4->Text().empty())
        Edit15->SetText(FormatFixed(Checked(ParseNumber(Edit14->Text()) * ParseNumber(Edit4->Text())), 8, 6));
    Button2->SetFocus();
}

void TMaterialCalc::ComboBox2Change(TObject*) {
    int material = ComboBox2->ItemIndex();
    if (material >= 0 && material < int(std::size(kMaterials)))
        Density = TableDensity(material, Inch());
    // Has to be written before the solve, which reads this box back when "Other" is chosen.
    Edit13->SetText(FormatFixed(Density, 8, 6));
    if (Boxes1() == 3) Edit10Exit(this);
}

void TMaterialCalc::ComboBox1Change(TObject*) {
    int shape = ComboBox1->ItemIndex();
    if (shape < 0 || shape > Tube) return;
    ShapeLabels(shape);
    // Without a density in the box a new shape changes just the labels.
    if (!Edit13->Text().empty() && Boxes1() == 3) Edit10Exit(this);
}

// The order matters: FormShow first brings in the kerf and bar lengths that may have been changed,
// and then the cut list is solved with them.
void TMaterialCalc::Button1Click(TObject*) {
    MatCalcOptDlg->ShowModal();
    FormShow(this);
    Edit1Exit(this);
}

// The kerf, the density and both lists are kept, so a new job with the same stock needs just its
// sizes.
void TMaterialCalc::Button2Click(TObject*) {
    for (TEdit* e : {Edit1, Edit2, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit14, Edit15, Edit16,
                     Edit17, Edit18, Edit19, Edit20, Edit21, Edit22, Edit23})
        e->SetText("");
    Edit1->SetFocus();
}

void TMaterialCalc::Button3Click(TObject*) {
    const std::string units = Button3->Caption();
    if (units != "Inch" && units != "mm") return;
    const bool toMM = units == "Inch";
    auto convert = toMM ? InchToMM : MMToInch;
    const int lengthDigits = toMM ? 3 : 2;
    // Counted before anything changes. A count of one is the state of a fresh window, where the
    // kerf is the filled box, and the kerf then switches to the other unit's default instead of
    // being converted.
    const bool onlyOne = Boxes() == 1;
    // The new texts are gathered here and put into the boxes by Write, so a conversion that fails
    // part way does not leave some boxes in the old unit and some in the new.
    PendingTexts t;
    t.Convert({Edit1, Edit2}, convert, 6, lengthDigits);
    // An opening shows the default kerf of its unit; the cut list is worked
    // out with the kerf the window will show.
    if (onlyOne || HandingOverUnits()) {
        t.SetText(Edit3, FormatFixed(toMM ? Settings.DefaultKerfMM : Settings.DefaultKerfIn, 5, 3));
    } else {
        t.Convert({Edit3}, convert, 6, lengthDigits);
    }
    t.Convert({Edit10, Edit11}, convert, 6, 3);
    // When a finished length is present, this box is left to Edit1Exit, which works it out anew
    // from a complete cut list.
    if (Edit1->Text().empty()) t.Convert({Edit12}, convert, 6, 4);
    // The density follows the new unit: a chosen material's from the table,
    // else the kept one converted. It changes with the boxes, before the cut
    // list runs, so a cut list that fails cannot leave it in the old unit.
    const int material = ComboBox2->ItemIndex();
    Extended density = Density;
    // With nothing chosen there is no table row to use, so a kept density of 0.1 becomes 0.1 *
    // 27.68 = 2.768 on the way to metric.
    if (material < 0)
        density = toMM ? Density * kGramsPerCc : Density / kGramsPerCc;
    else if (material < int(std::size(kMaterials)))
        density = TableDensity(material, !toMM);
    t.SetText(Edit13, FormatFixed(density, 8, 6));
    t.SetCaption(Button3, toMM ? "mm" : "Inch");
    t.Write();
    Density = density;
    UnitLabels(!toMM);
    // Both solves come after boxes, caption and density have changed, so they work in a single
    // unit. The cut list goes first because it writes the length that the weight uses.
    Edit1Exit(this);
    if (Boxes1() == 3) Edit10Exit(this);
    // Comes last, because the weight solve above moves the focus to the Clear button.
    if (Boxes() == 1) Edit1->SetFocus();
}
