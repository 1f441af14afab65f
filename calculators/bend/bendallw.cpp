/*
 * Computes the bend length, set back, bend difference and press-brake offset for a bend of given
 * thickness, radius and angle, and builds the window that shows them beside a drawing. Leaving an
 * input box starts the calculation once all three inputs are filled. The boxes hold the data
 * between events, and the captions of the unit and angle buttons hold the current mode, so the
 * handlers read both back as text. Results that depend on the set back can hold a word instead of
 * a number, which the unit conversion has to allow for.
 */
#include "calculators/bend/bendallw.h"

#include <cmath>

#include "platform/exceptions.h"
#include "platform/svg.h"
#include "shared/conventions.h"
#include "shared/conversions.h"

TBendallw* Bendallw = nullptr;

namespace {

using namespace svg;

// Calculate writes this word and Button1Click compares against it, so both must use the same text.
const std::string kOverflow = "Overflow";

// A strip bent through a rounded corner with its four dimensions.
std::string BendPicture() {
    // Flat leg along the bottom, bent up through 60 degrees about (150, 120).
    const double cx = 150, cy = 110, ri = 50, t = 22, ro = ri + t;
    const double a = 60 * M_PI / 180;
    // Angles are measured from straight below the centre and grow towards the right and up, since
    // SVG's y axis points down. Angle 0 gives (cx, cy + r), where the flat leg ends and the bend
    // begins.
    auto px = [&](double r, double ang) { return cx + r * std::sin(ang); };
    auto py = [&](double r, double ang) { return cy + r * std::cos(ang); };
    std::string b;
    // The strip: flat leg from the left into the bend, then the bent leg.
    const double len = 130;
    double ix = px(ri, a), iy = py(ri, a), ox = px(ro, a), oy = py(ro, a);
    // Unit direction of the bent leg, tangent to the arc at its end: (0.5, -0.866) for 60 degrees,
    // which is right and up on the screen.
    double dx = std::cos(a), dy = -std::sin(a);
    // The outline runs along the inside surface, across the end of the bent leg and back along the
    // outside. The outer arc is therefore drawn in the opposite direction and needs the opposite
    // sweep flag.
    b += Path("M20 " + Num(cy + ri) + " H" + Num(cx) + " A" + Num(ri) + " " + Num(ri) + " 0 0 0 " + Num(ix) + " " + Num(iy) +
                  " L" + Num(ix + dx * len) + " " + Num(iy + dy * len) + " L" + Num(ox + dx * len) + " " +
                  Num(oy + dy * len) + " L" + Num(ox) + " " + Num(oy) + " A" + Num(ro) + " " + Num(ro) + " 0 0 1 " +
                  Num(cx) + " " + Num(cy + ro) + " H20 Z",
              2, "#d8d8d8");
    // Thickness across the flat leg.
    b += Dim(60, cy + ri - 16, 60, cy + ri) + Dim(60, cy + ro + 16, 60, cy + ro);
    b += Text(22, cy + ri - 22, "THICKNESS", 11);
    // Inside radius from the bend centre.
    b += Pointer(cx, cy, px(ri, a / 2), py(ri, a / 2)) + Circle(cx, cy, 2, 1, "black");
    b += Text(cx - 70, cy - 8, "INSIDE RADIUS", 11);
    // The angle from the straight continuation of the flat leg to the bent leg.
    b += Line(cx, cy + ro, 300, cy + ro, 0.8);
    double ar = 60;
    // The angle's vertex lies on the outer surface, 40 units past the end of the bend, with a
    // horizontal line through it standing for the flat leg's direction.
    double sx = px(ro, a) + dx * 40, sy = py(ro, a) + dy * 40;
    double vx = sx + ar, vy = sy;
    b += Line(sx, sy, sx + ar + 10, sy, 0.8);
    b += Path("M" + Num(vx) + " " + Num(vy) + " A" + Num(ar) + " " + Num(ar) + " 0 0 0 " + Num(sx + ar * dx) + " " +
                  Num(sy + ar * dy),
              1.2);
    b += Head(vx, vy - 6, vx, vy) + Head(sx + ar * dx + 5 * dy, sy + ar * dy - 5 * dx, sx + ar * dx, sy + ar * dy);
    b += Text(310, sy - 24, "ANGLE", 11, "end");
    // Set back: along the flat leg, from the bend line to where the outside
    // surfaces meet when extended.
    double meetX = cx + ro * std::tan(a / 2);
    b += Line(cx, cy + ro, cx, cy + ro + 34, 0.8) + Line(meetX, cy + ro, meetX, cy + ro + 34, 0.8);
    b += Line(ox, oy, meetX, cy + ro, 0.8);
    b += Dim(cx, cy + ro + 28, meetX, cy + ro + 28);
    b += Text(cx - 10, cy + ro + 48, "SET BACK", 11);
    return Document(313, 257, b);
}

}  // namespace

