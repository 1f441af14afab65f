#include "calculators/arcs/arcs.h"

#include <cmath>
#include <numbers>

#include "platform/exceptions.h"
#include "platform/svg.h"
#include "shared/conventions.h"
#include "shared/conversions.h"

TFormArcs* FormArcs = nullptr;

namespace {

// The picture: a segment smaller than a half circle, centre point at the bottom.
constexpr double kCx = 226, kCy = 228, kR = 170, kHalf = 55;  // pixels, degrees

using svg::Pt;

// A point at distance r from the centre, a degrees clockwise from straight up.
Pt Polar(double r, double a) {
    const double t = a * std::numbers::pi / 180;
    return {kCx + r * std::sin(t), kCy - r * std::cos(t)};
}

// An arc about the centre from angle a to angle b (clockwise), arrowheads where asked.
std::string CentreArc(double r, double a, double b, bool headA, bool headB, double width = 1) {
    Pt p = Polar(r, a), q = Polar(r, b);
    std::string s = svg::Arc(p, q, r, width);
    const double ta = a * std::numbers::pi / 180, tb = b * std::numbers::pi / 180;
    // Clockwise tangent at angle t is (cos t, sin t).
    if (headA) s += svg::Head(p, -std::cos(ta), -std::sin(ta), 9);
    if (headB) s += svg::Head(q, std::cos(tb), std::sin(tb), 9);
    return s;
}

std::string Picture() {
    using svg::Head, svg::Line;
    std::string s = "<g stroke-linecap=\"round\">";
    const Pt left = Polar(kR, -kHalf), right = Polar(kR, kHalf), top = Polar(kR, 0), centre{kCx, kCy};
    s += CentreArc(kR, -kHalf, kHalf, false, false, 2.5);  // the arc
    s += Line(left, right, 2);                             // the chord
    s += Line(centre, left, 1);
    s += Line(centre, right, 1);
    // Chord height, from the middle of the chord to the arc.
    Pt chordMid{kCx, left.y};
    s += Line(chordMid, top, 1);
    s += Head(top, 0, -1, 9) + Head(chordMid, 0, 1, 9);
    // Radius out through the arc on the right.
    s += Line(centre, Polar(kR + 22, 40), 1);
    s += Head(Polar(kR, 40), std::sin(40 * std::numbers::pi / 180), -std::cos(40 * std::numbers::pi / 180), 9);
    // Arc length, along the arc.
    s += CentreArc(kR + 14, -kHalf, kHalf, true, true);
    s += Line(left, Polar(kR + 20, -kHalf), 0.8) + Line(right, Polar(kR + 20, kHalf), 0.8);
    // Included angle at the centre point.
    s += CentreArc(36, -kHalf, -12, true, false) + CentreArc(36, 12, kHalf, false, true);
    s += svg::Circle(kCx, kCy, 3, 1, "black");
    return svg::Document(452, 293, s + "</g>");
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

    Button2 = NewPlovikButton(
        this, "&Clear", 361, 175, 89, 33, [this](TObject* s) { Button2Click(s); }, false, "Button2");
    Button3 = NewPlovikButton(
        this, "Inch", 361, 213, 89, 33, [this](TObject* s) { Button3Click(s); }, false, "Button3");
    Button4 = NewPlovikButton(
        this, "D.D.", 361, 251, 89, 33, [this](TObject* s) { Button4Click(s); }, false, "Button4");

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
    // A chord height above the radius is a segment larger than a half circle:
    // the chord alone would give the angle of the smaller one.
    auto angleFromChordAndHeight = [&] {
        angleFromChord();
        if (h > R) theta = store(360 - theta);
    };
    auto heightFromAngle = [&] { h = store(R * (1 - std::cos(half()))); };
    auto chordFromAngle = [&] { c = store(2 * R * std::sin(half())); };
    auto arcFromAngle = [&] { s = store(R * rad * theta); };

    switch (Whichone()) {
        case 6:
            R = store((c * c + 4 * h * h) / (8 * h));
            angleFromChordAndHeight();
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
            angleFromChordAndHeight();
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
