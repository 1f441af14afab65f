/*
 * Shows a chart of drill sizes above a calculator for 60 degree threads. The user fills three of
 * major diameter, pitch, thread percentage and minor diameter; Calculate tells from the filled
 * boxes which one is unknown, solves it through the height of the thread triangle, rewrites the
 * boxes and has Findsize select a drill in the chart. The caption of Button1 is the only record of
 * the unit, and solving, labels and conversion go by it. The chart is in inches in either unit.
 */
#include "calculators/drillchart/drillchart.h"

#include <cmath>

#include "platform/exceptions.h"
#include "shared/conventions.h"
#include "shared/conversions.h"
#include "shared/numbers.h"

// Null until something stores a window here; the constructor does not register itself.
TDrillchart* Drillchart = nullptr;

namespace {

constexpr int kChartRows = 180;  // titles, 178 drills and an empty last row
// Index of the last drill row, with the titles at 0. It bounds the table, the filling of the grid
// and the search, and must match the rows listed: entries left over would be null pointers, which
// FormCreate dereferences. The rows must also stay in ascending decimal size, because Findsize
// stops at the first larger one. A drill added to the table means raising kChartRows as well, to
// keep the empty row at the end.
constexpr int kLastDrill = 178;

// Fraction, number or letter size, decimal inches, coarse and fine tap.
const char* const kChart[kLastDrill + 1][5] = {
    {"Fraction", "Size", "Decimal", "Coarse", "Fine"},
    {"", "80", "0.0135", "", ""},
    {"", "79", "0.0145", "", ""},
    {"1/64", "", "0.0156", "", ""},
    {"", "78", "0.0160", "", ""},
    {"", "77", "0.0180", "", ""},
    {"", "76", "0.0200", "", ""},
    {"", "75", "0.0210", "", ""},
    {"", "74", "0.0225", "", ""},
    {"", "73", "0.0240", "", ""},
    {"", "72", "0.0250", "", ""},
    {"", "71", "0.0260", "", ""},
    {"", "70", "0.0280", "", ""},
    {"", "69", "0.0292", "", ""},
    {"", "68", "0.0310", "", ""},
    {"1/32", "", "0.0312", "", ""},
    {"", "67", "0.0320", "", ""},
    {"", "66", "0.0330", "", ""},
    {"", "65", "0.0350", "", ""},
    {"", "64", "0.0360", "", ""},
    {"", "63", "0.0370", "", ""},
    {"", "62", "0.0380", "", ""},
    {"", "61", "0.0390", "", ""},
    {"", "60", "0.0400", "", ""},
    {"", "59", "0.0410", "", ""},
    {"", "58", "0.0420", "", ""},
    {"", "57", "0.0430", "", ""},
    {"", "56", "0.0465", "", ""},
    {"3/64", "", "0.0469", "", "#0-80"},
    {"", "55", "0.0520", "", ""},
    {"", "54", "0.0550", "", ""},
    {"", "53", "0.0595", "#1-64", "#1-72"},
    {"1/16", "", "0.0625", "", ""},
    {"", "52", "0.0635", "", ""},
    {"", "51", "0.0670", "", ""},
    {"", "50", "0.0700", "#2-56", "#2-64"},
    {"", "49", "0.0730", "", ""},
    {"", "48", "0.0760", "", ""},
    {"5/64", "", "0.0781", "", ""},
    {"", "47", "0.0785", "#3-48", ""},
    {"", "46", "0.0810", "", "#3-56"},
    {"", "45", "0.0820", "", ""},
    {"", "44", "0.0860", "", ""},
    {"", "43", "0.0890", "#4-40", ""},
    {"", "42", "0.0935", "", "#4-48"},
    {"3/32", "", "0.0938", "", ""},
    {"", "41", "0.0960", "", ""},
    {"", "40", "0.0980", "", ""},
    {"", "39", "0.0995", "", ""},
    {"", "38", "0.1015", "#5-40", ""},
    {"", "37", "0.1040", "", "#5-44"},
    {"", "36", "0.1065", "#6-32", ""},
    {"7/64", "", "0.1094", "", ""},
    {"", "35", "0.1100", "", ""},
    {"", "34", "0.1110", "", ""},
    {"", "33", "0.1130", "", "#6-40"},
    {"", "32", "0.1160", "", ""},
    {"", "31", "0.1200", "", ""},
    {"1/8", "", "0.1250", "", ""},
    {"", "30", "0.1285", "", ""},
    {"", "29", "0.1360", "#8-32", "#8-36"},
    {"", "28", "0.1405", "", ""},
    {"9/64", "", "0.1406", "", ""},
    {"", "27", "0.1440", "", ""},
    {"", "26", "0.1470", "#10-24", ""},
    {"", "25", "0.1495", "", ""},
    {"", "24", "0.1520", "", ""},
    {"", "23", "0.1540", "", ""},
    {"5/32", "", "0.1562", "", ""},
    {"", "22", "0.1570", "", ""},
    {"", "21", "0.1590", "", "#10-32"},
    {"", "20", "0.1610", "", ""},
    {"", "19", "0.1660", "", ""},
    {"", "18", "0.1695", "", ""},
    {"11/64", "", "0.1719", "", ""},
    {"", "17", "0.1730", "", ""},
    {"", "16", "0.1770", "#12-24", ""},
    {"", "15", "0.1800", "", "#12-28"},
    {"", "14", "0.1820", "", ""},
    {"", "13", "0.1850", "", ""},
    {"3/16", "", "0.1875", "", ""},
    {"", "12", "0.1890", "", ""},
    {"", "11", "0.1910", "", ""},
    {"", "10", "0.1935", "", ""},
    {"", "09", "0.1960", "", ""},
    {"", "08", "0.1990", "", ""},
    {"", "07", "0.2010", "1/4-20", ""},
    {"13/64", "", "0.2031", "", ""},
    {"", "06", "0.2040", "", ""},
    {"", "05", "0.2055", "", ""},
    {"", "04", "0.2090", "", ""},
    {"", "03", "0.2130", "", "1/4-28"},
    {"7/32", "", "0.2188", "", ""},
    {"", "02", "0.2210", "", ""},
    {"", "01", "0.2280", "", ""},
    {"", "A", "0.2340", "", ""},
    {"15/64", "", "0.2344", "", ""},
    {"", "B", "0.2380", "", ""},
    {"", "C", "0.2420", "", ""},
    {"", "D", "0.2460", "", ""},
    {"1/4", "E", "0.2500", "", ""},
    {"", "F", "0.2570", "5/16-18", ""},
    {"", "G", "0.2610", "", ""},
    {"17/64", "", "0.2656", "", ""},
    {"", "H", "0.2660", "", ""},
    {"", "I", "0.2720", "", "5/16-24"},
    {"", "J", "0.2770", "", ""},
    {"", "K", "0.2810", "", ""},
    {"9/32", "", "0.2812", "", ""},
    {"", "L", "0.2900", "", ""},
    {"", "M", "0.2950", "", ""},
    {"19/64", "", "0.2969", "", ""},
    {"", "N", "0.3020", "", ""},
    {"5/16", "", "0.3125", "3/8-16", ""},
    {"", "O", "0.3160", "", ""},
    {"", "P", "0.3230", "", ""},
    {"21/64", "", "0.3281", "", ""},
    {"", "Q", "0.3320", "", "3/8-24"},
    {"", "R", "0.3390", "", ""},
    {"11/32", "", "0.3438", "", ""},
    {"", "S", "0.3480", "", ""},
    {"", "T", "0.3580", "", ""},
    {"23/64", "", "0.3594", "", ""},
    {"", "U", "0.3680", "7/16-14", ""},
    {"3/8", "", "0.3750", "", ""},
    {"", "V", "0.3770", "", ""},
    {"", "W", "0.3860", "", ""},
    {"25/64", "", "0.3906", "", "7/16-20"},
    {"", "X", "0.3970", "", ""},
    {"", "Y", "0.4040", "", ""},
    {"13/32", "", "0.4062", "", ""},
    {"", "Z", "0.4130", "", ""},
    {"27/64", "", "0.4219", "1/2-13", ""},
    {"7/16", "", "0.4375", "", ""},
    {"29/64", "", "0.4531", "", "1/2-20"},
    {"15/32", "", "0.4688", "", ""},
    {"31/64", "", "0.4844", "9/16-12", ""},
    {"1/2", "", "0.5000", "", ""},
    {"33/64", "", "0.5156", "", "9/16-18"},
    {"17/32", "", "0.5312", "5/8-11", ""},
    {"35/64", "", "0.5469", "", ""},
    {"9/16", "", "0.5625", "", ""},
    {"37/64", "", "0.5781", "", "5/8-18"},
    {"19/32", "", "0.5938", "", ""},
    {"39/64", "", "0.6094", "", ""},
    {"5/8", "", "0.6250", "", ""},
    {"41/64", "", "0.6406", "", ""},
    {"21/32", "", "0.6562", "3/4-10", ""},
    {"43/64", "", "0.6719", "", ""},
    {"11/16", "", "0.6875", "", "3/4-16"},
    {"45/64", "", "0.7031", "", ""},
    {"23/32", "", "0.7188", "", ""},
    {"47/64", "", "0.7344", "", ""},
    {"3/4", "", "0.7500", "", ""},
    {"49/64", "", "0.7656", "7/8-9", ""},
    {"25/32", "", "0.7812", "", ""},
    {"51/64", "", "0.7969", "", ""},
    {"13/16", "", "0.8125", "", "7/8-14"},
    {"53/64", "", "0.8281", "", ""},
    {"27/32", "", "0.8438", "", ""},
    {"55/64", "", "0.8594", "", ""},
    {"7/8", "", "0.8750", "1\"-8", ""},
    {"57/64", "", "0.8906", "", ""},
    {"29/32", "", "0.9062", "", ""},
    {"59/64", "", "0.9219", "", "1\"-12"},
    {"15/16", "", "0.9375", "", ""},
    {"61/64", "", "0.9531", "", ""},
    {"31/32", "", "0.9688", "", ""},
    {"63/64", "", "0.9844", "1 1/8-7", ""},
    {"1 3/64", "", "1.0469", "", "1 1/8-12"},
    {"1 7/64", "", "1.1094", "1 1/4-7", ""},
    {"1 1/8", "", "1.1250", "", ""},
    {"1 11/64", "", "1.1719", "", "1 1/4-12"},
    {"1 7/32", "", "1.2188", "1 3/8-6", ""},
    {"1 1/4", "", "1.2500", "", ""},
    {"1 19/64", "", "1.2969", "", "1 3/8-12"},
    {"1 11/32", "", "1.3438", "1 1/2-6", ""},
    {"1 3/8", "", "1.3750", "", ""},
    {"1 27/64", "", "1.4219", "", "1 1/2-12"},
};

// cos 30 degrees: the height of the fundamental triangle is the pitch times this.
const Extended kCos30 = std::cos(M_PIl / 6);

}  // namespace

