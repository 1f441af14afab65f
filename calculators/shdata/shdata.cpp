/*
 * Shows the dimensions of one socket head screw size, taken from an inch or a metric table, in
 * inches or millimetres. The state is the row number SelectedSize plus the captions of two
 * buttons: Button4 names the series and Button5 the unit shown. Whatever changes the row or the
 * series ends in Refresh, which rebuilds the texts from the table, so row and captions must be set
 * before it runs. A typed dimension passes through DimensionExit and SetSize to find its row
 * first. Button5Click is the exception: it converts the texts already in the boxes.
 */
#include "calculators/shdata/shdata.h"

#include "platform/exceptions.h"
#include "shared/conventions.h"
#include "platform/svg.h"
#include "shared/conversions.h"

TSHData* SHData = nullptr;

// No column ever decreases from one row to the next, and SetSize depends on that when it searches
// from the bottom up. Equal neighbours do occur, such as the key 0.375 in rows 13 and 14.
const std::array<std::array<float, 5>, InchScrewRows> InchScrewTable = {{
    {0.096f, 0.06f, 0.115f, 0.073f, 0.05f},      {0.118f, 0.073f, 0.14f, 0.089f, 0.0625f},
    {0.14f, 0.086f, 0.172f, 0.106f, 0.078f},     {0.161f, 0.099f, 0.194f, 0.12f, 0.078f},
    {0.183f, 0.112f, 0.219f, 0.136f, 0.0937f},   {0.205f, 0.125f, 0.25f, 0.154f, 0.0937f},
    {0.226f, 0.138f, 0.272f, 0.169f, 0.1094f},   {0.27f, 0.164f, 0.316f, 0.193f, 0.1406f},
    {0.312f, 0.19f, 0.359f, 0.221f, 0.1562f},    {0.375f, 0.25f, 0.422f, 0.281f, 0.1875f},
    {0.468f, 0.313f, 0.515f, 0.344f, 0.25f},     {0.562f, 0.375f, 0.609f, 0.406f, 0.3125f},
    {0.656f, 0.438f, 0.703f, 0.469f, 0.375f},    {0.75f, 0.5f, 0.797f, 0.531f, 0.375f},
    {0.938f, 0.625f, 1.0f, 0.656f, 0.5f},        {1.125f, 0.75f, 1.187f, 0.781f, 0.625f},
    {1.312f, 0.875f, 1.375f, 0.906f, 0.75f},     {1.5f, 1.0f, 1.562f, 1.031f, 0.75f},
    {1.688f, 1.125f, 1.782f, 1.187f, 0.875f},    {1.875f, 1.25f, 1.969f, 1.312f, 0.875f},
    {2.062f, 1.375f, 2.156f, 1.437f, 1.0f},      {2.25f, 1.5f, 2.344f, 1.562f, 1.0f},
    {2.625f, 1.75f, 2.75f, 1.812f, 1.25f},       {3.0f, 2.0f, 3.125f, 2.062f, 1.5f},
    {3.375f, 2.25f, 3.5f, 2.312f, 1.75f},        {3.75f, 2.5f, 3.938f, 2.594f, 1.75f},
    {4.125f, 2.75f, 4.313f, 2.844f, 2.0f},       {4.5f, 3.0f, 4.688f, 3.094f, 2.25f},
    {4.875f, 3.25f, 5.063f, 3.344f, 2.25f},      {5.25f, 3.5f, 5.438f, 3.594f, 2.75f},
    {5.625f, 3.75f, 5.813f, 3.844f, 2.75f},      {6.0f, 4.0f, 6.25f, 4.125f, 3.0f},
}};

// Must stay in step with InchScrewTable, as Refresh uses one index for both. The size is also
// turned into a number by SizeToDec to fill Edit1, so it has to remain a text that can be
// converted, without an inch mark.
const std::array<InchScrewTexts, InchScrewRows> InchScrewText = {{
    {"0.050", "#0"},     {"1/16", "#1"},      {"5/64", "#2"},      {"5/64", "#3"},      {"3/32", "#4"},
    {"3/32", "#5"},      {"7/64", "#6"},      {"9/64", "#8"},      {"5/32", "#10"},     {"3/16", "1/4"},
    {"1/4", "5/16"},     {"5/16", "3/8"},     {"3/8", "7/16"},     {"3/8", "1/2"},      {"1/2", "5/8"},
    {"5/8", "3/4"},      {"3/4", "7/8"},      {"3/4", "1"},        {"7/8", "1 1/8"},    {"7/8", "1 1/4"},
    {"1", "1 3/8"},      {"1", "1 1/2"},      {"1 1/4", "1 3/4"},  {"1 1/2", "2"},      {"1 3/4", "2 1/4"},
    {"1 3/4", "2 1/2"},  {"2", "2 3/4"},      {"2 1/4", "3"},      {"2 1/4", "3 1/4"},  {"2 3/4", "3 1/2"},
    {"2 3/4", "3 3/4"},  {"3", "4"},
}};

// There is no text table for this series: Refresh makes the screw size from column 2, the head
// height, which therefore has to equal the nominal diameter.
const std::array<std::array<float, 5>, MetricScrewRows> MetricScrewTable = {{
    {3, 1.6f, 3.5f, 1.95f, 1.5f}, {3.8f, 2, 4.4f, 2.4f, 1.5f}, {4.7f, 2.5f, 5.4f, 3, 2},
    {5.5f, 3, 6.5f, 3.7f, 2.5f},  {7, 4, 8.25f, 4.8f, 3},      {8.5f, 5, 9.75f, 5.8f, 4},
    {10, 6, 11.25f, 6.8f, 5},     {13, 8, 14.5f, 8.8f, 6},     {16, 10, 17.5f, 10.8f, 8},
    {18, 12, 19.5f, 13, 10},      {21, 14, 22.5f, 15, 12},     {24, 16, 25.5f, 17, 14},
    {30, 20, 31.5f, 21, 17},      {36, 24, 37.5f, 25, 19},     {45, 30, 47.5f, 31.5f, 22},
    {54, 36, 56.5f, 37.5f, 27},   {63, 42, 66, 44, 30},        {72, 48, 75, 50, 36},
}};

namespace {

using svg::Dim;
using svg::Line;
using svg::Pointer;

std::string Svg(int w, int h, const std::string& body) { return svg::Document(w, h, body); }

// Side view of the screw: arrows across the head, along the head and across the shank.
std::string ScrewSideSvg() {
    std::string hatch;
    // Six slanted lines, starting at y = 120 to 180; the last ends at 188, just inside the shank's
    // end at 190.
    for (int y = 120; y <= 180; y += 12) hatch += Line(38, y, 72, y + 8);
    return Svg(150, 199,
               R"svg(<g fill="none" stroke="black" stroke-width="2"><path d="M18 22 H92 V72 H18 Z" fill="#d8d8d8"/>)svg"
               R"svg(<path d="M38 72 V190 H72 V72"/><path d="M43 22 V40 H67 V22" stroke-width="1.5" stroke-dasharray="4 2"/></g>)svg" +
                   hatch + Line(18, 20, 18, 2) + Line(92, 20, 92, 2) + Dim(19, 8, 91, 8) + Line(94, 22, 112, 22) +
                   Line(94, 72, 112, 72) + Dim(106, 23, 106, 71) + Pointer(2, 104, 37, 104) + Pointer(108, 104, 73, 104));
}

// Section of the counterbored hole: a wide arrow across the counterbore, a
// narrow one across the clearance hole.
std::string CounterboreSvg() {
    return Svg(167, 136,
               R"svg(<path d="M20 4 H56 V54 H76 V134 H20 Z M147 4 H111 V54 H91 V134 H147 Z" fill="#b8b8b8" stroke="black" stroke-width="2"/>)svg" +
                   Pointer(2, 30, 55, 30) + Pointer(165, 30, 112, 30) + Pointer(2, 97, 75, 97) +
                   Pointer(165, 97, 92, 97));
}

// Top view of the head with its hexagon socket; the key size across the flats at the left.
std::string HeadTopSvg() {
    return Svg(140, 129,
               R"svg(<circle cx="84" cy="64" r="56" fill="#d8d8d8" stroke="black" stroke-width="2"/>)svg"
               R"svg(<path d="M56 64 L70 40 H98 L112 64 L98 88 H70 Z" fill="white" stroke="black" stroke-width="2"/>)svg" +
                   Line(68, 40, 20, 40) + Line(68, 88, 20, 88) + Dim(28, 41, 28, 87));
}

// A float such as 0.096f is not exactly 0.096. Widening it keeps that small error, and rounding to
// the table's few decimals removes it.
std::string Fixed(float v, int precision, int digits) { return FormatFixed(Extended(v), precision, digits); }

}  // namespace

TSHData::TSHData() : TForm("SHData") {
    SetUpCalculatorWindow(this, "Socket Head Data", 453, 339, TFont{"System", 15, clBlack}, 14);

    Image1 = new TImage(this);
    Image1->SetBounds(56, 136, 150, 199);
    Image1->SetSvg(ScrewSideSvg());
    Image2 = new TImage(this);
    Image2->SetBounds(280, 144, 167, 136);
    Image2->SetSvg(CounterboreSvg());
    Image3 = new TImage(this);
    Image3->SetBounds(48, 0, 140, 129);
    Image3->SetSvg(HeadTopSvg());

    struct Place {
        TEdit** edit;
        int left, top, width;
    };
    // Every entry carries the address of a member pointer, so the loop can store the new box in
    // the form as well as place it.
    for (const Place& p : {Place{&Edit1, 13, 228, 65}, Place{&Edit2, 5, 132, 65}, Place{&Edit3, 165, 205, 65},
                           Place{&Edit4, 248, 162, 65}, Place{&Edit5, 264, 229, 65}, Place{&Edit6, 8, 47, 65},
                           Place{&Edit7, 13, 254, 76}}) {
        *p.edit = new TEdit(this);
        (*p.edit)->SetBounds(p.left, p.top, p.width, 25);
    }
    // Edit7 is output alone: it gets no exit handler, and its text can hold an inch mark or " mm",
    // which the lookup is not meant to read.
    Edit7->SetEnabled(false);
    Edit7->SetReadOnly(true);
    Edit1->OnExit = [this](TObject* s) { Edit1Exit(s); };
    Edit2->OnExit = [this](TObject* s) { Edit2Exit(s); };
    Edit3->OnExit = [this](TObject* s) { Edit3Exit(s); };
    Edit4->OnExit = [this](TObject* s) { Edit4Exit(s); };
    Edit5->OnExit = [this](TObject* s) { Edit5Exit(s); };
    Edit6->OnExit = [this](TObject* s) { Edit6Exit(s); };

    Label1 = new TLabel(this);
    Label1->SetCaption("Bolt Series = ");
    Label1->SetBounds(224, 16, Label1->Width(), Label1->Height());
    Label2 = new TLabel(this);
    Label2->SetCaption("Dimensions = ");
    Label2->SetBounds(224, 56, Label2->Width(), Label2->Height());

    // The captions of Button4 and Button5 are compared as text throughout the class, so "Inch" and
    // "mm" must be spelled exactly so wherever they are set.
    Button4 = NewPlovikButton(this, "Inch", 340, 12, 89, 33, [this](TObject* s) { Button4Click(s); });
    Button5 = NewPlovikButton(this, "Inch", 340, 52, 89, 33, [this](TObject* s) { Button5Click(s); });
    Button2 = NewPlovikButton(this, "Smaller", 216, 96, 73, 33, [this](TObject* s) { Button2Click(s); });
    Button3 = NewPlovikButton(this, "Larger", 296, 96, 73, 33, [this](TObject* s) { Button3Click(s); });
    Button1 = NewPlovikButton(this, "&Clear", 376, 96, 57, 33, [this](TObject* s) { Button1Click(s); });

    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
    // Sets the row but fills no box; the texts first appear when FormActivate calls Refresh.
    FormCreate(this);
}

