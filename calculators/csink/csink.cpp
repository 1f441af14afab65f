/*
 * Solves a countersink cone from two of its included angle, its depth to the point and its surface
 * diameter, using D = 2 d tan(A/2). Leaving a box with exactly two filled runs Calculate, which
 * picks the formula by the mask of filled boxes, rewrites all three and moves focus to Clear. The
 * boxes themselves hold the data between events, and the caption of the angle button is the mode
 * Calculate reads. Once all three are filled, leaving a box solves nothing until one is emptied.
 */
#include "calculators/csink/csink.h"

#include <cmath>
#include <string>

#include "platform/exceptions.h"
#include "platform/svg.h"
#include "shared/conventions.h"
#include "shared/conversions.h"

TCSink* CSink = nullptr;

namespace {

using svg::Pt;

// Drawn for an 82 degree cone: half is 41 degrees, so with a depth of 81 units the rim lies 81 *
// tan(41) = 70.4 either side of cx.
std::string Picture() {
    using svg::Arc, svg::Dashed, svg::Hatch, svg::Head, svg::Line;
    const double surface = 84, cx = 148, tipY = 165, half = 41 * 3.14159265358979 / 180;
    const double rim = (tipY - surface) * std::tan(half), bore = 22, edge = 278, bottom = 203;
    const Pt tip{cx, tipY}, left{cx - rim, surface}, right{cx + rim, surface};
    // The flanks have narrowed to the bore 22 / tan(41) = 25.3 above the tip, at y = 139.7.
    const double wallTop = tipY - bore / std::tan(half);
    std::string s = "<g stroke-linecap=\"round\">";
    // The work piece, cut by the countersink above the drilled hole.
    s += Hatch({{8, surface}, left, {cx - bore, wallTop}, {cx - bore, bottom}, {8, bottom}}, 9, 0.6);
    s += Hatch({right, {edge, surface}, {edge, bottom}, {cx + bore, bottom}, {cx + bore, wallTop}}, 9, 0.6);
    s += Line({8, surface}, left, 2) + Line(right, {edge, surface}, 2);
    s += Line(left, {cx - bore, wallTop}, 2) + Line(right, {cx + bore, wallTop}, 2);
    s += Line({cx - bore, wallTop}, {cx - bore, bottom}, 2) + Line({cx + bore, wallTop}, {cx + bore, bottom}, 2);
    s += Line({edge, surface}, {edge, bottom}, 1.2);
    s += Dashed({cx - bore, wallTop}, tip, 1, "4,3") + Dashed({cx + bore, wallTop}, tip, 1, "4,3");
    // A: over the two flanks, carried on above the surface.
    const double ra = 134;
    const Pt a0{cx - ra * std::sin(half), tipY - ra * std::cos(half)}, a1{cx + ra * std::sin(half), a0.y};
    const Pt e0{cx - (ra + 8) * std::sin(half), tipY - (ra + 8) * std::cos(half)},
        e1{cx + (ra + 8) * std::sin(half), e0.y};
    s += Line(left, e0, 0.8) + Line(right, e1, 0.8);
    s += Arc(a0, a1, ra, 1);
    // Each head points along the arc's tangent, at right angles to the flank it meets.
    s += Head(a0, -std::cos(half), std::sin(half), 8) + Head(a1, std::cos(half), std::sin(half), 8);
    // D: between the flanks at the surface.
    s += Line(left, right, 1);
    s += Head(left, -1, 0, 8) + Head(right, 1, 0, 8);
    // d: from the surface down to the point of the cone, at the right.
    const double dx = 290;
    s += Line({edge, surface}, {dx + 6, surface}, 0.8) + Line({cx + 4, tipY}, {dx + 6, tipY}, 0.8);
    s += Line({dx, surface}, {dx, tipY}, 1);
    s += Head({dx, surface}, 0, -1, 8) + Head({dx, tipY}, 0, 1, 8);
    return svg::Document(305, 205, s + "</g>");
}

}  // namespace

TCSink::TCSink() : TForm("CSink") {
    SetUpCalculatorWindow(this, "Counter Sink Calc", 393, 210, TFont{"System", -15}, 15);

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetBounds(0, 0, 305, 205);
    Image1->SetSvg(Picture());

    Edit1 = new TEdit(this);
    Edit1->SetName("Edit1");
    Edit1->SetBounds(108, 40, 81, 24);
    Edit2 = new TEdit(this);
    Edit2->SetName("Edit2");
    Edit2->SetBounds(200, 136, 81, 24);
    Edit3 = new TEdit(this);
    Edit3->SetName("Edit3");
    Edit3->SetBounds(108, 88, 81, 24);
    // Enter steps angle, diameter, depth.
    Edit1->SetTabOrder(0);
    Edit3->SetTabOrder(1);
    Edit2->SetTabOrder(2);
    for (TEdit* e : {Edit1, Edit2, Edit3}) e->OnExit = [this](TObject* s) { Edit1Exit(s); };

    Button1 = NewPlovikButton(
        this, "&Clear", 308, 16, 80, 33, [this](TObject* s) { Button1Click(s); }, false, "Button1");
    Button2 = NewPlovikButton(
        this, "Inch", 308, 60, 80, 33, [this](TObject* s) { Button2Click(s); }, false, "Button2");
    Button3 = NewPlovikButton(
        this, "D.D.", 308, 104, 80, 33, [this](TObject* s) { Button3Click(s); }, false, "Button3");

    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
}

void TCSink::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }

std::int16_t TCSink::Boxes() { return std::int16_t(FilledBoxes({Edit1, Edit2, Edit3})); }

// Bits 1, 2 and 4 stand for angle, depth and diameter, so angle with depth gives 3.
std::int16_t TCSink::Whichone() { return std::int16_t(FilledMask({Edit1, Edit2, Edit3})); }

void TCSink::Edit1Exit(TObject*) {
    if (Boxes() == 2) Calculate();
}

void TCSink::Calculate() {
    // Returns before the angle text is rewritten, so a full window keeps what was typed.
    if (Boxes() == 3) return;
    // Turns a D.M.S. entry into decimal degrees in the box itself, before it is parsed; a later
    // fault therefore leaves the converted angle behind, such as 0.0000 for 0 0'.
    Edit1->SetText(DMSToDeg(Edit1->Text(), 7, 4));

    auto given = [](TEdit* e) { return Real48(ParseNumber(e->Text())); };
    Real48 A, d, D;  // the angle in radians
    switch (Whichone()) {
        case 3:
            A = Real48(Checked(given(Edit1) * RAD));
            d = given(Edit2);
            // 82 degrees and a depth of 0.1 give 2 * 0.1 * 0.86929 = 0.17386.
            D = Real48(Checked(Tan(A / 2) * d * 2));
            break;
        case 5:
            A = Real48(Checked(given(Edit1) * RAD));
            D = given(Edit3);
            d = Real48(Checked((D / 2) / Checked(Tan(A / 2))));
            break;
        case 6:
            d = given(Edit2);
            D = given(Edit3);
            // The quotient is checked before atan, which would turn the infinite value from a zero
            // depth into a finite 90 degrees and hide the fault.
            A = Real48(Checked(2 * std::atan(Checked((D / 2) / d))));
            break;
        default:
            return;
    }

    // Reached only after a solution; the givens are rewritten too, so 90 becomes 90.0000.
    Edit1->SetText(FormatFixed(Checked(A / RAD), 7, 4));
    Edit2->SetText(FormatFixed(d, 10, 5));
    Edit3->SetText(FormatFixed(D, 10, 5));
    // The D.M.S. form is made from the four-decimal text just written, so its seconds carry that
    // rounding.
    if (Button3->Caption() == "D.M.S.") Edit1->SetText(DegToDMS(Edit1->Text()));
    Button1->SetFocus();
}

void TCSink::Button1Click(TObject*) {
    for (TEdit* e : {Edit1, Edit2, Edit3}) e->SetText("");
    Edit1->SetFocus();
}

void TCSink::Button2Click(TObject*) {
    if (Boxes() == 1) Edit1->SetFocus();
    ToggleUnits(Button2, {Edit2, Edit3}, 10, 5);
    if (Boxes() == 1) Edit1->SetFocus();
}

void TCSink::Button3Click(TObject*) {
    ToggleAngles(Button3, {Edit1}, 7, 4);
    if (Boxes() == 1) Edit1->SetFocus();
}