// Builds the controls in code, connects the handlers and calls FormCreate last, since that writes
// into Edit3 and StringGrid1 and needs both to exist.
TDrillchart::TDrillchart() : TForm("Drillchart") {
    SetCaption("Drill Chart");
    SetClientSize(455, 364);
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetFont(TFont{"MS Sans Serif", -14, clBlack, true});
    // Lets the form see keys before the focused control does; FormKeyDown and FormKeyPress depend
    // on it while a box has the focus.
    SetKeyPreview(true);
    SetHelpContext(12);

    GroupBox1 = new TGroupBox(this);
    GroupBox1->SetName("GroupBox1");
    GroupBox1->SetBounds(8, 176, 441, 177);
    GroupBox1->SetCaption("Thread Calculator - 60 deg.");
    GroupBox1->SetTabOrder(0);

    // Places a label in GroupBox1, which therefore has to be created first; the same holds for the
    // edit helper below.
    auto label = [this](int left, int top, const char* caption) {
        auto* l = new TLabel(GroupBox1);
        l->SetBounds(left, top, 0, 0);
        l->SetCaption(caption);
        return l;
    };
    Label1 = label(8, 24, "Major Dia.");
    Label2 = label(8, 54, "Pitch");
    Label6 = label(184, 55, "Threads/In.");
    Label3 = label(8, 84, "% Thread");
    Label4 = label(8, 114, "Minor Dia.");
    Label5 = label(184, 115, "Tap Drill");
    Label8 = label(8, 144, "Pitch Dia.");

    auto edit = [this](const char* name, int top) {
        auto* e = new TEdit(GroupBox1);
        e->SetName(name);
        e->SetBounds(96, top, 81, 24);
        return e;
    };
    Edit1 = edit("Edit1", 20);
    Edit2 = edit("Edit2", 50);
    Edit3 = edit("Edit3", 80);
    Edit4 = edit("Edit4", 110);
    Edit5 = edit("Edit5", 140);
    // The pitch diameter is a result only: Tab passes it by, Boxes and Whichone do not look at it,
    // and Calculate overwrites whatever it holds.
    Edit5->SetTabStop(false);
    Edit1->OnExit = [this](TObject* s) { Edit1Exit(s); };
    Edit3->OnExit = [this](TObject* s) { Edit3Exit(s); };
    // Edit5Exit runs on leaving Edit4, the last of the four inputs, and not on leaving Edit5.
    Edit4->OnExit = [this](TObject* s) { Edit5Exit(s); };

    // Takes the parent as an argument because it serves the group box and the form alike. Buttons
    // start outside the Tab sequence; Calculate alone is put back, so Tab runs from the inputs
    // straight to it.
    auto button = [](TWinControl* parent, const char* name, int left, int top, const char* caption) {
        auto* b = new PlovikButton(parent);
        b->SetName(name);
        b->SetBounds(left, top, 89, 33);
        b->SetCaption(caption);
        b->SetFont(TFont{"System", 17, clBlack});
        b->SetTabStop(false);
        return b;
    };
    Button4 = button(GroupBox1, "Button4", 332, 28, "Calculate");
    Button4->SetTabStop(true);
    Button1 = button(GroupBox1, "Button1", 332, 72, "Inch");
    Button2 = button(GroupBox1, "Button2", 332, 116, "&Clear");
    Button4->OnClick = [this](TObject* s) { Button4Click(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    // Numbers the controls inside the group box in list order. The form's own children are counted
    // separately: group box 0, grid 1, Close 2, Help 3.
    int order = 0;
    for (TWinControl* c : std::initializer_list<TWinControl*>{Edit1, Edit2, Edit3, Edit4, Edit5, Button4, Button1, Button2})
        c->SetTabOrder(order++);

    StringGrid1 = new TStringGrid(this);
    StringGrid1->SetName("StringGrid1");
    StringGrid1->SetBounds(8, 8, 343, 153);
    StringGrid1->SetColCount(5);
    // One row more than FormCreate fills. The empty one at the end is where Findsize lands when no
    // drill is large enough.
    StringGrid1->SetRowCount(kChartRows);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetFixedColor(clSilver);
    // The class library's default cell size.
    StringGrid1->SetDefaultColWidth(64);
    StringGrid1->SetDefaultRowHeight(24);
    StringGrid1->SetRowSelect(true);
    // The grid is left out of the Tab sequence; the Up and Down keys reach it through FormKeyDown.
    StringGrid1->SetTabStop(false);
    StringGrid1->SetTabOrder(1);

    Button3 = button(this, "Button3", 356, 12, "Close");
    // A modal result on the button is enough to close a modal form, so Close has no click handler.
    Button3->SetModalResult(mrCancel);
    Button3->SetTabOrder(2);
    Button5 = button(this, "Button5", 356, 52, "Help");
    Button5->OnClick = [this](TObject* s) { Button5Click(s); };
    Button5->SetTabOrder(3);

    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnKeyDown = [this](TObject* s, std::uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
    FormCreate(this);
}

void TDrillchart::FormCreate(TObject*) {
    // The preset counts as a filled box, so the user has only two more values to give. Clear puts
    // it back as well.
    Edit3->SetText("75");
    // The decimals are shown, and read back by Findsize, in the user's separator.
    for (int row = 0; row <= kLastDrill; ++row)
        for (int col = 0; col < 5; ++col)
            if (*kChart[row][col])
                StringGrid1->SetCell(col, row, row > 0 && col == 2 ? RegionalNumber(kChart[row][col]) : kChart[row][col]);
}

// Brings the label of the pitch box in line with the unit each time the window is activated: that
// box holds threads per inch in one unit and the pitch itself in the other.
void TDrillchart::FormActivate(TObject*) {
    const std::string units = Button1->Caption();
    if (units == "Inch") {
        Label6->SetCaption("Thread/In");
    } else if (units == "mm") {
        Label6->SetCaption("mm/Thread");
    }
}

void TDrillchart::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState) {
    // Up and Down move the focus to the chart from whichever control has it, so the user can
    // browse the drills without the mouse.
    if (Key == VK_UP || Key == VK_DOWN) StringGrid1->SetFocus();
}

void TDrillchart::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }

int TDrillchart::Boxes() const { return FilledBoxes({Edit1, Edit2, Edit3, Edit4}); }
// Tells which boxes are filled as a sum of bits: Edit1 is 1, Edit2 is 2, Edit3 is 4, Edit4 is 8.
// Major diameter, pitch and percentage give 7, which leaves the minor diameter to be solved. The
// order of this list thus fixes the case numbers in Calculate.
int TDrillchart::Whichone() const { return FilledMask({Edit1, Edit2, Edit3, Edit4}); }

void TDrillchart::Findsize(Real48 x) {
    int found = 0;
    for (int row = 1; row <= kLastDrill && found == 0; ++row) {
        // The diameter arrives rounded to 6 bytes; so is the size it is held
        // against, or a diameter equal to a drill (0.0135) would pick that drill.
        if (Real48(ParseNumber(StringGrid1->Cell(2, row))).Value() > x.Value()) found = row;
    }
    // From 1.4219 upwards no drill is larger, and the selection goes to the empty last row.
    if (found == 0) found = kChartRows - 1;
    // Keeps two smaller drills in view above the selected one. For rows 1 and 2 the subtraction
    // would give -1 or the title row, which is fixed and cannot be scrolled to, so the scroll
    // position is left alone.
    if (found > 2) StringGrid1->SetTopRow(found - 2);
    StringGrid1->SetRow(found);
}

// Solves the one empty input from the other three and rewrites them all. Intermediate values are
// held as Real48, so each step is rounded to 6 bytes before the next one uses it; merging steps
// can change the last digits shown.
void TDrillchart::Calculate() {
    if (Boxes() > 3) return;
    const bool inch = IsInch(Button1);
    // These helpers parse a box only when a case calls them, so the empty box is never read as a
    // number.
    auto read = [](const TEdit* e) { return ParseNumber(e->Text()); };
    // In inches the box holds threads per inch and the pitch is its reciprocal, 16 giving 0.0625;
    // in millimetres it holds the pitch already.
    auto pitch = [&] { return Real48(inch ? Checked(1 / read(Edit2)) : read(Edit2)); };
    auto percent = [&] { return Real48(read(Edit3) / 100); };
    Real48 D, P, pct, H, m, PD;
    switch (Whichone()) {
        case 7:
            // The minor diameter is D + H / 4 - 2 * pct * H. For 3/8-16 at 75 percent, H = 0.0625
            // * 0.866025 = 0.054127 and m = 0.375 + 0.013532 - 0.081190 = 0.307342.
            D = Real48(read(Edit1));
            P = pitch();
            pct = percent();
            H = Real48(P * kCos30);
            m = Real48((D + 0.25L * H) - 2 * pct * H);
            break;
        case 11:
            // The relation of case 7 solved for the percentage: (0.388532 - 0.307342) / 2 /
            // 0.054127 = 0.75. It is kept as a fraction until it is written to the box times 100.
            D = Real48(read(Edit1));
            P = pitch();
            m = Real48(read(Edit4));
            H = Real48(P * kCos30);
            pct = Real48(Checked(((D + 0.25L * H) - m) / 2 / H));
            break;
        case 13:
            D = Real48(read(Edit1));
            pct = percent();
            m = Real48(read(Edit4));
            H = Real48(Checked(1.2L * ((D - m) / 2) / pct));
            P = Real48(H / kCos30);
            break;
        case 14:
            // The relation of case 7 solved for the major diameter: 0.307342 + 0.081190 - 0.013532
            // = 0.375.
            P = pitch();
            pct = percent();
            m = Real48(read(Edit4));
            H = Real48(P * kCos30);
            D = Real48((m + 2 * pct * H) - 0.25L * H);
            break;
        default:
            // Reached when fewer than three inputs are filled; no box has been written yet, so the
            // window stays as it was.
            return;
    }
    // The pitch diameter needs only D and H, which the four cases above all set. In the 3/8-16
    // example it is 0.375 - 0.75 * 0.054127 = 0.334405.
    PD = Real48(D - 0.75L * H);
    // The givens are rewritten too, in the fixed format of the results. Afterwards all four inputs
    // are filled, so another press of Calculate solves nothing until one of them is emptied.
    Edit1->SetText(FormatFixed(D, 10, 6));
    // The reverse of the pitch helper: the box must get back threads per inch in inch mode, or the
    // next reading would invert a pitch.
    Edit2->SetText(FormatFixed(inch ? Checked(1 / P) : P.Value(), 10, 6));
    Edit3->SetText(FormatFixed(pct * 100, 4, 2));
    Edit4->SetText(FormatFixed(m, 10, 6));
    Edit5->SetText(FormatFixed(PD, 10, 6));
    // The chart is in inches, so a minor diameter in millimetres is divided by 25.4 first: 7.8065
    // looks up 0.3073.
    Findsize(Real48(inch ? m.Value() : m / 25.4L));
    Button2->SetFocus();
}

// The typed size is replaced by what SizeToDec makes of it as soon as the box is left, ahead of
// Calculate, which parses the text as a plain number.
void TDrillchart::Edit1Exit(TObject*) { Edit1->SetText(SizeToDec(Edit1->Text(), 10, 6)); }

void TDrillchart::Edit3Exit(TObject*) {
    // A lone 0 empties the box, which makes the percentage the value to solve for in place of the
    // preset 75. The text is compared as it stands, so 0.0 remains a given.
    if (Edit3->Text() == "0") Edit3->SetText("");
}

void TDrillchart::Edit5Exit(TObject*) {
    // With fewer than three inputs there is nothing to calculate yet, so the focus goes back to
    // the first box instead of on to the button.
    if (Boxes() < 3) Edit1->SetFocus();
}

// Switches the unit. The new texts and both captions go through the same PendingTexts and one
// Write, because the caption is what Calculate reads the unit from: boxes in millimetres under the
// caption Inch would be solved on the wrong scale.
void TDrillchart::Button1Click(TObject*) {
    const std::string units = Button1->Caption();
    PendingTexts t;
    if (units == "Inch") {
        // Only the lengths are converted; the percentage in Edit3 is a ratio and holds in both
        // units.
        t.Convert({Edit1, Edit4, Edit5}, InchToMM, 10, 6);
        // The pitch box changes its meaning along with its unit: 16 threads per inch become 25.4 /
        // 16 = 1.5875 mm per thread.
        t.Convert(Edit2, [](const std::string& s) { return TPIToPitch(s, 7); });
        t.SetCaption(Label6, "mm/Thread");
        t.SetCaption(Button1, "mm");
    } else if (units == "mm") {
        t.Convert({Edit1, Edit4, Edit5}, MMToInch, 10, 6);
        t.Convert(Edit2, [](const std::string& s) { return PitchToTPI(s, 7); });
        t.SetCaption(Label6, "Threads/In.");
        t.SetCaption(Button1, "Inch");
    }
    t.Write();
    // A single filled box is what Clear leaves behind, the preset percentage, so typing can start
    // at the major diameter.
    if (Boxes() == 1) Edit1->SetFocus();
}

// Returns to the state of a new window except for the unit, which stays as chosen. The percentage
// goes back to 75, not to empty.
void TDrillchart::Button2Click(TObject*) {
    for (TEdit* e : {Edit1, Edit2, Edit4, Edit5}) e->SetText("");
    Edit3->SetText("75");
    Edit1->SetFocus();
}

void TDrillchart::Button4Click(TObject*) {
    // Exactly three filled inputs are required. With any other number nothing is solved, but the
    // focus still moves to Clear.
    if (Boxes() == 3) Calculate();
    Button2->SetFocus();
}

void TDrillchart::Button5Click(TObject*) { Application->HelpContext(18); }