// Fills the boxes in the unit of the series and converts afterwards if Button5 asks for the other
// one. SelectedSize must already lie within the current series, because the index is not checked
// here. The texts are collected in t and reach the window together at the end.
void TSHData::Refresh() {
    PendingTexts t;
    int r = SelectedSize - 1;
    if (InchSeries()) {
        const auto& row = InchScrewTable[r];
        t.SetText(Edit2, Fixed(row[0], 5, 3));
        t.SetText(Edit3, Fixed(row[1], 5, 3));
        t.SetText(Edit4, Fixed(row[2], 5, 3));
        t.SetText(Edit5, Fixed(row[3], 5, 3));
        t.SetText(Edit6, RegionalNumber(InchScrewText[r].Key));
        std::string size = InchScrewText[r].Size;
        t.SetText(Edit7, size);
        // The decimal size comes from the written one, so "1/4" gives 0.250 and "#10" gives 0.190.
        // The inch mark is added to Edit7 only afterwards, and not to the numbered sizes.
        t.SetText(Edit1, SizeToDec(size, 5, 3));
        if (size.find('#') == std::string::npos) t.SetText(Edit7, size + "\"");
        // Works on the rounded texts just collected, not on the table: a head of 0.312 in becomes
        // 7.92 mm.
        if (Button5->Caption() == "mm") ToMM(t);
    } else {
        const auto& row = MetricScrewTable[r];
        t.SetText(Edit2, Fixed(row[0], 5, 2));
        t.SetText(Edit3, Fixed(row[1], 5, 1));
        t.SetText(Edit4, Fixed(row[2], 5, 2));
        t.SetText(Edit5, Fixed(row[3], 5, 2));
        t.SetText(Edit6, Fixed(row[4], 5, 1));
        t.SetText(Edit7, Fixed(row[1], 5, 1) + " mm");
        t.SetText(Edit1, Fixed(row[1], 5, 1));
        if (Button5->Caption() == "Inch") ToIN(t);
    }
    t.Write();
}

// Picks the largest row whose cell in the 1-based column does not exceed the value. For column 2 a
// typed 0.3 passes over 0.313 and stops at 0.25, row 10. A text that cannot be read raises an
// error before SelectedSize changes. Redrawing is left to the caller.
void TSHData::SetSize(const std::string& text, int column) {
    // Held in a 4-byte float: a value beyond its range overflows.
    const float v = static_cast<float>(Checked(static_cast<float>(ParseNumber(text))));
    int rows = InchSeries() ? InchScrewRows : MetricScrewRows;
    // Stays in force when the value is below the whole column, so 0.01 gives the smallest size
    // rather than none.
    int chosen = 1;
    // Going from the last row down means that the larger size wins among equal cells: a key of
    // 0.375 selects row 14, not 13.
    for (int r = rows; r >= 1; --r) {
        float cell = InchSeries() ? InchScrewTable[r - 1][column - 1] : MetricScrewTable[r - 1][column - 1];
        if (cell <= v) {
            chosen = r;
            break;
        }
    }
    SelectedSize = std::int16_t(chosen);
}

// The texts are read through t. Refresh has just put new ones there, while Button5Click passes an
// empty t, and then the texts on show are converted. The decimals match those Refresh uses for the
// metric series: one for size, head height and key, two for the rest.
void TSHData::ToMM(PendingTexts& t) {
    t.SetText(Edit1, InchToMM(t.Text(Edit1), 5, 1));
    t.SetText(Edit2, InchToMM(t.Text(Edit2), 5, 2));
    t.SetText(Edit3, InchToMM(t.Text(Edit3), 5, 1));
    t.SetText(Edit4, InchToMM(t.Text(Edit4), 5, 2));
    t.SetText(Edit5, InchToMM(t.Text(Edit5), 5, 2));
    // The key may be shown as a fraction.
    t.SetText(Edit6, InchToMM(SizeToDec(t.Text(Edit6), 5, 3), 5, 1));
}

void TSHData::ToIN(PendingTexts& t) {
    t.Convert({Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}, MMToInch, 5, 3);
}

