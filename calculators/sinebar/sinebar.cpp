/*
 * Solves the sine bar triangle: from the bar length and either the angle or the block height it
 * finds the other one. Leaving any of the three inputs leads to the same handler, which calculates
 * once exactly two of them are filled and writes all three back. The texts in the boxes are the
 * only store of the values, and the captions of two buttons hold the unit and the angle notation,
 * so a change of either has to rewrite the texts as well. The picture is fixed and does not follow
 * the input.
 */
#include "calculators/sinebar/sinebar.h"

#include <cmath>
#include <string>

#include "platform/exceptions.h"
#include "platform/svg.h"
#include "shared/conventions.h"
#include "shared/conversions.h"

TFormSine* FormSine = nullptr;

namespace {

using svg::Pt;

// Drawn in window coordinates and shifted onto the picture's own.
std::string Picture() {
    using svg::Arc, svg::Circle, svg::Head, svg::Line, svg::Polygon;
    const double deg = 3.14159265358979 / 180, a = 24 * deg, r = 14, thick = 16, span = 225;
    // Window y grows downwards, hence the minus signs: at 24 degrees u is about (0.914, -0.407),
    // up and to the right.
    const Pt u{std::cos(a), -std::sin(a)}, n{-std::sin(a), -std::cos(a)};  // along the bar, and up from it
    const double base = 242;
    const Pt p1{60, base - r}, p2{p1.x + span * u.x, p1.y + span * u.y};
    // Turns a distance along the bar and one square to it into a window point, so that the drawing
    // below needs no angles of its own.
    auto at = [&](Pt p, double along, double up) {
        return Pt{p.x + along * u.x + up * n.x, p.y + along * u.y + up * n.y};
    };
    // The shift undoes the image's own position of 6, 2 in the window; the two must be changed
    // together.
    std::string s = "<g transform=\"translate(-6,-2)\" stroke-linecap=\"round\">";
    // Surface plate.
    s += Line({14, base}, {404, base}, 2);
    // Gauge blocks under the upper roll.
    const double blockTop = p2.y + r, bl = p2.x - 19, br = p2.x + 19;
    s += Polygon({{bl, blockTop}, {br, blockTop}, {br, base}, {bl, base}}, 1.5, "white");
    const double split = blockTop + (base - blockTop) * 0.45;
    s += Line({bl, split}, {br, split}, 1);
    // The bar resting on its rolls.
    s += Polygon({at(p1, -30, r), at(p2, 30, r), at(p2, 30, r + thick), at(p1, -30, r + thick)}, 2, "white");
    // Drawn after the bar, so the white fill of the rolls covers its edge.
    for (Pt c : {p1, p2}) s += Circle(c.x, c.y, r, 2, "white") + Circle(c.x, c.y, 1.5, 1, "black");
    // L: along the bar between the roll centres.
    const double off = r + thick + 20;
    s += Line(at(p1, 0, 3), at(p1, 0, off + 6), 0.8) + Line(at(p2, 0, 3), at(p2, 0, off + 6), 0.8);
    s += Line(at(p1, 0, off), at(p2, 0, off), 1);
    s += Head(at(p1, 0, off), -u.x, -u.y, 9) + Head(at(p2, 0, off), u.x, u.y, 9);
    // A: between the plate and the bar at the lower roll.
    const double ra = 38;
    s += Line(p1, {p1.x + ra + 6, p1.y}, 0.8) + Line(p1, at(p1, ra + 6, 0), 0.8);
    const Pt a0{p1.x + ra, p1.y}, a1 = at(p1, ra, 0);
    s += Arc(a0, a1, ra, 1, false);
    s += Head(a0, 0, 1, 9) + Head(a1, -u.y, u.x, 9);
    // H: from the plate up to the underside of the upper roll.
    const double hx = br + 13;
    // Both rolls have the same radius, so this height equals the rise between their centres: 225 *
    // sin 24 is about 91.5, the same triangle that Calculate solves.
    s += Line({p2.x, blockTop}, {hx + 6, blockTop}, 0.8);
    s += Line({hx, base}, {hx, blockTop}, 1);
    s += Head({hx, blockTop}, 0, -1, 9) + Head({hx, base}, 0, 1, 9);
    return svg::Document(405, 264, s + "</g>");
}

// Listed in the user's decimal separator, so that a chosen length reads back.
const char* const kInchLengths[] = {"2.5000", "5.0000", "10.0000"};
// Each entry is the inch length at the same position times 25.4. SetListBox keeps the position
// across a change of unit, so both lists need the same order.
const char* const kMMLengths[] = {"63.500", "127.000", "254.000"};

}  // namespace

TFormSine::TFormSine() : TForm("FormSine") {
    SetUpCalculatorWindow(this, "Sine Bar", 534, 271, TFont{"System", -17}, 6);

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetBounds(6, 2, 405, 264);
    Image1->SetSvg(Picture());

    Edit1 = new TEdit(this);
    Edit1->SetName("Edit1");
    Edit1->SetBounds(110, 195, 131, 29);
    Edit2 = new TEdit(this);
    Edit2->SetName("Edit2");
    Edit2->SetBounds(307, 150, 102, 29);
    Edit1->SetTabOrder(0);
    Edit2->SetTabOrder(1);

    ComboBox1 = new TComboBox(this, TComboBox::csDropDown);
    ComboBox1->SetName("ComboBox1");
    ComboBox1->SetBounds(96, 75, 115, 24);
    ComboBox1->SetItemHeight(16);
    ComboBox1->SetTabStop(false);
    ComboBox1->SetText(RegionalNumber("5.0000"));

    Edit1->OnExit = [this](TObject* s) { Edit1Exit(s); };
    Edit2->OnExit = [this](TObject* s) { Edit1Exit(s); };
    ComboBox1->OnExit = [this](TObject* s) { Edit1Exit(s); };

    Button2 = NewPlovikButton(
        this, "&Clear", 428, 116, 89, 33, [this](TObject* s) { Button2Click(s); }, false, "Button2");
    Button3 = NewPlovikButton(
        this, "Inch", 428, 156, 89, 33, [this](TObject* s) { Button3Click(s); }, false, "Button3");
    Button4 = NewPlovikButton(
        this, "D.D.", 428, 196, 89, 33, [this](TObject* s) { Button4Click(s); }, false, "Button4");

    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
}

// Runs on every activation and puts back the second standard length, 5 inches or 127 mm, over a
// typed one. The list must be filled before an item can be selected.
void TFormSine::FormActivate(TObject*) {
    SetListBox();
    ComboBox1->SetItemIndex(1);
}

void TFormSine::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }

std::int16_t TFormSine::Boxes() {
    return std::int16_t(!ComboBox1->Text().empty() + FilledBoxes({Edit1, Edit2}));
}

// The height counts 1, the angle 2 and the bar length 4. Height with length gives 5, angle with
// length 6.
std::int16_t TFormSine::Whichone() {
    return std::int16_t(FilledMask({Edit2, Edit1}) | (ComboBox1->Text().empty() ? 0 : 4));
}

// After a solve all three are filled and the count is 3, so moving through the boxes does not
// calculate again until one has been emptied.
void TFormSine::Edit1Exit(TObject*) {
    if (Boxes() == 2) Calculate();
}

void TFormSine::Calculate() {
    if (Boxes() == 3) return;
    // The angle may be typed in degrees, minutes and seconds; it has to be decimal before it is
    // parsed below.
    Edit1->SetText(DMSToDeg(Edit1->Text(), 15, 10));

    auto given = [](const std::string& text) { return Real48(ParseNumber(text)); };
    Real48 A, H, L;
    switch (Whichone()) {
        case 5:
            H = given(Edit2->Text());
            L = given(ComboBox1->Text());
            // The arc sine, taken through the other leg. With L = 5 and H = 2.5 that leg is
            // 4.3301, the ratio 0.57735 and the angle 30 degrees.
            A = Real48(Checked(std::atan(Checked(H / Leg(L, H))) / RAD));
            break;
        case 6:
            A = given(Edit1->Text());
            L = given(ComboBox1->Text());
            H = Real48(Checked(L * std::sin(A * RAD)));
            break;
        default:  // angle and height without a bar length
            return;
    }

    Edit1->SetText(FormatFixed(A, 13, 10));
    Edit2->SetText(FormatFixed(H, 15, 7));
    ComboBox1->SetText(FormatFixed(L, 15, 7));
    // Has to come after the decimal angle is written, since it converts the text in the box.
    if (Button4->Caption() == "D.M.S.") Edit1->SetText(DegToDMS(Edit1->Text()));
    Button2->SetFocus();
}

void TFormSine::SetListBox() {
    // Read before the list is cleared, because the refilled list is to select the same position
    // again.
    const int position = ComboBox1->ItemIndex();
    ComboBox1->ClearItems();
    ComboBox1->SetText("");
    if (Button3->Caption() == "Inch") {
        for (const char* s : kInchLengths) ComboBox1->AddItem(RegionalNumber(s));
    } else if (Button3->Caption() == "mm") {
        for (const char* s : kMMLengths) ComboBox1->AddItem(RegionalNumber(s));
    }
    // A typed length has position -1 and leaves the box empty; a caller that wants to keep it must
    // save the text first.
    if (position >= 0 && position < int(ComboBox1->Items().size())) ComboBox1->SetItemIndex(position);
}

// The bar length stays, so a single new angle or height is enough to solve again.
void TFormSine::Button2Click(TObject*) {
    Edit1->SetText("");
    Edit2->SetText("");
    Edit1->SetFocus();
}

void TFormSine::Button3Click(TObject*) {
    if (Boxes() == 1) Edit1->SetFocus();
    const std::string caption = Button3->Caption();
    const bool converts = caption == "Inch" || caption == "mm";
    if (converts) {
        auto convert = caption == "Inch" ? InchToMM : MMToInch;
        // The conversions are collected first and written together at the end, so a text that
        // cannot be converted leaves no box in the new unit beside others in the old one.
        PendingTexts t;
        t.Convert(ComboBox1, [&](const std::string& s) { return convert(s, 15, 7); });
        t.Convert({Edit2}, convert, 15, 7);
        // Part of the same write, and needed before SetListBox, which picks its list by this
        // caption.
        t.SetCaption(Button3, caption == "Inch" ? "mm" : "Inch");
        t.Write();
    }
    // A length of the user's own is no standard length to select again: it
    // stays, converted, where the refilled list would leave the box empty.
    const bool typed = ComboBox1->ItemIndex() < 0;
    // Taken after the write, so it is already in the new unit: a typed 3 inches is held here as
    // 76.2 mm.
    const std::string length = ComboBox1->Text();
    SetListBox();
    if (converts && typed) ComboBox1->SetText(length);
    if (Boxes() == 1) Edit1->SetFocus();
}

// The new caption also decides how Calculate shows the next angle.
void TFormSine::Button4Click(TObject*) {
    ToggleAngles(Button4, {Edit1}, 15, 10);
    if (Boxes() == 1) Edit1->SetFocus();
}
