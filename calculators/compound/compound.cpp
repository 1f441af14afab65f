/*
 * Solves two trigonometric problems, one per notebook page, as soon as the user leaves a box with
 * exactly two boxes of that page filled. The exit handler counts the filled boxes, and the solver
 * turns their text into decimal degrees, picks a formula from a bit mask of the filled boxes, and
 * writes the full set of angles back. The captions of the two angle buttons are the only record of
 * whether results appear as decimals or as degrees, minutes and seconds. Arithmetic faults leave a
 * solver before it writes any result.
 */
#include "calculators/compound/compound.h"

#include <cmath>

#include "platform/exceptions.h"
#include "platform/svg.h"
#include "shared/conventions.h"
#include "shared/conversions.h"

TCompound* Compound = nullptr;

namespace {

using namespace svg;

// An arc about (cx, cy) from angle a1 to a2 (degrees, counter-clockwise from
// the x axis, y up) with heads at both ends.
std::string AngleArc(double cx, double cy, double r, double a1, double a2) {
    const double k = M_PI / 180;
    // The sine is subtracted because SVG's y axis points down. For centre (255, 90), radius 30 and
    // angles 0 to 45 the arc runs from (285, 90) to about (276.2, 68.8). Both arc flags are 0,
    // which draws the short way round, counter-clockwise on screen, so the span must stay below
    // 180 degrees.
    double x1 = cx + r * std::cos(a1 * k), y1 = cy - r * std::sin(a1 * k);
    double x2 = cx + r * std::cos(a2 * k), y2 = cy - r * std::sin(a2 * k);
    double t1x = x1 + 6 * std::sin(a1 * k), t1y = y1 + 6 * std::cos(a1 * k);
    double t2x = x2 - 6 * std::sin(a2 * k), t2y = y2 - 6 * std::cos(a2 * k);
    return Path("M" + Num(x1) + " " + Num(y1) + " A" + Num(r) + " " + Num(r) + " 0 0 0 " + Num(x2) + " " + Num(y2), 1.2) +
           Head(t1x, t1y, x1, y1) + Head(t2x, t2y, x2, y2);
}

// Four views of a block with one corner cut off.
std::string TypeOnePicture() {
    // Coordinates are picture units, and the 457 by 409 document matches Image1's bounds, so the
    // two sizes must change together.
    std::string b;
    // Front view: the cut across the lower right corner, A1 against the top edge.
    b += Path("M135 30 H255 V90 L195 150 H135 Z", 2, "#e0e0e0");
    b += Line(255, 90, 290, 90, 0.8) + Line(255, 90, 290, 55, 0.8) + AngleArc(255, 90, 30, 0, 45);
    b += Line(135, 30, 255, 30, 2);
    // Section X-X: the true angle between its long edges.
    b += Path("M355 120 L445 40 L445 200 Z", 2, "#e0e0e0");
    b += Hatch({{355, 120}, {445, 40}, {445, 200}}, 9);
    // The angle follows from the triangle's corners: atan(80 / 90) is about 41.6 degrees either
    // side of the axis. Moving a corner means recomputing it.
    b += AngleArc(355, 120, 40, -41.6, 41.6);
    b += Text(400, 28, "X-X", 13, "middle");
    // Top view: the small square at the corner and the section line X-X.
    b += Path("M135 230 H255 V350 H135 Z", 2, "#e0e0e0") + Path("M135 270 H175 V230", 2);
    b += Line(170, 265, 262, 357, 1.2) + Head(180, 275, 170, 265) + Head(252, 347, 262, 357);
    b += Text(160, 262, "X", 13) + Text(264, 372, "X", 13);
    b += AngleArc(255, 350, 34, 135, 180);
    // Side view: the cut across the lower left corner, A2 against the right-hand edge.
    b += Path("M330 230 H450 V380 H390 L330 320 Z", 2, "#e0e0e0");
    b += Line(390, 380, 390, 400, 0.8) + AngleArc(390, 380, 26, 90, 135);
    return Document(457, 409, b);
}

// Front, section, top and side views of a sloping face.
std::string TypeTwoPicture() {
    std::string b;
    // Front view: the right side slopes up to the upper right; X-X across it.
    b += Path("M110 40 H240 L330 20 V130 H110 Z", 2, "#e0e0e0");
    // The slope rises 20 over a run of 90, and atan(20 / 90) is about 12.5 degrees.
    b += Line(240, 40, 300, 40, 0.8) + AngleArc(240, 40, 32, 0, 12.5);
    b += Line(270, 10, 300, 150, 1.2) + Head(276, 38, 270, 10) + Head(294, 122, 300, 150);
    b += Text(262, 14, "X", 13) + Text(302, 160, "X", 13);
    // Section X-X: a hatched triangle, its angle marked by two arrows.
    b += Path("M270 190 L390 190 L390 120 Z", 2, "#e0e0e0");
    b += Hatch({{270, 190}, {390, 190}, {390, 120}}, 9);
    b += Pointer(246, 176, 268, 188) + Pointer(246, 204, 268, 194);
    b += Text(330, 212, "X-X", 13, "middle");
    // Top view: a square with one sloping line.
    b += Path("M110 220 H240 V340 H110 Z", 2, "#e0e0e0") + Line(110, 300, 240, 240, 1.5);
    // Side view: a right-angled triangle, the angle at its base marked.
    b += Path("M270 340 H390 V230 Z", 2, "#e0e0e0");
    // Here the rise is 110 over a run of 120, which gives about 42.5 degrees.
    b += AngleArc(270, 340, 36, 0, 42.5);
    return Document(403, 361, b);
}

// Solved angles are written with nine decimals, such as 35.264389683. The conversions between
// angle forms pass 15 and 10 instead, so a converted box shows ten.
constexpr int kPrecision = 13, kDigits = 9;

}  // namespace

TCompound::TCompound() : TForm("Compound") {
    SetUpCalculatorWindow(this, "Compound Angles", 535, 445, TFont{"System", -17, clBlack}, 4);

    PageControl1 = new TNotebook(this);
    PageControl1->SetBounds(0, 0, 529, 409);
    PageControl1->SetColor(clSilver);
    TWinControl* one = PageControl1->AddPage("Type 1");
    TWinControl* two = PageControl1->AddPage("Type 2");
    one->SetBounds(0, 0, 529, 409);
    two->SetBounds(0, 0, 529, 409);

    TabControl1 = new TTabSet(this);
    TabControl1->SetBounds(6, 408, 133, 31);
    TabControl1->SetFont(TFont{"MS Sans Serif", -13, clBlack});
    TabControl1->SetBackgroundColor(clSilver);
    TabControl1->SetSelectedColor(clSilver);
    TabControl1->OnClick = [this](TObject* s) { TabControl1Click(s); };

    Image1 = new TImage(one);
    Image1->SetBounds(6, 0, 457, 409);
    Image1->SetSvg(TypeOnePicture());
    Image2 = new TImage(two);
    Image2->SetBounds(36, 12, 403, 361);
    Image2->SetSvg(TypeTwoPicture());

    // Every edit box gets its page's exit handler here, which is what triggers solving; a box made
    // without it would never start a calculation.
    auto box = [this](TWinControl* page, int left, int top, void (TCompound::*exit)(TObject*)) {
        auto* e = new TEdit(page);
        e->SetBounds(left, top, 121, 29);
        e->OnExit = [this, exit](TObject* s) { (this->*exit)(s); };
        return e;
    };
    // Creation order is the order in which Enter visits the boxes: Edit1, Edit4, Edit2, Edit3,
    // then on the other page Edit7, Edit6, Edit5. Reordering these lines changes the keyboard
    // path.
    Edit1 = box(one, 12, 66, &TCompound::Edit1Exit);
    Edit4 = box(one, 12, 318, &TCompound::Edit1Exit);
    Edit2 = box(one, 264, 246, &TCompound::Edit1Exit);
    Edit3 = box(one, 234, 84, &TCompound::Edit1Exit);
    Edit7 = box(two, 12, 66, &TCompound::Edit5Exit);
    Edit6 = box(two, 234, 366, &TCompound::Edit5Exit);
    Edit5 = box(two, 270, 156, &TCompound::Edit5Exit);

    Button2 = NewPlovikButton(one, "&Clear", 428, 10, 89, 33, [this](TObject* s) { Button2Click(s); });
    Button3 = NewPlovikButton(one, "D.D.", 428, 49, 89, 33, [this](TObject* s) { Button3Click(s); });
    Button4 = NewPlovikButton(one, "Print", 428, 88, 89, 33, [this](TObject* s) { Button4Click(s); });
    Button5 = NewPlovikButton(two, "&Clear", 416, 10, 89, 33, [this](TObject* s) { Button5Click(s); });
    Button6 = NewPlovikButton(two, "D.D.", 416, 49, 89, 33, [this](TObject* s) { Button6Click(s); });
    Button1 = NewPlovikButton(two, "Print", 416, 88, 89, 33, [this](TObject* s) { Button1Click(s); });

    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
    // Runs last because it reads the notebook pages and fills the tab set, which must both exist
    // by now.
    FormCreate(this);
}

void TCompound::FormCreate(TObject*) {
    std::vector<std::string> tabs;
    // Tabs are built from the pages in page order, so a tab index is also a page index;
    // TabControl1Click depends on that.
    for (int i = 0; i < PageControl1->PageCount(); ++i) tabs.push_back(PageControl1->Page(i)->Caption());
    TabControl1->SetTabs(tabs);
    TabControl1->SetTabIndex(0);
    PageControl1->SetPageIndex(0);
}

void TCompound::TabControl1Click(TObject*) { PageControl1->SetPageIndex(TabControl1->TabIndex()); }

void TCompound::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }

int TCompound::Boxest1() const { return FilledBoxes({Edit1, Edit2, Edit3, Edit4}); }
int TCompound::Whichonet1() const { return FilledMask({Edit1, Edit2, Edit3, Edit4}); }
int TCompound::Boxest2() const { return FilledBoxes({Edit5, Edit6, Edit7}); }
// The order sets the bit values: Edit6 is 1, Edit7 is 2 and Edit5 is 4, so the order differs from
// Boxest2 on purpose of the cases in Calculatet2. Edit6 with Edit5 gives 5.
int TCompound::Whichonet2() const { return FilledMask({Edit6, Edit7, Edit5}); }

void TCompound::Edit1Exit(TObject*) {
    // A solved page has four filled boxes, so leaving one again does not recalculate. To solve
    // anew the user has to empty boxes until two remain.
    if (Boxest1() == 2) Calculatet1();
}

void TCompound::Edit5Exit(TObject*) {
    if (Boxest2() == 2) Calculatet2();
}

void TCompound::Calculatet1() {
    // Returning before the conversion below keeps a full page's text untouched.
    if (Boxest1() == 4) return;
    // The filled boxes are read again after this step, so an empty box has to stay empty through
    // the conversion or the mask would be wrong. A decimal entry is accepted whichever form the
    // angle button shows.
    for (TEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->SetText(DMSToDeg(e->Text(), 15, 10));
    auto radians = [](const TEdit* e) { return Real48(ParseNumber(e->Text()) * RAD); };
    // Checked stops an infinite or undefined result here, before it can reach a box.
    auto degrees = [](Extended radians) { return Real48(Checked(radians) / RAD); };
    auto cot2 = [](Extended a) { return Cot(a) * Cot(a); };
    Real48 A1, A2, A3, A4;  // degrees once known
    // The boxes count 1, 2, 4 and 8, so Edit1 with Edit3 gives 5. The cases rearrange two
    // relations: cot² A3 = cot² A1 + cot² A2, and tan A4 = cot A2 / cot A1.
    switch (Whichonet1()) {
        case 3: {
            Real48 a1 = radians(Edit1), a2 = radians(Edit2);
            // With 30 and 60 the squares are 3 and 1/3, so A3 = atan(1 / sqrt(3.3333)), about
            // 28.71, and A4 = atan(1/3), about 18.43.
            A3 = degrees(std::atan(Checked(1 / std::sqrt(cot2(a1) + cot2(a2)))));
            A4 = degrees(std::atan(Checked(Cot(a2) / Cot(a1))));
            A1 = degrees(a1);
            A2 = degrees(a2);
            break;
        }
        case 5: {
            Real48 a1 = radians(Edit1), a3 = radians(Edit3);
            // For acute angles A3 must be smaller than A1. With A1 = 30 and A3 = 40 the difference
            // is about 1.42 - 3, whose root is undefined; with equal angles the root is zero and
            // the division faults.
            A2 = degrees(std::atan(Checked(1 / Checked(std::sqrt(cot2(a3) - cot2(a1))))));
            // A2 is already in degrees and rounded to Real48, hence the factor RAD to bring it
            // back to radians.
            A4 = degrees(std::atan(Checked(Cot(A2 * RAD) / Cot(a1))));
            A1 = degrees(a1);
            A3 = degrees(a3);
            break;
        }
        case 6: {
            Real48 a2 = radians(Edit2), a3 = radians(Edit3);
            A1 = degrees(std::atan(Checked(1 / Checked(std::sqrt(cot2(a3) - cot2(a2))))));
            A4 = degrees(std::atan(Checked(Cot(a2) / Cot(A1 * RAD))));
            A2 = degrees(a2);
            A3 = degrees(a3);
            break;
        }
        case 9: {
            Real48 a1 = radians(Edit1), a4 = radians(Edit4);
            // Uses cot A2 = cot A1 · tan A4: for 30 and 18.4349 that is 1.732 · 0.3333 = 0.577, so
            // A2 is 60.
            A2 = degrees(std::atan(Checked(1 / (Cot(a1) * Tan(a4)))));
            A3 = degrees(std::atan(Checked(1 / std::sqrt(cot2(a1) + cot2(A2 * RAD)))));
            A1 = degrees(a1);
            A4 = degrees(a4);
            break;
        }
        case 10: {
            Real48 a2 = radians(Edit2), a4 = radians(Edit4);
            A1 = degrees(std::atan(Checked(1 / Checked(Cot(a2) / Tan(a4)))));
            A3 = degrees(std::atan(Checked(1 / std::sqrt(cot2(A1 * RAD) + cot2(a2)))));
            A2 = degrees(a2);
            A4 = degrees(a4);
            break;
        }
        case 12: {
            Real48 a3 = radians(Edit3), a4 = radians(Edit4);
            // A4 splits cot A3 into two components, its cosine part being cot A1 and its sine part
            // cot A2; squaring and adding them gives the first relation back.
            A1 = degrees(std::atan(Checked(1 / (std::cos(a4) * Cot(a3)))));
            A2 = degrees(std::atan(Checked(1 / (std::sin(a4) * Cot(a3)))));
            A3 = degrees(a3);
            A4 = degrees(a4);
            break;
        }
        default:
            return;
    }
    // The givens are rewritten too, so a typed 45 comes back as 45.000000000.
    Edit1->SetText(FormatFixed(A1, kPrecision, kDigits));
    Edit2->SetText(FormatFixed(A2, kPrecision, kDigits));
    Edit3->SetText(FormatFixed(A3, kPrecision, kDigits));
    Edit4->SetText(FormatFixed(A4, kPrecision, kDigits));
    // The caption names the form in use, so renaming the button would break this test.
    if (Button3->Caption() == "D.M.S.")
        for (TEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->SetText(DegToDMS(e->Text()));
    // Focus moves only after the results are in, so a box that loses it now finds four filled and
    // does not solve again.
    Button2->SetFocus();
}

void TCompound::Calculatet2() {
    if (Boxest2() == 3) return;
    for (TEdit* e : {Edit5, Edit6, Edit7}) e->SetText(DMSToDeg(e->Text(), 15, 10));
    auto radians = [](const TEdit* e) { return Real48(ParseNumber(e->Text()) * RAD); };
    // The front-view angle is carried as its complement C.
    auto complement = [](const TEdit* e) { return Real48((90 - ParseNumber(e->Text())) * RAD); };
    Real48 S, X, C;  // radians while computing
    // The three cases rearrange tan X = cos C · tan S. With 45 in Edit6 and 30 in Edit7, C is 60
    // and X = atan(0.5 · 1), about 26.565.
    switch (Whichonet2()) {
        case 3:
            S = radians(Edit6);
            C = complement(Edit7);
            X = Real48(Checked(std::atan(std::cos(C) * Tan(S))));
            break;
        case 5:
            S = radians(Edit6);
            X = radians(Edit5);
            // The ratio has to lie within the arc cosine's range, so for acute angles X may not
            // exceed S. With S = 45 and X = 26.565 it is 0.5, giving C = 60.
            C = Real48(ArcCos(Checked(Tan(X) / Tan(S))));
            break;
        case 6:
            C = complement(Edit7);
            X = radians(Edit5);
            S = Real48(Checked(std::atan(Checked(Tan(X) / std::cos(C)))));
            break;
        default:
            return;
    }
    // Back into degrees, each held as a 6-byte real again before it is written.
    X = Real48(Checked(X / RAD));
    S = Real48(Checked(S / RAD));
    C = Real48(Checked(C / RAD));
    Edit5->SetText(FormatFixed(X, kPrecision, kDigits));
    Edit6->SetText(FormatFixed(S, kPrecision, kDigits));
    // Undoes the complement, so C = 60 is shown as 30.
    Edit7->SetText(FormatFixed(90 - C, kPrecision, kDigits));
    if (Button6->Caption() == "D.M.S.")
        for (TEdit* e : {Edit5, Edit6, Edit7}) e->SetText(DegToDMS(e->Text()));
    Button5->SetFocus();
}

void TCompound::Button2Click(TObject*) {
    // Emptying comes before the focus change, so a box left by that change finds nothing to solve.
    for (TEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->SetText("");
    Edit1->SetFocus();
}

void TCompound::Button5Click(TObject*) {
    for (TEdit* e : {Edit5, Edit6, Edit7}) e->SetText("");
    Edit7->SetFocus();
}

// The angle buttons act only on an empty page or a full one.
static void ToggleFullOrEmpty(PlovikButton* button, std::initializer_list<TEdit*> boxes, int filled, TEdit* first) {
    // With no text to convert, only the form for coming results changes. A partly filled page
    // falls through both branches and keeps its caption and text.
    if (filled == 0) {
        button->SetCaption(button->Caption() == "D.D." ? "D.M.S." : "D.D.");
        first->SetFocus();
    } else if (filled == int(boxes.size())) {
        // Converts the text as well as the caption, so 45°0'0" becomes 45.0000000000.
        ToggleAngles(button, boxes, 15, 10);
    }
}

void TCompound::Button3Click(TObject*) { ToggleFullOrEmpty(Button3, {Edit1, Edit2, Edit3, Edit4}, Boxest1(), Edit1); }
void TCompound::Button6Click(TObject*) { ToggleFullOrEmpty(Button6, {Edit5, Edit6, Edit7}, Boxest2(), Edit7); }
void TCompound::Button4Click(TObject*) { Print(); }
void TCompound::Button1Click(TObject*) { Print(); }
