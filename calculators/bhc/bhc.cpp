/*
 * Solves a circle of evenly spaced holes from whichever values are filled in, draws it, and lists
 * the hole centres in a text file. Calculate works in two stages: the first hole's angle, radius
 * and coordinates are settled first, then the hole count, radius, hole diameter and web distance.
 * Each stage turns the filled boxes into a bit code and picks its formula by that code. The
 * outcome is kept in one global state, which painting and the hole list read later, so both depend
 * on an earlier successful solve.
 */
#include "calculators/bhc/bhc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "calculators/bhc/holecirerr.h"
#include "calculators/bhc/holecirerr2.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/services.h"
#include "settings/dialogs.h"
#include "settings/settings.h"
#include "shared/conventions.h"
#include "shared/conversions.h"
#include "shared/integers.h"

TFormBHC* FormBHC = nullptr;
// Holds the last solve, with the angle in radians. Calculate resets the rest of its solve values
// at the start, and the centre is stored only when the list is made.
TBoltCircleState BoltCircleState;

namespace {

constexpr Extended kPi = 3.141592653589793238462643383279502884L;
constexpr Extended kDegree = kPi / 180;

// Drawing area right of the panel, and the fixed pattern geometry.
constexpr TRect kDrawingArea{220, 0, 620, 400};
// The centre of the drawing area, (220 + 620) / 2 and 400 / 2. The pattern is drawn with this
// fixed radius in pixels whatever the real one is, so only proportions show.
constexpr int kCentreX = 420, kCentreY = 200, kPatternRadius = 160;

// A computed quantity; a floating-point fault in it becomes the error box's error.
Extended Fp(const std::function<Extended()>& f) {
    // Clears faults left by earlier arithmetic, so that the check reports those of this
    // computation alone.
    ClearFPUStatus();
    return Checked(f());
}

// Values are kept in the 6-byte real, rounded as they are stored.
void Store(Real48& field, Extended v) { field = Real48(v); }

std::int16_t CheckedHoleCount(std::int64_t n) {
    // The count is stored in 16 bits; a larger number such as 40000 raises a range error instead
    // of wrapping to a negative count.
    if (n < INT16_MIN || n > INT16_MAX) throw ERangeError();
    return std::int16_t(n);
}

// Straight distance between the centres of two adjacent holes.
Extended Chord(Extended r, Extended a, Extended step) {
    // Subtracts the two hole positions, so the result does not depend on the start angle except
    // for rounding. Radius 5 with a step of 90 degrees gives 7.0710678.
    return Fp([&] {
        const Extended dx = r * std::cos(a) - r * std::cos(a + step);
        const Extended dy = r * std::sin(a) - r * std::sin(a + step);
        return Hypotenuse(dx, dy);
    });
}

std::string Fixed7(Extended v) { return FormatFixed(v, 15, 7); }

}  // namespace

TFormBHC::TFormBHC() : TForm("FormBHC") {
    SetUpCalculatorWindow(this, "Bolt Hole Circle", 626, 406, TFont{}, 5);
    SetColor(clWhite);  // the drawing area; the panel is silver
    SetPrintScale(poPrintToFit);

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetBounds(0, 0, 220, 406);
    Panel1->SetColor(clSilver);

    const char* captions[9] = {"Holes       =", "Angle       =", "Radius     =", "X Coord.  =", "Y Coord.  =",
                               "Hole Dia. =",   "Web Dist.=",    "X Cen.      =", "Y Cen.      ="};
    TLabel** labels[9] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9};
    TEdit** edits[9] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9};
    for (int i = 0; i < 9; ++i) {
        // Nine rows of 26 pixels end at 241, just above the first button at 252.
        const int top = 8 + 26 * i;
        TLabel* l = *labels[i] = new TLabel(Panel1);
        l->SetName("Label" + std::to_string(i + 1));
        l->SetAutoSize(false);
        l->SetAlignment(taRightJustify);
        l->SetCaption(captions[i]);
        l->SetBounds(4, top + 4, 84, 18);
        TEdit* e = *edits[i] = new TEdit(Panel1);
        e->SetName("Edit" + std::to_string(i + 1));
        e->SetBounds(92, top, 121, 25);
        e->SetTabOrder(i);
    }
    Edit8->OnExit = [this](TObject* s) { Edit8Exit(s); };
    Edit9->OnExit = [this](TObject* s) { Edit9Exit(s); };

    // Two columns of buttons under the boxes, all of them tab stops.
    const char* buttonCaptions[7] = {"Calculate", "&Clear", "Inch", "D.D.", "List", "Options", "Print"};
    PlovikButton** buttons[7] = {&Button1, &Button2, &Button3, &Button4, &Button5, &Button6, &Button7};
    for (int i = 0; i < 7; ++i) {
        PlovikButton* b = *buttons[i] = new PlovikButton(this);
        b->SetName("Button" + std::to_string(i + 1));
        b->SetCaption(buttonCaptions[i]);
        b->SetColor(clSilver);
        // Even indexes go to the left column and odd ones to the right, with a new row after every
        // two; the seventh button stands alone at the left of the fourth row.
        b->SetBounds(i % 2 == 0 ? 10 : 114, 252 + 38 * (i / 2), 96, 32);
        b->SetTabStop(true);
        // The panel takes position 0 below, so the buttons follow its boxes.
        b->SetTabOrder(i + 1);
    }
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };
    Button4->OnClick = [this](TObject* s) { Button4Click(s); };
    Button5->OnClick = [this](TObject* s) { Button5Click(s); };
    Button6->OnClick = [this](TObject* s) { Button6Click(s); };
    Button7->OnClick = [this](TObject* s) { Button7Click(s); };
    Panel1->SetTabOrder(0);

    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
    OnPaint = [this](TObject* s) { FormPaint(s); };
}

int TFormBHC::Boxes() const { return FilledBoxes({Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9}); }

void TFormBHC::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }

// ---------------------------------------------------------------- buttons and boxes

void TFormBHC::Button1Click(TObject*) {
    // The focus is set before solving because Calculate may move it on, to List after a solve or
    // to the box that needs attention.
    Edit1->SetFocus();
    // A completed solve fills seven boxes: all but the two coordinates. Calculate therefore does
    // nothing again until a box has been emptied.
    if (Boxes() < 7) Calculate();
}

void TFormBHC::Button2Click(TObject*) {
    // The stored solve is not reset here. The empty boxes are what keep DrawPattern and the hole
    // list from using it afterwards.
    for (TEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9}) e->SetText("");
    TCanvas* c = Canvas();
    c->Brush = TBrush{clWhite, TBrushStyle::bsSolid};
    c->FillRect(kDrawingArea);
    Edit1->SetFocus();
}

void TFormBHC::Button3Click(TObject*) {
    // Unlike the shared toggle, any caption but "Inch" counts as millimetres.
    const bool toMM = Button3->Caption() == "Inch";
    PendingTexts t;
    // Hole count and angle are not lengths and stay out. The stored state keeps its old unit,
    // which does no harm to the drawing, where only the ratio of diameter to radius counts, or to
    // the list, which reads radius and centre from the boxes.
    t.Convert({Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9}, toMM ? InchToMM : MMToInch, 15, 7);
    t.SetCaption(Button3, toMM ? "mm" : "Inch");
    t.Write();
    if (Boxes() == 0) Edit1->SetFocus();
}

void TFormBHC::Button4Click(TObject*) {
    ToggleAngles(Button4, {Edit2}, 15, 10);
    if (Boxes() == 0) Edit1->SetFocus();
}

void TFormBHC::Edit8Exit(TObject*) {
    // An empty box stays empty; "3" becomes "3.0000000". Text that is not a number raises the
    // error before the box is written.
    if (!Edit8->Text().empty()) Edit8->SetText(Fixed7(ParseNumber(Edit8->Text())));
}

void TFormBHC::Edit9Exit(TObject*) {
    if (!Edit9->Text().empty()) Edit9->SetText(Fixed7(ParseNumber(Edit9->Text())));
}

// ---------------------------------------------------------------- the solver

void TFormBHC::Calculate() {
    TBoltCircleState& S = BoltCircleState;
    S.Holes = 0;
    S.Radius = S.XCoord = S.YCoord = S.HoleDia = S.WebDist = Real48();
    // A contradictory first hole has already been reported, so the second stage must not run on
    // it.
    if (!SolveFirstHole()) return;
    SolveCircle();
}

bool TFormBHC::SolveFirstHole() {
    TBoltCircleState& S = BoltCircleState;
    // From here to the end of the solve the box holds decimal degrees; SolveCircle turns it back
    // if the D.M.S. mode is on.
    if (!Edit2->Text().empty()) Edit2->SetText(DMSToDeg(Edit2->Text(), 15, 10));

    // Angle counts 1, radius 2, X 4 and Y 8. Angle and radius count as soon as their box is
    // filled.
    int code = 0;
    if (!Edit2->Text().empty()) {
        code += 1;
        const Extended deg = ParseNumber(Edit2->Text());
        Store(S.Angle, Fp([&] { return deg * kDegree; }));
    } else {
        S.Angle = Real48();
    }
    if (!Edit3->Text().empty()) {
        code += 2;
        Store(S.Radius, ParseNumber(Edit3->Text()));
    }
    if (!Edit4->Text().empty()) {
        Store(S.XCoord, ParseNumber(Edit4->Text()));
        // A zero coordinate counts as not given: X = 0 with Y = 5 has code 8 and is solved as a
        // point on the Y axis. This also keeps the divisions by X below away from zero.
        if (S.XCoord != 0) code += 4;
    }
    if (!Edit5->Text().empty()) {
        Store(S.YCoord, ParseNumber(Edit5->Text()));
        if (S.YCoord != 0) code += 8;
    }

    const Extended X = S.XCoord, Y = S.YCoord;
    // The angle in degrees, corrected and stored as such, then back to radians.
    auto correctInDegrees = [&](Extended add) {
        // Each step is stored in the 6-byte real and rounded there, even when nothing is added, so
        // merging the steps could change the last digits.
        Store(S.Angle, Fp([&] { return S.Angle / kDegree; }));
        if (add != 0) Store(S.Angle, Fp([&] { return S.Angle + add; }));
        Store(S.Angle, Fp([&] { return S.Angle * kDegree; }));
    };
    auto writeAngle = [&] { Edit2->SetText(FormatFixed(Fp([&] { return S.Angle / kDegree; }), 13, 7)); };
    auto writeRadius = [&] { Edit3->SetText(Fixed7(S.Radius)); };

    switch (code) {
        // Without a coordinate there is nothing to derive; an angle or radius that was not typed
        // stays 0.
        case 0: case 1: case 2: case 3:
            break;
        case 4:
            // A lone X puts the hole on the horizontal axis, at 0 or 180 degrees, with its
            // distance from the centre as the radius.
            Store(S.Angle, X > 0 ? 0 : kPi);
            Store(S.Radius, std::fabs(X));
            writeAngle();
            writeRadius();
            break;
        case 5:
            // X = 5 at 60 degrees gives 5 / 0.5 = 10. The absolute value keeps the radius positive
            // when X and the cosine differ in sign.
            Store(S.Radius, Fp([&] { return std::fabs(X / std::cos(Extended(S.Angle))); }));
            writeRadius();
            break;
        case 6:
            if (S.Radius > X) {
                // X and the radius fit two points, and the one with positive Y is taken: radius 5
                // and X = 3 give Y = 4 and 53.13 degrees. For X = -3 the arctangent is -53.13, and
                // the 180 added below makes it 126.87.
                Store(S.YCoord, Fp([&] { return Leg(S.Radius, X); }));
                Store(S.Angle, Fp([&] { return std::atan(S.YCoord / X); }));
            } else {
                S.Angle = Real48();
            }
            correctInDegrees(X < 0 ? 180 : 0);
            writeAngle();
            break;
        case 8:
            Store(S.Angle, Y > 0 ? kPi / 2 : 3 * kPi / 2);
            Store(S.Radius, std::fabs(Y));
            writeAngle();
            writeRadius();
            break;
        case 9:
            Store(S.Radius, Fp([&] { return std::fabs(Y / std::sin(Extended(S.Angle))); }));
            writeRadius();
            break;
        case 10:
            if (S.Radius > Y) {
                // Here the point with positive X is taken: radius 5 and Y = 3 give X = 4 and 36.87
                // degrees. With Y = -3 the arctangent is -36.87, which adding 360 turns into
                // 323.13.
                Store(S.XCoord, Fp([&] { return Leg(S.Radius, Y); }));
                Store(S.Angle, Fp([&] { return std::atan(Y / S.XCoord); }));
            } else {
                Store(S.Angle, kPi / 2);
            }
            correctInDegrees(Y < 0 ? 360 : 0);
            writeAngle();
            break;
        case 12:
            Store(S.Radius, Fp([&] { return Hypotenuse(X, Y); }));
            Store(S.Angle, Fp([&] { return std::atan(Y / X); }));
            // The arctangent covers only -90 to 90 degrees, so the signs pick the quadrant: (-3,
            // 4) gives -53.13 + 180 = 126.87, (-3, -4) gives 53.13 + 180 = 233.13, and (3, -4)
            // gives -53.13 + 360 = 306.87.
            correctInDegrees(X < 0 ? 180 : (Y < 0 ? 360 : 0));
            writeAngle();
            writeRadius();
            break;
        default:  // three or four of angle, radius, X and Y
            HoleCirErr1->ShowModal();
            Edit2->SetFocus();
            return false;
    }
    return true;
}

void TFormBHC::SolveCircle() {
    TBoltCircleState& S = BoltCircleState;
    // The coordinates are used up once angle and radius are known. Left in place, they would count
    // as extra first-hole values in the next solve.
    Edit4->SetText("");
    Edit5->SetText("");
    // Zero holes counts as no entry, so the count can be worked out instead.
    if (!Edit1->Text().empty() && StrToInt(Edit1->Text()) == 0) Edit1->SetText("");

    // Holes count 1, radius 2, hole diameter 4 and web 8. The mask is taken only now because the
    // first stage may have filled in the radius.
    const int code = FilledMask({Edit1, Edit3, Edit6, Edit7});
    auto holesGiven = [&] {
        S.Holes = CheckedHoleCount(StrToInt(Edit1->Text()));
        return S.Holes;
    };
    auto boxOrZero = [](TEdit* e) { return e->Text().empty() ? Extended(0) : ParseNumber(e->Text()); };

    switch (code) {
        case 3:
        case 7: {
            const int n = holesGiven();
            // Without a diameter the web becomes the whole distance between centres. Four holes on
            // radius 5 are 7.0710678 apart; a diameter of 2 leaves a web of 5.0710678.
            Store(S.HoleDia, boxOrZero(Edit6));
            if (n > 1) {
                const Extended step = Fp([&] { return 2 * kPi / n; });
                Store(S.WebDist, Fp([&] { return Chord(S.Radius, S.Angle, step) - S.HoleDia; }));
            } else {
                // A single hole has no neighbour, so there is no distance to measure.
                S.WebDist = Real48();
            }
            break;
        }
        case 5:
        case 13: {
            const int n = holesGiven();
            Store(S.HoleDia, ParseNumber(Edit6->Text()));
            Store(S.WebDist, boxOrZero(Edit7));
            if (n > 1) {
                const Extended step = Fp([&] { return 2 * kPi / n; });
                // Half the spacing is the side opposite half the step angle: six holes with
                // diameter 1 and web 1 give 1 / sin 30 = 2.
                Store(S.Radius, Fp([&] { return ((S.HoleDia + S.WebDist) / 2) / std::sin(step / 2); }));
            } else {
                Store(S.Radius, Fp([&] { return S.HoleDia / 2; }));
            }
            break;
        }
        case 6:
        case 14: {
            Store(S.HoleDia, ParseNumber(Edit6->Text()));
            const Extended web = boxOrZero(Edit7);
            // Circumference divided by spacing is the first estimate of the count. It measures
            // along the arc, which is longer than the chord between holes, so it can come out too
            // high and the loop below counts down.
            const Extended ratio = Fp([&] { return 2 * kPi * S.Radius / (S.HoleDia + web); });
            // Counting down from below one hole would never stop.
            if (ratio < -0.5L) throw Exception("The hole count cannot be found from these values");
            // Stops huge ratios before they are rounded to an integer. Those between the 16-bit
            // limit and 40000 are refused by CheckedHoleCount on the next line with the same
            // error.
            if (ratio > 40000) throw ERangeError();
            std::int64_t n = CheckedHoleCount(std::int64_t(Round(ratio)) + 1);
            // Takes the first count whose web is not negative. Radius 5 and diameter 2 give a
            // ratio of 15.7, so it starts at 16: the chord 1.951 is too short, and 15 holes with
            // chord 2.079 leave a web of 0.079. A typed web only lowers the starting count; the
            // web shown is the one found here. One hole gets web 0, which ends the loop at the
            // latest.
            do {
                --n;
                const Extended step = Fp([&] { return 2 * kPi / Extended(n); });
                const Extended chord = Chord(S.Radius, S.Angle, step);
                if (n > 1) Store(S.WebDist, Fp([&] { return chord - S.HoleDia; }));
                else S.WebDist = Real48();
                // A hole as wide as the space between centres, but for the
                // rounding, fits with no web, rather than a web just below 0.
                if (S.WebDist < 0 && WholeUpToRounding(chord / S.HoleDia) == 1) S.WebDist = Real48();
            } while (!(S.WebDist >= 0 && n >= 1));
            S.Holes = std::int16_t(n);
            Edit1->SetText(IntToStr(n));
            break;
        }
        case 11: {
            const int n = holesGiven();
            Store(S.WebDist, ParseNumber(Edit7->Text()));
            if (n > 1) {
                const Extended step = Fp([&] { return 2 * kPi / n; });
                // The reverse of the first case: four holes on radius 5 with a web of 1 leave a
                // diameter of 6.0710678.
                Store(S.HoleDia, Fp([&] { return Chord(S.Radius, S.Angle, step) - S.WebDist; }));
            } else {
                S.HoleDia = Real48();
            }
            break;
        }
        case 15:
            // All four values are given, so there is nothing left to solve for.
            HoleCirErr2->ShowModal();
            Edit1->SetFocus();
            return;
        default:  // too little for a circle
            // The first stage rewrote the angle in decimal degrees, so it is put back into the
            // chosen form. The stored hole count stays 0, which keeps the drawing and the list
            // from running.
            if (!Edit2->Text().empty() && Button4->Caption() == "D.M.S.") Edit2->SetText(DegToDMS(Edit2->Text()));
            return;
    }

    Edit2->SetText(FormatFixed(Fp([&] { return S.Angle / kDegree; }), 13, 7));
    Edit3->SetText(Fixed7(S.Radius));
    Edit6->SetText(Fixed7(S.HoleDia));
    Edit7->SetText(Fixed7(S.WebDist));
    // A blank centre becomes 0, which also brings the filled boxes up to the seven that the hole
    // list asks for.
    for (TEdit* e : {Edit8, Edit9})
        if (e->Text().empty()) e->SetText("0");
    for (TEdit* e : {Edit8, Edit9}) e->SetText(Fixed7(ParseNumber(e->Text())));
    // Works on the decimal text written above and so has to follow it.
    if (Button4->Caption() == "D.M.S.") Edit2->SetText(DegToDMS(Edit2->Text()));
    DrawPattern();
    Button5->SetFocus();
}

// ---------------------------------------------------------------- the pattern

void TFormBHC::DrawPattern() {
    const TBoltCircleState& S = BoltCircleState;
    // Radius and hole count are divisors below. The box count stops a repaint from bringing back a
    // pattern that Clear has wiped.
    if (S.Radius == 0 || S.Holes == 0 || Boxes() < 4) return;
    TCanvas* c = Canvas();
    c->Brush = TBrush{clWhite, TBrushStyle::bsSolid};
    c->FillRect(kDrawingArea);
    c->Pen = TPen{clBlack, 1, psSolid};

    // Limited before rounding, so a huge ratio cannot overflow the integer.
    const Extended ratio = 80 * S.HoleDia / S.Radius;
    // Half the hole diameter scaled by 160 / radius, in pixels: diameter 2 on radius 5 gives 32.
    // The lower limit of 3 keeps tiny holes visible.
    const int d = ratio >= kPatternRadius ? kPatternRadius : ratio <= 3 ? 3 : std::clamp(int(Round(ratio)), 3, 160);

    Extended a = S.Angle;
    const Extended step = 2 * kPi / S.Holes;
    for (int i = 0; i < S.Holes; ++i) {
        const int x = int(Round(kPatternRadius * std::cos(a))) + kCentreX;
        // Subtracted because canvas y grows downwards; the holes then run counter-clockwise from
        // the start angle.
        const int y = kCentreY - int(Round(kPatternRadius * std::sin(a)));
        c->Ellipse(x - d, y - d, x + d, y + d);
        a += step;
    }
    // The centre lines come last, so the filled circles do not cover them.
    c->MoveTo(kDrawingArea.Left, kCentreY);
    c->LineTo(kDrawingArea.Right, kCentreY);
    c->MoveTo(kCentreX, kDrawingArea.Top);
    c->LineTo(kCentreX, kDrawingArea.Bottom);
}

void TFormBHC::FormPaint(TObject*) { DrawPattern(); }

// ---------------------------------------------------------------- hole list, options, printing

namespace {

// The list's lines, CR LF, for the last solve with the radius as the box
// shows it and the centre already stored.
std::string HoleListText(const TBoltCircleState& S, Extended radius, int digits) {
    auto num = [digits](Extended v) { return FormatFixed(v, 10, digits); };
    std::string out;
    auto line = [&out](const std::string& s) { out += s + "\r\n"; };
    line("Holes = " + std::to_string(S.Holes));
    line("Angle = " + num(Fp([&] { return S.Angle / kDegree; })));
    line("Radius = " + num(radius));
    line("X Center = " + num(S.XCenter));
    line("Y Center = " + num(S.YCenter));
    line("");
    // The angle is carried forward in the 6-byte real and rounded at each hole, so the last digits
    // depend on adding step by step rather than multiplying.
    Real48 a = S.Angle;
    const Real48 step(Fp([&] { return 2 * kPi / S.Holes; }));
    for (int i = 0; i < S.Holes; ++i) {
        const Extended x = Fp([&] { return radius * std::cos(Extended(a)) + S.XCenter; });
        const Extended y = Fp([&] { return radius * std::sin(Extended(a)) + S.YCenter; });
        line("X" + num(x) + " Y" + num(y));
        a = Real48(Fp([&] { return a + step; }));
    }
    return out;
}

}  // namespace

void TFormBHC::Button5Click(TObject*) {
    TBoltCircleState& S = BoltCircleState;
    // The focus moves before the checks, so it ends on Clear even when no list is made.
    Button2->SetFocus();
    if (Boxes() < 7) return;
    const int digits = Settings.ListAccuracy;
    // Seven boxes can also be filled by hand without a solve, and then there is no hole count to
    // divide by.
    if (S.Holes == 0) return;
    if (Edit3->Text().empty()) {
        Button2->SetFocus();
        return;
    }
    // Read from the box rather than the state, so the list follows a unit change made after the
    // solve.
    const Extended R = ParseNumber(Edit3->Text());
    for (TEdit* e : {Edit8, Edit9})
        if (e->Text().empty()) e->SetText("0");
    // The centre must be stored before the text is built, because HoleListText takes it from the
    // state.
    Store(S.XCenter, ParseNumber(Edit8->Text()));
    Store(S.YCenter, ParseNumber(Edit9->Text()));

    const std::string text = HoleListText(S, R, digits);
    // The file is written in full before Notepad is started on it, replacing the previous list
    // under the same name.
    WriteFileBytes("TEMP.TXT", std::vector<std::uint8_t>(text.begin(), text.end()));
    Button2->SetFocus();
    WinExec("NOTEPAD.EXE TEMP.TXT", SW_SHOW);  // a list nothing opens is told there
}

void TFormBHC::Button6Click(TObject*) { DlgOptions->ShowModal(); }

void TFormBHC::Button7Click(TObject*) { Print(); }