// Turns what was typed into a row and then shows that row's own values, so a typed 0.3 is replaced
// by 0.250. An empty box returns at once, which lets the user tab through cleared boxes without
// changing the size.
void TSHData::DimensionExit(TEdit* box, int column) {
    // Kept because the box is overwritten with a decimal next, and the "/" or "#" that marks a
    // size text would be lost.
    const std::string typed = box->Text();
    if (typed.empty()) return;
    box->SetText(SizeToDec(typed, 5, 3));
    // A decimal is typed in the unit the boxes show; the table is in the
    // series' unit. Fractions and screw numbers are inch sizes either way.
    std::string lookup = box->Text();
    bool sizeText = typed.find('/') != std::string::npos || typed.find('#') != std::string::npos;
    // Differing captions mean the boxes show the other unit. In the inch series shown in mm, 6.35
    // is looked up as 0.25 and finds row 10. Seven decimals keep the conversion from pushing the
    // value below its cell noticeably.
    if (!sizeText && Button5->Caption() != Button4->Caption()) {
        lookup = InchSeries() ? MMToInch(lookup, 15, 7) : InchToMM(lookup, 15, 7);
    }
    SetSize(lookup, column);
    Refresh();
    // Reached only after a successful lookup; an error on the way leaves both the row and this
    // focus change undone.
    Button1->SetFocus();
}

// The numbers are table columns, not box numbers. Edit1 and Edit3 share column 2 because the
// nominal diameter and the head height are equal in both tables.
void TSHData::Edit1Exit(TObject*) { DimensionExit(Edit1, 2); }
void TSHData::Edit2Exit(TObject*) { DimensionExit(Edit2, 1); }
void TSHData::Edit3Exit(TObject*) { DimensionExit(Edit3, 2); }
void TSHData::Edit4Exit(TObject*) { DimensionExit(Edit4, 3); }
void TSHData::Edit5Exit(TObject*) { DimensionExit(Edit5, 4); }
void TSHData::Edit6Exit(TObject*) { DimensionExit(Edit6, 5); }

// Refresh runs even at the first row, so a press also refills boxes that were cleared.
void TSHData::Button2Click(TObject*) {
    if (SelectedSize > 1) --SelectedSize;
    Refresh();
}

void TSHData::Button3Click(TObject*) {
    int last = InchSeries() ? InchScrewRows : MetricScrewRows;
    if (SelectedSize < last) ++SelectedSize;
    Refresh();
}

// The unit follows the series, so the new table is shown unconverted. The row number is carried
// over, not the nearest size.
void TSHData::Button4Click(TObject*) {
    if (Button4->Caption() == "Inch") {
        Button4->SetCaption("mm");
        Button5->SetCaption("mm");
        // The inch series has 32 rows and the metric one 18; without this cut, inch row 20 would
        // make Refresh read past the metric table. Switching back does not restore the old row.
        if (SelectedSize > MetricScrewRows) SelectedSize = MetricScrewRows;
    } else if (Button4->Caption() == "mm") {
        Button4->SetCaption("Inch");
        Button5->SetCaption("Inch");
    }
    Refresh();
}

void TSHData::Button5Click(TObject*) {
    PendingTexts t;
    if (Button5->Caption() == "Inch") {
        ToMM(t);
        t.SetCaption(Button5, "mm");
    } else if (Button5->Caption() == "mm") {
        ToIN(t);
        // ToIN leaves the key as a decimal, so the written fraction is fetched again from the row.
        // A cleared box stays empty.
        if (InchSeries() && !Edit6->Text().empty())
            t.SetText(Edit6, RegionalNumber(InchScrewText[SelectedSize - 1].Key));
        t.SetCaption(Button5, "Inch");
    }
    t.Write();
}

// SelectedSize is kept, so Smaller and Larger continue from the size shown before.
void TSHData::Button1Click(TObject*) {
    for (TEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7}) e->SetText("");
    Edit1->SetFocus();
}

void TSHData::FormCreate(TObject*) { SelectedSize = 1; }

void TSHData::FormActivate(TObject*) {
    // Has to come before Refresh, which converts according to this caption. The series itself
    // survives reactivation, while the row goes back to 1.
    Button5->SetCaption(Button4->Caption());
    SelectedSize = 1;
    Refresh();
    Button3->SetFocus();
}

void TSHData::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }
