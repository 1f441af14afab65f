#include "calculators/csink/csink.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "shared/conventions.h"
#include "shared/conversions.h"

TCSink* CSink = nullptr;

namespace {

struct Pt {
    double x, y;
};

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string P(Pt p) { return Num(p.x) + "," + Num(p.y); }

std::string Line(Pt a, Pt b, double width = 1, const char* extra = "") {
    return "<line x1='" + Num(a.x) + "' y1='" + Num(a.y) + "' x2='" + Num(b.x) + "' y2='" + Num(b.y) +
           "' stroke-width='" + Num(width) + "' " + extra + "/>";
}

std::string Arrow(Pt tip, double dx, double dy) {
    const double n = std::hypot(dx, dy);
    dx /= n;
    dy /= n;
    const double len = 8, half = 3;
    Pt b{tip.x - dx * len, tip.y - dy * len};
    return "<polygon fill='black' stroke='none' points='" + P(tip) + " " + P({b.x - dy * half, b.y + dx * half}) +
           " " + P({b.x + dy * half, b.y - dx * half}) + "'/>";
}

// 45-degree hatching inside a convex polygon given clockwise on the screen.
std::string Hatch(const std::vector<Pt>& poly, double spacing) {
    std::string s;
    double lo = 1e9, hi = -1e9;
    for (Pt p : poly) {
        lo = std::min(lo, p.x + p.y);
        hi = std::max(hi, p.x + p.y);
    }
    for (double k = lo + spacing / 2; k < hi; k += spacing) {
        // The line x + y = k, as (k - t, t), clipped edge by edge.
        double t0 = -1e9, t1 = 1e9;
        for (size_t i = 0; i < poly.size(); ++i) {
            Pt a = poly[i], b = poly[(i + 1) % poly.size()];
            // Inside lies to the right of a->b on the screen: cross(b - a, q - a) >= 0.
            const double ex = b.x - a.x, ey = b.y - a.y;
            // cross(e, (k - t - a.x, t - a.y)) = ex*(t - a.y) - ey*(k - t - a.x) = t*(ex + ey) + c
            const double slope = ex + ey, c = -ex * a.y - ey * (k - a.x);
            if (std::abs(slope) < 1e-12) {
                if (c < 0) t1 = t0 - 1;
            } else if (slope > 0) {
                t0 = std::max(t0, -c / slope);
            } else {
                t1 = std::min(t1, -c / slope);
            }
        }
        if (t1 > t0) s += Line({k - t0, t0}, {k - t1, t1}, 0.6);
    }
    return s;
}

std::string Picture() {
    const double surface = 84, cx = 148, tipY = 165, half = 41 * 3.14159265358979 / 180;
    const double rim = (tipY - surface) * std::tan(half), bore = 22, edge = 278, bottom = 203;
    const Pt tip{cx, tipY}, left{cx - rim, surface}, right{cx + rim, surface};
    const double wallTop = tipY - bore / std::tan(half);
    std::string s =
        "<svg xmlns='http://www.w3.org/2000/svg' width='305' height='205' viewBox='0 0 305 205'>"
        "<g stroke='black' stroke-linecap='round' fill='none'>";
    // The work piece, cut by the countersink above the drilled hole.
    s += Hatch({{8, surface}, left, {cx - bore, wallTop}, {cx - bore, bottom}, {8, bottom}}, 9);
    s += Hatch({right, {edge, surface}, {edge, bottom}, {cx + bore, bottom}, {cx + bore, wallTop}}, 9);
    s += Line({8, surface}, left, 2) + Line(right, {edge, surface}, 2);
    s += Line(left, {cx - bore, wallTop}, 2) + Line(right, {cx + bore, wallTop}, 2);
    s += Line({cx - bore, wallTop}, {cx - bore, bottom}, 2) + Line({cx + bore, wallTop}, {cx + bore, bottom}, 2);
    s += Line({edge, surface}, {edge, bottom}, 1.2);
    s += Line({cx - bore, wallTop}, tip, 1, "stroke-dasharray='4,3'") +
         Line({cx + bore, wallTop}, tip, 1, "stroke-dasharray='4,3'");
    // A: over the two flanks, carried on above the surface.
    const double ra = 134;
    const Pt a0{cx - ra * std::sin(half), tipY - ra * std::cos(half)}, a1{cx + ra * std::sin(half), a0.y};
    const Pt e0{cx - (ra + 8) * std::sin(half), tipY - (ra + 8) * std::cos(half)},
        e1{cx + (ra + 8) * std::sin(half), e0.y};
    s += Line(left, e0, 0.8) + Line(right, e1, 0.8);
    s += "<path d='M" + P(a0) + " A" + Num(ra) + "," + Num(ra) + " 0 0 1 " + P(a1) + "'/>";
    s += Arrow(a0, -std::cos(half), std::sin(half)) + Arrow(a1, std::cos(half), std::sin(half));
    // D: between the flanks at the surface.
    s += Line(left, right);
    s += Arrow(left, -1, 0) + Arrow(right, 1, 0);
    // d: from the surface down to the point of the cone, at the right.
    const double dx = 290;
    s += Line({edge, surface}, {dx + 6, surface}, 0.8) + Line({cx + 4, tipY}, {dx + 6, tipY}, 0.8);
    s += Line({dx, surface}, {dx, tipY});
    s += Arrow({dx, surface}, 0, -1) + Arrow({dx, tipY}, 0, 1);
    s += "</g></svg>";
    return s;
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

    Button1 = NewPlovikButton(this, "&Clear", 308, 16, 80, 33, [this](TObject* s) { Button1Click(s); }, false, "Button1");
    Button2 = NewPlovikButton(this, "Inch", 308, 60, 80, 33, [this](TObject* s) { Button2Click(s); }, false, "Button2");
    Button3 = NewPlovikButton(this, "D.D.", 308, 104, 80, 33, [this](TObject* s) { Button3Click(s); }, false, "Button3");

    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
}

void TCSink::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }

std::int16_t TCSink::Boxes() { return std::int16_t(FilledBoxes({Edit1, Edit2, Edit3})); }

std::int16_t TCSink::Whichone() { return std::int16_t(FilledMask({Edit1, Edit2, Edit3})); }

void TCSink::Edit1Exit(TObject*) {
    if (Boxes() == 2) Calculate();
}

void TCSink::Calculate() {
    if (Boxes() == 3) return;
    Edit1->SetText(DMSToDeg(Edit1->Text(), 7, 4));

    auto given = [](TEdit* e) { return Real48(ParseNumber(e->Text())); };
    Real48 A, d, D;  // the angle in radians
    switch (Whichone()) {
        case 3:
            A = Real48(Checked(given(Edit1) * RAD));
            d = given(Edit2);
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
            A = Real48(Checked(2 * std::atan(Checked((D / 2) / d))));
            break;
        default:
            return;
    }

    Edit1->SetText(FormatFixed(Checked(A / RAD), 7, 4));
    Edit2->SetText(FormatFixed(d, 10, 5));
    Edit3->SetText(FormatFixed(D, 10, 5));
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