TBendallw::TBendallw() : TForm("Bendallw") {
    SetUpCalculatorWindow(this, "Bend Allowance", 559, 304, TFont{"System", 17, clBlack}, 10);

    Image1 = new TImage(this);
    Image1->SetBounds(232, 8, 313, 257);
    Image1->SetSvg(BendPicture());

    // The rows hold the addresses of the form's members, so the loop can create each control and
    // store it in its member.
    struct Row {
        TEdit** edit;
        TLabel** label;
        const char* caption;
        int left, top, width, height;
    };
    const Row rows[] = {
        {&Edit1, &Label1, "Thickness =", 112, 10, 114, 25},   {&Edit2, &Label2, "Radius      =", 112, 45, 114, 25},
        {&Edit3, &Label3, "Angle      =", 112, 80, 114, 25},  {&Edit4, &Label4, "Bend Length=", 126, 115, 100, 25},
        {&Edit5, &Label5, "Set Back =", 126, 150, 100, 25},    {&Edit6, &Label6, "Bend Diff.  =", 126, 185, 100, 25},
        {&Edit7, &Label7, "Press Brake offset", 144, 216, 81, 24},
    };
    for (const Row& r : rows) {
        *r.edit = new TEdit(this);
        (*r.edit)->SetBounds(r.left, r.top, r.width, r.height);
        *r.label = new TLabel(this);
        (*r.label)->SetCaption(r.caption);
        // Right-aligned against the box; the offset label stands at the left.
        int lw = (*r.label)->Width();
        (*r.label)->SetBounds(r.edit == &Edit7 ? 8 : r.left - lw - 4, r.top + 4, lw, (*r.label)->Height());
    }
    // One handler serves all three inputs, so they may be filled in any order and the last one
    // left starts the solve.
    for (TEdit* e : {Edit1, Edit2, Edit3}) {
        e->SetAutoSelect(false);
        e->OnExit = [this](TObject* s) { Edit1Exit(s); };
    }
    // Without tab stops, Tab and Enter pass over the results.
    for (TEdit* e : {Edit4, Edit5, Edit6}) {
        e->SetReadOnly(true);
        e->SetTabStop(false);
    }
    // The offset box stays editable and a tab stop, though nothing reads it.
    Label7->SetBounds(8, 220, Label7->Width(), Label7->Height());

    const std::pair<TCheckBox**, int> locks[] = {{&CheckBox1, 16}, {&CheckBox2, 48}, {&CheckBox3, 80}};
    for (const auto& [box, top] : locks) {
        *box = new TCheckBox(this);
        (*box)->SetBounds(230, top, 18, 17);
        (*box)->SetHint("Data Lock");
        (*box)->SetShowHint(true);
        (*box)->SetTabStop(false);
    }

    Button2 = NewPlovikButton(this, "&Clear", 16, 264, 80, 33, [this](TObject* s) { Button2Click(s); });
    // The captions of this button and the next are also their state: the handlers and Calculate
    // compare them, so a changed wording must be changed there too.
    Button1 = NewPlovikButton(this, "Inch", 104, 264, 80, 33, [this](TObject* s) { Button1Click(s); });
    Button3 = NewPlovikButton(this, "D.D.", 192, 264, 80, 33, [this](TObject* s) { Button3Click(s); });

    // Tab order: the inputs, then the offset box past the controls without tab stops.
    Edit7->SetTabOrder(int(TabList().size()) - 1);
    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
}

// Results are not counted, so 3 means that the inputs are complete.
int TBendallw::Boxes() const { return FilledBoxes({Edit1, Edit2, Edit3}); }

void TBendallw::Edit1Exit(TObject*) {
    if (Boxes() == 3) Calculate();
}

