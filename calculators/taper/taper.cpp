#include "calculators/taper/taper.h"

#include <cmath>

#include "platform/exceptions.h"
#include "platform/services.h"
#include "shared/conventions.h"
#include "shared/conversions.h"
#include "platform/svg.h"

TFormtaper* Formtaper = nullptr;

namespace {

// One space, apostrophe or double quote is enough to mark degrees, minutes and seconds, as in 7
// 0'0". A plain decimal has none of them.
bool IsDMSText(const std::string& s) { return PosOfAny({" ", "'", "\""}, s) != 0; }

// A tapered bore in section with the two balls, the distance between their
// tops at the right and the included angle marked near the apex.
std::string TaperPicture() {
    using namespace svg;
    // Axis x = 150, bore 250 wide at y = 10 narrowing to the apex at y = 430.
    const double ax = 150, ay = 430, half = 125.0 / 420.0;
    // half is the tangent of half the included angle, and a circle touching both sides has a
    // radius of its distance from the apex times the sine. The large ball, 310 above the apex,
    // gets about 88.4 and the small one, 140 above, about 39.9.
    const double sinA = half / std::sqrt(1 + half * half);
    // At y = 10 this gives 150 - 125 = 25 and 150 + 125 = 275, the two ends of the bore. At the
    // apex both sides meet at x = 150.
    auto edgeX = [&](double y, int side) { return ax + side * (ay - y) * half; };
    const double bigY = 120, bigR = (ay - bigY) * sinA, smallY = 290, smallR = (ay - smallY) * sinA;
    std::string body;
    body += Path("M" + Num(edgeX(10, -1)) + " 10 L" + Num(ax) + " " + Num(ay) + " L" + Num(edgeX(10, 1)) + " 10", 2.5);
    body += Circle(ax, bigY, bigR, 2, "#d8d8d8");
    body += Circle(ax, smallY, smallR, 2, "#d8d8d8");
    body += Line(ax - bigR, bigY, ax + bigR, bigY, 1.2);  // the large ball's diameter
    // Distance between the tops of the balls.
    body += Line(ax, bigY - bigR, 268, bigY - bigR, 1) + Line(ax, smallY - smallR, 268, smallY - smallR, 1);
    body += Dim(262, bigY - bigR + 1, 262, smallY - smallR - 1);
    // Leader to the small ball from below right.
    body += Pointer(272, 342, ax + smallR * 0.72, smallY + smallR * 0.69);
    // The included angle, an arc about the apex between the two lines.
    const double r = 72;
    const double a0 = std::atan(half);
    double x1 = ax - r * std::sin(a0), y1 = ay - r * std::cos(a0), x2 = ax + r * std::sin(a0), y2 = y1;
    body += Path("M" + Num(x1) + " " + Num(y1) + " A" + Num(r) + " " + Num(r) + " 0 0 1 " + Num(x2) + " " + Num(y2), 1.2);
    body += Head(x1 + 6, y1 - 1.5, x1, y1) + Head(x2 - 6, y2 - 1.5, x2, y2);
    return Document(300, 441, body);
}

}  // namespace

TFormtaper::TFormtaper() : TForm("Formtaper") {
    SetUpCalculatorWindow(this, "Tapers", 404, 441, TFont{"System", 17, clBlack}, 8);

    Image1 = new TImage(this);
    Image1->SetBounds(0, 0, 300, 441);
    Image1->SetSvg(TaperPicture());

    Edit1 = new TEdit(this);
    Edit1->SetBounds(90, 95, 121, 25);
    Edit2 = new TEdit(this);
    Edit2->SetBounds(276, 330, 121, 25);
    Edit3 = new TEdit(this);
    Edit3->SetBounds(270, 150, 121, 25);
    Edit4 = new TEdit(this);
    Edit4->SetBounds(90, 322, 121, 25);
    // The four boxes share one handler, so the solve starts from whichever box is left with three
    // filled.
    for (TEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->OnExit = [this](TObject* s) { Edit1Exit(s); };

    // The starting captions are also the starting state: a taper in decimal degrees and lengths in
    // inches. Other spellings would match none of the comparisons in the handlers.
    Button4 = NewPlovikButton(this, "Degrees", 106, 378, 89, 33, [this](TObject* s) { Button4Click(s); });
    Button2 = NewPlovikButton(this, "&Clear", 305, 12, 89, 33, [this](TObject* s) { Button2Click(s); });
    Button3 = NewPlovikButton(this, "Inch", 305, 52, 89, 33, [this](TObject* s) { Button3Click(s); });

    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
}

int TFormtaper::Boxes() const { return FilledBoxes({Edit1, Edit2, Edit3, Edit4}); }
// The boxes count as bits 1, 2, 4 and 8 in the order listed, so Calculate's case 11 is 1 + 2 + 8,
// with Edit3 empty.
int TFormtaper::Whichone() const { return FilledMask({Edit1, Edit2, Edit3, Edit4}); }

void TFormtaper::Edit1Exit(TObject*) {
    // After a solve four boxes are filled, so moving between them starts nothing until one is
    // emptied.
    if (Boxes() == 3) Calculate();
}

void TFormtaper::Calculate() {
    if (Boxes() == 4) return;
    const std::string form = Button4->Caption();
    const std::string typedTaper = Edit4->Text();
    // The box holds decimal degrees while the solve runs; a solve that stops
    // puts back what was typed, so box and caption stay in step.
    if (IsDMSText(typedTaper)) {
        // The typed marks win over the caption, so an angle in degrees, minutes and seconds is
        // read as such even under "In/Ft".
        Edit4->SetText(DMSToDeg(typedTaper, 15, 10));
    } else if (form == "In/Ft") {
        Edit4->SetText(TaperFtToAngle(typedTaper, 15, 10));
    } else if (form == "mm/M") {
        Edit4->SetText(TaperMToAngle(typedTaper, 15, 10));
    }
    try {
        auto read = [](const TEdit* e) { return Real48(ParseNumber(e->Text())); };
        Real48 T, B, L, theta;
        switch (Whichone()) {
            case 7: {
                T = read(Edit1);
                B = read(Edit2);
                L = read(Edit3);
                // The tops are apart by the distance between centres plus the difference of the
                // radii, so taking off (T - B) / 2 leaves the centre distance d. With h as that
                // difference, the half angle has tangent h / Leg(d, h). For T = 1, B = 0.5 and L =
                // 1, d is 0.75, h is 0.25 and the included angle comes to 38.94 degrees.
                Real48 d(L - (T - B) / 2);
                Real48 h((T - B) / 2);
                Real48 l(Leg(d, h));
                theta = Real48(Checked(2 * std::atan(Checked(h / l))));
                L = Real48(h + d);
                break;
            }
            case 11: {
                T = read(Edit1);
                B = read(Edit2);
                theta = Real48(ParseNumber(Edit4->Text()) * RAD);
                // The top ball must be strictly larger; equal diameters get the warning too.
                // Returning here leaves the length boxes as typed and the focus where it was.
                if (!(T > B)) {
                    MessageDlg("Top Dia. is Smaller Than Bottom Dia.", mtWarning, mbOK, 0);
                    Edit4->SetText(typedTaper);
                    return;
                }
                // c is the distance between centres, the difference of the radii over the sine of
                // the half angle. For 1, 0.5 and 7 degrees it is about 4.0951, and adding 0.25
                // gives L = 4.3451.
                Real48 c(Checked((T - B) / (2 * std::sin(theta / 2))));
                L = Real48((T - B) / 2 + c);
                break;
            }
            case 13: {
                T = read(Edit1);
                L = read(Edit3);
                theta = Real48(ParseNumber(Edit4->Text()) * RAD);
                // p runs from the apex to the top of the large ball and q to the top of the small
                // one. The small ball is the inscribed circle of the triangle with height q and
                // base 2t, so its diameter is 2qt over the half perimeter s. With T = 1, L =
                // 4.3451 and 7 degrees, p is about 8.6902, q 4.3451 and B 0.5.
                Real48 p(Checked(T / 2 + (T / 2) / std::sin(theta / 2)));
                Real48 q(p - L);
                Real48 t(q * Tan(theta / 2));
                Real48 s(Checked((2 * t + 2 * q / std::cos(theta / 2)) / 2));
                B = Real48(Checked(2 * q * t / s));
                break;
            }
            case 14: {
                B = read(Edit2);
                L = read(Edit3);
                theta = Real48(ParseNumber(Edit4->Text()) * RAD);
                // The same triangle built from the small ball: q is its top's distance from the
                // apex, and adding L gives the large ball's p.
                Real48 q(Checked(B / 2 + (B / 2) / std::sin(theta / 2)));
                Real48 p(L + q);
                Real48 t(p * Tan(theta / 2));
                Real48 s(Checked((2 * t + 2 * p / std::cos(theta / 2)) / 2));
                T = Real48(Checked(2 * p * t / s));
                break;
            }
            default:
                // Three filled boxes match one of the cases above, so this is for a call with
                // fewer. The taper may already be converted and has to go back as typed.
                Edit4->SetText(typedTaper);
                return;
        }
        // The given values are rewritten too, from their 6-byte reals, so a typed 1 becomes
        // 1.0000000.
        Edit1->SetText(FormatFixed(T, 15, 7));
        Edit2->SetText(FormatFixed(B, 15, 7));
        Edit3->SetText(FormatFixed(L, 15, 7));
        theta = Real48(Checked(theta / RAD));  // back into degrees, held as a 6-byte real
        Edit4->SetText(FormatFixed(theta, 15, 10));
    } catch (...) {
        Edit4->SetText(typedTaper);
        throw;
    }
    // The box holds decimal degrees here, so "Degrees" needs no step. The form saved at the start
    // decides, which turns an angle typed under "In/Ft" into a taper per foot.
    if (form == "In/Ft") {
        Edit4->SetText(AngleToTaperFt(Edit4->Text(), 15, 10));
    } else if (form == "mm/M") {
        Edit4->SetText(AngleToTaperM(Edit4->Text(), 15, 10));
    } else if (form == "D.M.S.") {
        Edit4->SetText(DegToDMS(Edit4->Text()));
    }
    Button2->SetFocus();
}

void TFormtaper::Button2Click(TObject*) {
    for (TEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->SetText("");
    Edit1->SetFocus();
}

void TFormtaper::Button3Click(TObject*) {
    const std::string units = Button3->Caption();
    PendingTexts t;
    if (units == "Inch") {
        t.Convert({Edit1, Edit2, Edit3}, InchToMM, 15, 7);
        if (Button4->Caption() == "In/Ft") {
            t.Convert(Edit4, [](const std::string& s) { return InchToMM(MetersToFeet(s, 15, 10), 15, 10); });
            t.SetCaption(Button4, "mm/M");
        }
        t.SetCaption(Button3, "mm");
    } else if (units == "mm") {
        t.Convert({Edit1, Edit2, Edit3}, MMToInch, 15, 7);
        if (Button4->Caption() == "mm/M") {
            t.Convert(Edit4, [](const std::string& s) { return MMToInch(FeetToMeters(s, 15, 10), 15, 10); });
            t.SetCaption(Button4, "In/Ft");
        }
        t.SetCaption(Button3, "Inch");
    }
    t.Write();
    if (AllEmpty()) Edit1->SetFocus();
}

void TFormtaper::Button4Click(TObject*) {
    PendingTexts t;
    const std::string taper = Edit4->Text();
    // The queued caption is read back on the next line, so an angle typed with marks takes the
    // "D.M.S." branch whatever the button shows.
    if (IsDMSText(taper)) t.SetCaption(Button4, "D.M.S.");
    const std::string form = t.Caption(Button4);
    if (form == "D.M.S.") {
        const std::string degrees = DMSToDeg(taper, 15, 10);
        // The units decide which length form follows: "In/Ft" for inches, "mm/M" for millimetres.
        // From either one the next press leads to "Degrees".
        if (Button3->Caption() == "Inch") {
            t.SetText(Edit4, AngleToTaperFt(degrees, 15, 10));
            t.SetCaption(Button4, "In/Ft");
        } else {
            t.SetText(Edit4, AngleToTaperM(degrees, 15, 10));
            t.SetCaption(Button4, "mm/M");
        }
    } else if (form == "In/Ft") {
        t.SetText(Edit4, TaperFtToAngle(taper, 15, 10));
        t.SetCaption(Button4, "Degrees");
    } else if (form == "mm/M") {
        t.SetText(Edit4, TaperMToAngle(taper, 15, 10));
        t.SetCaption(Button4, "Degrees");
    } else if (form == "Degrees") {
        t.SetText(Edit4, DegToDMS(taper));
        t.SetCaption(Button4, "D.M.S.");
    }
    t.Write();
    if (AllEmpty()) Edit4->SetFocus();
}

void TFormtaper::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }
