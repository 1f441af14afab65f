#include "calculators/arcs/arcs.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/exceptions.h"
#include "shared/conventions.h"
#include "shared/conversions.h"

TFormArcs* FormArcs = nullptr;

namespace {

// The picture: a segment smaller than a half circle, centre point at the bottom.
constexpr double kCx = 226, kCy = 228, kR = 170, kHalf = 55;  // pixels, degrees

struct Pt {
    double x, y;
};

// A point at distance r from the centre, a degrees clockwise from straight up.
Pt Polar(double r, double a) {
    const double t = a * std::numbers::pi / 180;
    return {kCx + r * std::sin(t), kCy - r * std::cos(t)};
}

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string Line(Pt a, Pt b, double width = 1) {
    return "<line x1='" + Num(a.x) + "' y1='" + Num(a.y) + "' x2='" + Num(b.x) + "' y2='" + Num(b.y) +
           "' stroke-width='" + Num(width) + "'/>";
}

// An arrowhead with its tip at tip, pointing along (dx, dy).
std::string Arrow(Pt tip, double dx, double dy) {
    const double n = std::hypot(dx, dy);
    dx /= n;
    dy /= n;
    const double len = 9, half = 3.5;
    Pt b{tip.x - dx * len, tip.y - dy * len};
    return "<polygon fill='black' stroke='none' points='" + Num(tip.x) + "," + Num(tip.y) + " " +
           Num(b.x - dy * half) + "," + Num(b.y + dx * half) + " " + Num(b.x + dy * half) + "," +
           Num(b.y - dx * half) + "'/>";
}

// An arc about the centre from angle a to angle b (clockwise), arrowheads where asked.
std::string CentreArc(double r, double a, double b, bool headA, bool headB, double width = 1) {
    Pt p = Polar(r, a), q = Polar(r, b);
    std::string s = "<path fill='none' stroke-width='" + Num(width) + "' d='M" + Num(p.x) + "," + Num(p.y) + " A" +
                    Num(r) + "," + Num(r) + " 0 0 1 " + Num(q.x) + "," + Num(q.y) + "'/>";
    const double ta = a * std::numbers::pi / 180, tb = b * std::numbers::pi / 180;
    // Clockwise tangent at angle t is (cos t, sin t).
    if (headA) s += Arrow(p, -std::cos(ta), -std::sin(ta));
    if (headB) s += Arrow(q, std::cos(tb), std::sin(tb));
    return s;
}

std::string Picture() {
    std::string s =
        "<svg xmlns='http://www.w3.org/2000/svg' width='452' height='293' viewBox='0 0 452 293'>"
        "<g stroke='black' stroke-linecap='round'>";
    const Pt left = Polar(kR, -kHalf), right = Polar(kR, kHalf), top = Polar(kR, 0), centre{kCx, kCy};
    s += CentreArc(kR, -kHalf, kHalf, false, false, 2.5);  // the arc
    s += Line(left, right, 2);                             // the chord
    s += Line(centre, left);
    s += Line(centre, right);
    // Chord height, from the middle of the chord to the arc.
    Pt chordMid{kCx, left.y};
    s += Line(chordMid, top);
    s += Arrow(top, 0, -1) + Arrow(chordMid, 0, 1);
    // Radius out through the arc on the right.
    s += Line(centre, Polar(kR + 22, 40));
    s += Arrow(Polar(kR, 40), std::sin(40 * std::numbers::pi / 180), -std::cos(40 * std::numbers::pi / 180));
    // Arc length, along the arc.
    s += CentreArc(kR + 14, -kHalf, kHalf, true, true);
    s += Line(left, Polar(kR + 20, -kHalf), 0.8) + Line(right, Polar(kR + 20, kHalf), 0.8);
    // Included angle at the centre point.
    s += CentreArc(36, -kHalf, -12, true, false) + CentreArc(36, 12, kHalf, false, true);
    s += "<circle cx='" + Num(kCx) + "' cy='" + Num(kCy) + "' r='3' fill='black'/>";
    s += "</g></svg>";
    return s;
}

constexpr const char* kLockHint = "Data Lock - Double Click Off";

}  // namespace

TFormArcs::TFormArcs() : TForm("FormArcs") {
    SetUpCalculatorWindow(this, "Arcs-Chords", 462, 303, TFont{}, 7);

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetBounds(5, 5, 452, 293);
    Image1->SetSvg(Picture());

    // Boxes, in tab order; each lies next to what it measures, its lock just under it.
    struct Place {
        TEdit*& edit;
        TRadioButton*& lock;
        const char* name;
        int left, top, width;
    };
    const Place places[] = {
        {Edit1, RadioButton1, "1", 186, 245, 90},  // below the centre point
        {Edit2, RadioButton2, "2", 237, 87, 88},   // on the chord-height arrow
        {Edit3, RadioButton3, "3", 362, 41, 90},   // top right, end of the radius
        {Edit4, RadioButton4, "4", 4, 124, 86},    // left, on the chord line
        {Edit5, RadioButton5, "5", 30, 50, 90},    // top left, along the arc
    };
    for (const Place& p : places) {
        p.edit = new TEdit(this);
        p.edit->SetName(std::string("Edit") + p.name);
        p.edit->SetBounds(p.left, p.top, p.width, 24);
        p.edit->SetAutoSelect(false);
        p.edit->OnExit = [this](TObject* s) { Edit1Exit(s); };
    }
    for (const Place& p : places) {
        p.lock = new TRadioButton(this);
        p.lock->SetName(std::string("RadioButton") + p.name);
        p.lock->SetBounds(p.left, p.top + 26, 15, 17);
        p.lock->SetHint(kLockHint);
        p.lock->SetShowHint(true);
    }
    RadioButton1->OnDblClick = [this](TObject* s) { RadioButton1Click(s); };
    RadioButton2->OnDblClick = [this](TObject* s) { RadioButton2Click(s); };
    RadioButton3->OnDblClick = [this](TObject* s) { RadioButton3Click(s); };
    RadioButton4->OnDblClick = [this](TObject* s) { RadioButton4Click(s); };
    RadioButton5->OnDblClick = [this](TObject* s) { RadioButton5Click(s); };

    Button2 = NewPlovikButton(this, "&Clear", 361, 175, 89, 33, [this](TObject* s) { Button2Click(s); }, false, "Button2");
    Button3 = NewPlovikButton(this, "Inch", 361, 213, 89, 33, [this](TObject* s) { Button3Click(s); }, false, "Button3");
    Button4 = NewPlovikButton(this, "D.D.", 361, 251, 89, 33, [this](TObject* s) { Button4Click(s); }, false, "Button4");

    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
}

std::int16_t TFormArcs::Boxes() { return std::int16_t(FilledBoxes({Edit1, Edit2, Edit3, Edit4, Edit5})); }

std::int16_t TFormArcs::Whichone() {
    // arc length 1, chord height 2, chord length 4, angle 8, radius 16
    return std::int16_t(FilledMask({Edit5, Edit2, Edit4, Edit1, Edit3}));
}

void TFormArcs::Edit1Exit(TObject*) {
    if (Boxes() == 2) Calculate();
}

void TFormArcs::Calculate() {
    if (Boxes() == 5) return;
    Edit1->SetText(DMSToDeg(Edit1->Text(), 14, 9));

    // Every named quantity is kept as a 6-byte real, rounded before the next step uses it.
    auto store = [](Extended v) { return Real48(Checked(v)); };
    auto given = [&](TEdit* e) { return e->Text().empty() ? Real48() : store(ParseNumber(e->Text())); };
    Real48 theta = given(Edit1), h = given(Edit2), R = given(Edit3), c = given(Edit4), s = given(Edit5), d;

    const Extended rad = std::numbers::pi_v<Extended> / 180;
    auto half = [&] { return Extended(theta) / 2 * rad; };
    auto angleFromChord = [&] {
        d = store(std::sqrt(Checked(Extended(R) * R - (c / 2.0L) * (c / 2.0L))));
        theta = store(2 * std::atan(Checked((c / 2.0L) / d)) / rad);
    };
    auto heightFromAngle = [&] { h = store(R * (1 - std::cos(half()))); };
    auto chordFromAngle = [&] { c = store(2 * R * std::sin(half())); };
    auto arcFromAngle = [&] { s = store(R * rad * theta); };

    switch (Whichone()) {
        case 6:
            R = store((c * c + 4 * h * h) / (8 * h));
            angleFromChord();
            arcFromAngle();
            break;
        case 9:
            R = store(Checked(s / rad) / theta);
            chordFromAngle();
            heightFromAngle();
            break;
        case 10:
            R = store(h / Checked(1 - std::cos(half())));
            chordFromAngle();
            arcFromAngle();
            break;
        case 12:
            R = store(Checked(c / std::sin(half())) / 2);
            heightFromAngle();
            arcFromAngle();
            break;
        case 17:
            theta = store(Checked(s / rad) / R);
            heightFromAngle();
            chordFromAngle();
            break;
        case 18:
            c = store(2 * std::sqrt(Checked((2 * R - h) * h)));
            angleFromChord();
            arcFromAngle();
            break;
        case 20:
            angleFromChord();
            heightFromAngle();
            arcFromAngle();
            break;
        case 24:
            heightFromAngle();
            chordFromAngle();
            arcFromAngle();
            break;
        default:  // arc length with chord height or chord length: not solved
            return;
    }

    Edit1->SetText(FormatFixed(theta, 14, 9));
    Edit2->SetText(FormatFixed(h, 15, 7));
    Edit3->SetText(FormatFixed(R, 15, 7));
    Edit4->SetText(FormatFixed(c, 15, 7));
    Edit5->SetText(FormatFixed(s, 15, 7));
    if (Button4->Caption() == "D.M.S.") Edit1->SetText(DegToDMS(Edit1->Text()));
    Button2->SetFocus();
}

void TFormArcs::Button2Click(TObject*) {
    const std::pair<TEdit*, TRadioButton*> boxes[] = {
        {Edit1, RadioButton1}, {Edit2, RadioButton2}, {Edit3, RadioButton3}, {Edit4, RadioButton4}, {Edit5, RadioButton5}};
    for (auto [edit, lock] : boxes)
        if (!lock->Checked()) edit->SetText("");
    Edit1->SetFocus();
}

void TFormArcs::Button3Click(TObject*) {
    ToggleUnits(Button3, {Edit2, Edit3, Edit4, Edit5}, 15, 7);
    if (Boxes() == 0) Edit1->SetFocus();
}

void TFormArcs::Button4Click(TObject*) {
    ToggleAngles(Button4, {Edit1}, 14, 9);
    if (Boxes() == 0) Edit1->SetFocus();
}

void TFormArcs::RadioButton1Click(TObject*) { RadioButton1->SetChecked(false); }
void TFormArcs::RadioButton2Click(TObject*) { RadioButton2->SetChecked(false); }
void TFormArcs::RadioButton3Click(TObject*) { RadioButton3->SetChecked(false); }
void TFormArcs::RadioButton4Click(TObject*) { RadioButton4->SetChecked(false); }
void TFormArcs::RadioButton5Click(TObject*) { RadioButton5->SetChecked(false); }

void TFormArcs::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }
