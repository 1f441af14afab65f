/*
 * Solves a dovetail section for its widths, pin measurement, angle, depth and pin diameter from
 * certain sets of three or four of them. One form serves both kinds: kind_ picks the picture, the
 * layout and the formulas that differ, since the pins sit at the narrow corners of the external
 * part and at the wide corners of the internal slot. Leaving a box with four filled, or pressing
 * the button with three or four, runs Calculate, which selects its case by the mask of filled
 * boxes. Results go into all six boxes together, after the last one has been worked out.
 */
#include "calculators/dovetail/dovetail.h"

#include <cmath>

#include "platform/exceptions.h"
#include "platform/svg.h"
#include "shared/conventions.h"
#include "shared/conversions.h"

namespace {

using namespace svg;

std::string Extension(double x1, double y1, double x2, double y2) { return Line(x1, y1, x2, y2, 0.8); }

// The male dovetail on its base, in section, with the pins in the undercuts.
std::string ExternalPicture() {
    const double top = 80, base = 220, wl = 140, wr = 377, nl = 221, nr = 296, r = 25;
    // The flank rises 140 over 81, about 60 degrees. As 2 * cos(30) equals cot(30), each pin
    // centre lies r * cot(A/2) from its corner, and the circle touches both base and flank.
    const double pl = nl - 2 * r * std::cos(M_PI / 6), pr = nr + 2 * r * std::cos(M_PI / 6), py = base - r;
    std::string b;
    b += Line(30, base, 487, base, 2.5);
    b += Path("M" + Num(nl) + " " + Num(base) + " L" + Num(wl) + " " + Num(top) + " H" + Num(wr) + " L" + Num(nr) + " " +
                  Num(base) + " Z",
              2.5, "#d8d8d8");
    b += Hatch({{nl, base}, {wl, top}, {wr, top}, {nr, base}}, 10);
    b += Circle(pl, py, r, 2, "white") + Circle(pr, py, r, 2, "white");
    // M over the pins, spanning the drawing.
    b += Extension(pl - r, py, pl - r, 10) + Extension(pr + r, py, pr + r, 10) + Dim(pl - r, 16, pr + r, 16);
    // W over the top face.
    b += Extension(wl, top - 2, wl, 56) + Extension(wr, top - 2, wr, 56) + Dim(wl, 62, wr, 62);
    // A at the top-left corner, between the top face and the flank.
    b += Path("M" + Num(wl + 30) + " " + Num(top) + " A30 30 0 0 1 " + Num(wl + 30 * std::cos(M_PI / 3)) + " " +
                  Num(top + 30 * std::sin(M_PI / 3)),
              1.2);
    // H in the middle, D across the right-hand pin, N under the root.
    b += Dim(258, top + 1, 258, base - 1);
    b += Dim(pr - r * 0.7, py + r * 0.7, pr + r * 0.7, py - r * 0.7) + Extension(pr + r * 0.7, py - r * 0.7, 385, 178);
    b += Extension(nl, base, nl, 246) + Extension(nr, base, nr, 246) + Dim(nl, 240, nr, 240);
    return Document(517, 255, b);
}

// The female slot in section, wide face on top, with the pins in its corners.
std::string InternalPicture() {
    const double face = 60, open = 200, wl = 150, wr = 411, nl = 230, nr = 331, r = 22;
    // The same pin offset, but measured inwards from the wide corners and down from the face.
    const double pl = wl + 2 * r * std::cos(M_PI / 6), pr = wr - 2 * r * std::cos(M_PI / 6), py = face + r;
    std::string b;
    // The material around the slot.
    b += Path("M90 " + Num(face - 20) + " H471 V" + Num(open) + " H" + Num(nr) + " L" + Num(wr) + " " + Num(face) + " H" +
                  Num(wl) + " L" + Num(nl) + " " + Num(open) + " H90 Z",
              0, "#d8d8d8");
    b += Line(wl, face, wr, face, 4);
    b += Line(wl, face, nl, open, 2.5) + Line(wr, face, nr, open, 2.5);
    b += Line(nl, open, 170, open, 2.5) + Line(nr, open, 391, open, 2.5);
    b += Circle(pl, py, r, 2, "white") + Circle(pr, py, r, 2, "white");
    // W on the wide face, M between the pins.
    b += Extension(wl, face - 3, wl, 24) + Extension(wr, face - 3, wr, 24) + Dim(wl, 30, wr, 30);
    b += Dim(pl + r, py, pr - r, py);
    // A at the lower-left corner, between the flank and the outer face.
    b += Path("M" + Num(nl - 34) + " " + Num(open) + " A34 34 0 0 1 " + Num(nl - 34 * std::cos(M_PI / 3)) + " " +
                  Num(open - 34 * std::sin(M_PI / 3)),
              1.2);
    // H at the right, D across the left-hand pin, N on the opening.
    b += Extension(wr + 2, face, 440, face) + Extension(nr + 2, open, 440, open) + Dim(432, face + 1, 432, open - 1);
    b += Dim(pl - r * 0.7, py + r * 0.7, pl + r * 0.7, py - r * 0.7) + Extension(pl - r * 0.7, py + r * 0.7, 120, 68);
    b += Extension(nl, open, nl, 236) + Extension(nr, open, nr, 236) + Dim(nl, 230, nr, 230);
    return Document(561, 270, b);
}

struct Layout {
    int width, height, imageHeight, buttonTop;
    int boxes[6][2];  // Edit1..Edit6: left, top
    int tabOrder[6];  // boxes in tab order (1-based edit numbers)
};

const Layout kExternal{517, 304, 255, 262, {{199, 36}, {4, 4}, {198, 228}, {4, 70}, {264, 125}, {386, 166}}, {4, 1, 5, 6, 3, 2}};
const Layout kInternal{561, 320, 270, 280, {{220, 4}, {220, 96}, {220, 238}, {4, 176}, {436, 116}, {4, 44}}, {4, 1, 5, 6, 2, 3}};

}  // namespace

// alpha is the slant from the vertical of the line between pin centre and corner, and beta the
// angle between that line and the tangent; what they leave of 90 is the flank's angle. The
// distance a is signed, negative when the pin centre lies beyond the corner. With a = -0.03608, H
// = 0.5 and D = 0.375, alpha is -6.587 and beta 36.587, which gives 60.
Extended PinContactAngle(Extended a, Extended H, Extended D) {
    Real48 b(H - D / 2);
    Real48 c(Hypotenuse(a, b));
    Real48 alpha(Checked(std::atan(Checked(a / b))) / RAD);
    // This is the arc sine of (D/2)/c written through atan; the corner must lie farther than D/2
    // from the pin centre for the root to be positive.
    Real48 beta(Checked(std::atan(Checked((D / 2) / Checked(std::sqrt(c * c - (D / 2) * (D / 2)))))) / RAD);
    return Real48(90 - (alpha + beta));
}

TDovetailForm::TDovetailForm(const std::string& name, Kind kind) : TForm(name), kind_(kind) {
    const Layout& l = kind == Kind::External ? kExternal : kInternal;
    SetUpCalculatorWindow(this, kind == Kind::External ? "External Dove Tail" : "Internal Dove Tail", l.width, l.height,
                          TFont{"System", 17, clBlack}, 9);
    SetPrintScale(poPrintToFit);

    Image1 = new TImage(this);
    Image1->SetBounds(0, 0, l.width, l.imageHeight);
    Image1->SetSvg(kind == Kind::External ? ExternalPicture() : InternalPicture());

    TEdit** edits[6] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
    // The boxes are created in tab order, which sets the order Enter steps through; edits maps
    // each number back to its member.
    for (int n : l.tabOrder) {
        TEdit* e = new TEdit(this);
        e->SetBounds(l.boxes[n - 1][0], l.boxes[n - 1][1], 121, 25);
        e->OnExit = [this](TObject* s) { Edit1Exit(s); };
        *edits[n - 1] = e;
    }
    // Multiplying before dividing leaves the last button exactly 16 from the right edge: 16 + 3 *
    // 396 / 3 = 412, and 412 + 89 = 501 of 517.
    auto left = [&l](int index) { return 16 + index * (l.width - 32 - 89) / 3; };
    Button2 = NewPlovikButton(this, "Calculate", left(0), l.buttonTop, 89, 33, [this](TObject* s) { Button2Click(s); }, true);
    Button1 = NewPlovikButton(this, "&Clear", left(1), l.buttonTop, 89, 33, [this](TObject* s) { Button1Click(s); });
    Button3 = NewPlovikButton(this, "Inch", left(2), l.buttonTop, 89, 33, [this](TObject* s) { Button3Click(s); });
    Button4 = NewPlovikButton(this, "Print", left(3), l.buttonTop, 89, 33, [this](TObject* s) { Button4Click(s); });
    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
}

int TDovetailForm::Boxes() const { return FilledBoxes({Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}); }
// Bits 1, 2, 4, 8, 16 and 32 stand for Edit1 to Edit6, so W, N and A give 1 + 4 + 8 = 13.
int TDovetailForm::Whichone() const { return FilledMask({Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}); }

// Three given values leave the pin open, so those cases take D as 0.75 H; the four-value cases use
// the given D. A set without a case leaves the boxes alone but still moves focus to Clear.
void TDovetailForm::Calculate() {
    if (Boxes() == 6) return;
    const bool external = kind_ == Kind::External;
    auto read = [](const TEdit* e) { return Real48(ParseNumber(e->Text())); };
    // The angle is parsed as a plain number of degrees, so a D.M.S. entry raises an error.
    auto readAngle = [](const TEdit* e) { return Real48(ParseNumber(e->Text()) * RAD); };
    // From a corner to its pin's centre is D/2 * cot(A/2), and on to the pin's far side another
    // D/2; both sides together make D * (1 + cot(A/2)).
    auto pinFactor = [](Extended A) { return 1 + Cot(A / 2); };
    Real48 W, M, N, A, H, D;
    // The window's own pin measurement from the widths.
    auto pinMeasure = [&]() { M = external ? Real48(N + D * pinFactor(A)) : Real48(W - D * pinFactor(A)); };
    bool solved = true;
    switch (Whichone()) {
        case 13:
            W = read(Edit1), N = read(Edit3), A = readAngle(Edit4);
            H = Real48(Tan(A) * (W - N) / 2);
            D = Real48(0.75L * H);
            pinMeasure();
            break;
        case 21:
            W = read(Edit1), N = read(Edit3), H = read(Edit5);
            // Half the width difference is the flank's horizontal run; equal widths make it zero,
            // which must be caught before atan turns the infinite quotient into 90 degrees.
            A = Real48(std::atan(Checked(H / ((W - N) / 2))));
            D = Real48(0.75L * H);
            pinMeasure();
            break;
        case 25:
            W = read(Edit1), A = readAngle(Edit4), H = read(Edit5);
            D = Real48(0.75L * H);
            N = Real48(W - 2 * H * Cot(A));
            pinMeasure();
            break;
        case 28:
            N = read(Edit3), A = readAngle(Edit4), H = read(Edit5);
            W = Real48(N + 2 * H * Cot(A));
            D = Real48(0.75L * H);
            pinMeasure();
            break;
        case 39:
            W = read(Edit1), M = read(Edit2), N = read(Edit3), D = read(Edit6);
            // The pin relation solved for the angle, as outside M - N - D equals D * cot(A/2).
            // With 2.28033 - 1 - 0.375 = 0.90533 the quotient is 0.41421, the half angle 22.5 and
            // A = 45.
            A = Real48(2 * std::atan(Checked(D / (external ? M - N - D : W - M - D))));
            H = Real48(Checked(((W - N) / 2) / Cot(A)));
            break;
        case 57:
            W = read(Edit1), A = readAngle(Edit4), H = read(Edit5), D = read(Edit6);
            N = Real48(W - 2 * H * Cot(A));
            pinMeasure();
            break;
        case 58:
            M = read(Edit2), A = readAngle(Edit4), H = read(Edit5), D = read(Edit6);
            // The width at the pins comes first, N outside and W inside; the other follows from
            // the depth.
            if (external) {
                N = Real48(M - D * pinFactor(A));
                W = Real48(N + 2 * H * Cot(A));
            } else {
                W = Real48(M + D * pinFactor(A));
                N = Real48(W - 2 * H * Cot(A));
            }
            break;
        case 60:
            N = read(Edit3), A = readAngle(Edit4), H = read(Edit5), D = read(Edit6);
            W = Real48(N + 2 * H * Cot(A));
            pinMeasure();
            break;
        default:
            solved = false;
    }
    // Masks 51 and 54 exist in both windows but swap formulas between them, so these sets are told
    // apart by kind after the shared ones.
    if (!solved && external) {
        solved = true;
        switch (Whichone()) {
            case 43:
                W = read(Edit1), M = read(Edit2), A = readAngle(Edit4), D = read(Edit6);
                N = Real48(M - D * pinFactor(A));
                H = Real48(Checked(((W - N) / 2) / Cot(A)));
                break;
            case 51:
                W = read(Edit1), M = read(Edit2), H = read(Edit5), D = read(Edit6);
                // The pin centres are M - D apart, so a is half of what W exceeds that by. The
                // direct pin relation cannot be used, because N, the width at the pins, is
                // unknown.
                A = Real48(PinContactAngle(Real48((W - (M - D)) / 2), H, D) * RAD);
                N = Real48(M - D * pinFactor(A));
                break;
            case 54:
                M = read(Edit2), N = read(Edit3), H = read(Edit5), D = read(Edit6);
                A = Real48(2 * std::atan(Checked(D / (M - N - D))));
                W = Real48(N + 2 * H * Cot(A));
                break;
            default:
                solved = false;
        }
    } else if (!solved) {
        solved = true;
        switch (Whichone()) {
            case 46:
                M = read(Edit2), N = read(Edit3), A = readAngle(Edit4), D = read(Edit6);
                W = Real48(M + D * pinFactor(A));
                H = Real48(Checked(((W - N) / 2) / Cot(A)));
                break;
            case 51:
                W = read(Edit1), M = read(Edit2), H = read(Edit5), D = read(Edit6);
                A = Real48(2 * std::atan(Checked(D / (W - M - D))));
                N = Real48(W - 2 * H * Cot(A));
                break;
            case 54:
                M = read(Edit2), N = read(Edit3), H = read(Edit5), D = read(Edit6);
                // Here the centres are M + D apart, and the known corner is the narrow one at the
                // opening.
                A = Real48(PinContactAngle(Real48((D + M - N) / 2), H, D) * RAD);
                W = Real48(M + D * pinFactor(A));
                break;
            default:
                solved = false;
        }
    }
    if (solved) {
        A = Real48(Checked(A / RAD));  // back into degrees, held as a 6-byte real
        const std::pair<TEdit*, Extended> out[] = {{Edit1, W}, {Edit2, M}, {Edit3, N}, {Edit4, A},
                                                   {Edit5, H}, {Edit6, D}};
        std::string texts[6];
        // All texts are formatted before the first box is written, so a fault in a late value
        // leaves the entries as typed.
        for (int i = 0; i < 6; ++i) texts[i] = FormatFixed(Checked(out[i].second), 15, 7);
        for (int i = 0; i < 6; ++i) out[i].first->SetText(texts[i]);
    }
    Button1->SetFocus();
}

void TDovetailForm::Edit1Exit(TObject*) {
    // With three filled, solving here would fix D at 0.75 H before another pin diameter could be
    // entered; that case waits for the button.
    if (Boxes() == 4) Calculate();
}

void TDovetailForm::Button2Click(TObject*) {
    int n = Boxes();
    if (n == 3 || n == 4) {
        Calculate();
    } else {
        Edit4->SetFocus();
    }
}

void TDovetailForm::Button1Click(TObject*) {
    for (TEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) e->SetText("");
    Edit4->SetFocus();
}

void TDovetailForm::Button3Click(TObject*) {
    ToggleUnits(Button3, {Edit1, Edit2, Edit3, Edit5, Edit6}, 15, 7);
    if (Boxes() == 0) Edit4->SetFocus();
}

void TDovetailForm::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }

void TDovetailForm::Button4Click(TObject*) { Print(); }