void TBendallw::Calculate() {
    // The angle is rewritten in decimal degrees before anything is parsed, so it stays that way
    // even if the thickness or radius then turns out not to be a number.
    Edit3->SetText(DMSToDeg(Edit3->Text(), 15, 10));
    const Real48 T(ParseNumber(Edit1->Text()));
    const Real48 R(ParseNumber(Edit2->Text()));
    const Real48 A(ParseNumber(Edit3->Text()));
    // Above a full fold the results are emptied, while the inputs keep their text and the focus is
    // left alone. Negative angles go on and give results with the opposite sign.
    if (A > 180.0L) {
        for (TEdit* e : {Edit4, Edit5, Edit6, Edit7}) e->SetText("");
        return;
    }
    // With T = 0.0625, R = 0.125 and A = 90 this is 90 x (0.0021817 + 0.0004875) = 0.2402245.
    const Real48 BA(A * (R * RAD + 0.0078L * T));
    // The tangent of half the angle grows without bound towards 180 degrees, so close to it only
    // the bend length, which needs no tangent, gets a number.
    if (std::fabs(Extended(A)) < 179.99L) {
        const Real48 h(A * RAD / 2);
        const Real48 SB(Checked((R + T) * std::sin(h) / std::cos(h)));
        const Real48 BD(2 * SB - BA);
        // This is minus half the bend difference: for the 90 degree example 0.1201123 - 0.1875 =
        // -0.0673877, against a difference of 0.1347755.
        const Real48 PBO(BA / 2 - SB);
        Edit5->SetText(FormatFixed(SB, 10, 7));
        Edit6->SetText(FormatFixed(BD, 10, 7));
        Edit7->SetText(FormatFixed(PBO, 10, 7));
    } else {
        for (TEdit* e : {Edit5, Edit6, Edit7}) e->SetText(kOverflow);
    }
    // The inputs are reformatted only after the computations have succeeded, so a fault in one
    // leaves thickness and radius as typed.
    Edit1->SetText(FormatFixed(T, 10, 7));
    Edit2->SetText(FormatFixed(R, 10, 7));
    Edit3->SetText(FormatFixed(A, 15, 8));
    Edit4->SetText(FormatFixed(BA, 10, 7));
    // Converts the decimal text written just above, so it must come after it.
    if (Button3->Caption() == "D.M.S.") Edit3->SetText(DegToDMS(Edit3->Text()));
    Button2->SetFocus();
}

void TBendallw::Button2Click(TObject*) {
    const std::pair<TEdit*, TCheckBox*> inputs[] = {{Edit1, CheckBox1}, {Edit2, CheckBox2}, {Edit3, CheckBox3}};
    for (const auto& [e, lock] : inputs)
        if (!lock->Checked()) e->SetText("");
    for (TEdit* e : {Edit4, Edit5, Edit6, Edit7}) e->SetText("");
    // Stays the target when all three inputs are locked and the loop finds no free one.
    TEdit* first = Edit1;
    for (const auto& [e, lock] : inputs) {
        if (!lock->Checked()) {
            first = e;
            break;
        }
    }
    first->SetFocus();
}

void TBendallw::Button1Click(TObject*) {
    const std::string caption = Button1->Caption();
    if (caption == "Inch" || caption == "mm") {
        auto convert = caption == "Inch" ? InchToMM : MMToInch;
        // New texts are collected first and written together at the end. A box that holds no
        // number stops the conversion before any box or the caption has changed, so the values and
        // the shown unit stay in step.
        PendingTexts t;
        t.Convert({Edit1, Edit2, Edit4}, convert, 10, 7);
        // Only the boxes that depend on the set back can hold "Overflow".
        for (TEdit* e : {Edit5, Edit6, Edit7})
            if (e->Text() != kOverflow) t.Convert({e}, convert, 10, 7);
        t.SetCaption(Button1, caption == "Inch" ? "mm" : "Inch");
        t.Write();
    }
    if (Boxes() == 0) Edit1->SetFocus();
}

void TBendallw::Button3Click(TObject*) {
    // Uses the same width and decimals as Calculate, so toggling there and back restores the
    // layout of a solved angle.
    ToggleAngles(Button3, {Edit3}, 15, 8);
    if (Boxes() == 0) Edit1->SetFocus();
}

void TBendallw::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }
