/*
 * Solves triangles from the values typed into a two-page window: a right triangle from two givens,
 * any triangle from three. Leaving a box counts the filled ones, and at the right count a bit mask
 * of those boxes selects the formula that derives the rest. All results are then written back, so
 * the page is full and stays unsolved until boxes are emptied, by Clear or by hand. Angles are
 * computed in radians but shown in decimal degrees or as degrees, minutes and seconds, and the
 * button captions hold the current unit and angle form. The oblique page also picks one of four
 * outlines from its angles and moves the boxes to match.
 */
#include "calculators/trig/trig.h"

#include <cmath>
#include <initializer_list>

#include "platform/exceptions.h"
#include "platform/services.h"
#include "shared/conventions.h"
#include "shared/conversions.h"
#include "shared/numbers.h"

TFormTrig* FormTrig = nullptr;

namespace {

// The window's own 80-bit constants (one degree here is pi/180 to the full
// extended precision, not the shorter RAD of the conversions).
constexpr Extended kPi = 3.14159265358979323846264338327950288L;
// Multiplying by this turns degrees into radians; dividing by it turns results back into degrees
// for the boxes.
constexpr Extended kRad = kPi / 180;
constexpr Extended kHalfPi = kPi / 2;
constexpr float k180 = 180;

const char* const kLockHint = "Data Lock - Double Click Off";

// A quotient as the x87 reported it: a zero divisor is an error, never an infinity.
Extended Div(Extended n, Extended d) { return Checked(n / d); }

Extended Num(const TEdit* e) { return ParseNumber(e->Text()); }
// Returns radians and needs plain decimal degrees in the box, which is why both solvers run
// DMSToDeg over the angle boxes before calling it.
Extended Angle(const TEdit* e) { return ParseNumber(e->Text()) * kRad; }

// Two sides and the angle opposite one of them: the sine of the angle
// opposite the other side. Above 1 no triangle exists; the slack lets a
// right triangle (a ratio of exactly 1) through the rounding of the
// arithmetic, a few units of 1e-19 here and about 1e-17 with a shorter
// degree constant, while staying far below what the boxes show.
constexpr Extended kSineSlack = 1e-15L;

// Writes angle only when it returns true, and callers return at once on false, before any result
// reaches the boxes. Sides 1 and 0.5 with 60 degrees opposite the 0.5 give a sine of 1.73 and are
// refused; sides 2 and 1 with 30 degrees opposite the 1 give exactly 1 and pass as 90 degrees.
bool OppositeAngle(Extended sine, Extended& angle) {
    if (sine > 1 + kSineSlack) {
        MessageDlgCaption("Error", "No triangle has these sides and angle", mtError, mbOK, 0);
        return false;
    }
    angle = ArcSin(sine);
    return true;
}

// An empty box counts as not obtuse and is never parsed; exactly 90 is not obtuse either. Text
// that is no number raises the conversion error from here, so Draw can fail on a mistyped angle.
bool Obtuse(const TEdit* e) { return !e->Text().empty() && ParseNumber(DMSToDeg(e->Text(), 10, 6)) > 90; }

// The viewBox has the same 457 by 277 size as Image1, so drawing units are pixels of the picture.
// The boxes on the page are placed by hand around these corners and must move if the corners do.
const char* const kRightTriangleSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 457 277">
<polygon points="98,20 98,250 380,250" fill="none" stroke="#000" stroke-width="5" stroke-linejoin="miter"/>
<polyline points="98,230 118,230 118,250" fill="none" stroke="#000" stroke-width="2"/>
<path d="M 98,58 A 38,38 0 0 0 129,42" fill="none" stroke="#000" stroke-width="2"/>
<path d="M 336,250 A 44,44 0 0 0 343,228" fill="none" stroke="#000" stroke-width="2"/>
</svg>)";

TEdit* Box(TWinControl* page, const std::string& name, int left, int top, int width, int height) {
    auto* e = new TEdit(page);
    e->SetName(name);
    e->SetBounds(left, top, width, height);
    return e;
}

// Radio buttons on one page exclude each other, so at most one value per page can be locked.
TRadioButton* Lock(TWinControl* page, const std::string& name, int left, int top) {
    auto* r = new TRadioButton(page);
    r->SetName(name);
    r->SetBounds(left, top, 17, 17);
    return r;
}

}  // namespace

TFormTrig::TFormTrig() : TForm("FormTrig") {
    SetUpCalculatorWindow(this, "Trig", 549, 431, TFont{"System", -17, clWindowText}, 3);

    Notebook1 = new TNotebook(this);
    Notebook1->SetName("Notebook1");
    Notebook1->SetBounds(0, 0, 550, 377);
    TWinControl* right = Notebook1->AddPage("Right");
    TWinControl* oblique = Notebook1->AddPage("Oblique");

    TabSet1 = new TTabSet(this);
    TabSet1->SetName("TabSet1");
    TabSet1->SetBounds(-4, 376, 109, 25);
    TabSet1->SetFont(TFont{"MS Sans Serif", -11, clWindowText});
    // Tab order must match the order of the AddPage calls, because TabSet1Click uses the tab index
    // directly as the page index.
    TabSet1->SetTabs({"Right", "Oblique"});
    TabSet1->SetTabIndex(0);

    // Page "Right": the picture with its five boxes on it.
    Image1 = new TImage(right);
    Image1->SetBounds(52, 32, 457, 277);
    Image1->SetSvg(kRightTriangleSvg);
    // The right angle is fixed: the box is read-only, is skipped by Tab, and takes no part in the
    // counts, the masks or Clear.
    Edit6 = Box(right, "Edit6", 20, 280, 121, 25);
    Edit6->SetReadOnly(true);
    Edit6->SetTabStop(false);
    Edit6->SetText("90.0000000");
    Edit1 = Box(right, "Edit1", 20, 152, 121, 25);
    Edit2 = Box(right, "Edit2", 208, 266, 121, 25);
    Edit3 = Box(right, "Edit3", 216, 152, 121, 25);
    Edit4 = Box(right, "Edit4", 412, 280, 121, 25);
    Edit5 = Box(right, "Edit5", 20, 24, 121, 25);
    // One handler serves all five boxes, since a solve depends on which boxes are filled and not
    // on which was left.
    for (TEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5}) {
        e->SetAutoSelect(false);
        e->OnExit = [this](TObject* s) { Edit1Exit(s); };
    }
    Edit1->SetHideSelection(false);
    RadioButton1 = Lock(right, "RadioButton1", 20, 180);
    RadioButton2 = Lock(right, "RadioButton2", 208, 292);
    RadioButton3 = Lock(right, "RadioButton3", 216, 180);
    RadioButton4 = Lock(right, "RadioButton4", 412, 306);
    RadioButton5 = Lock(right, "RadioButton5", 20, 52);
    for (TRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5}) {
        r->SetHint(kLockHint);
        r->SetParentShowHint(false);
        r->SetShowHint(true);
    }
    Button1 = NewPlovikButton(
        right, "&Clear", 110, 344, 90, 30, [this](TObject* s) { Button1Click(s); }, false, "Button1");
    Button2 = NewPlovikButton(
        right, "Inch", 230, 344, 90, 30, [this](TObject* s) { Button2Click(s); }, false, "Button2");
    // The caption is also the state: Calculate compares it with "D.M.S." to choose how angles are
    // written, so changing the wording changes behaviour.
    Button3 = NewPlovikButton(
        right, "D.D.", 350, 344, 90, 30, [this](TObject* s) { Button3Click(s); }, false, "Button3");

    // Page "Oblique": the outline behind six boxes that Draw places.
    PaintBox1 = new TPaintBox(oblique);
    PaintBox1->SetBounds(0, 0, 550, 321);
    // These starting places equal the first layout as Draw computes it, for example a left of 108
    // for Edit7 from (60 + 275) / 2 - 60 = 107.5.
    Edit7 = Box(oblique, "Edit7", 108, 148, 120, 24);
    Edit8 = Box(oblique, "Edit8", 322, 148, 120, 24);
    Edit9 = Box(oblique, "Edit9", 215, 288, 120, 24);
    // Created before Edit10 on purpose of order: Enter walks the boxes as they were created, so it
    // goes 7, 8, 9, 11, 10, 12 and back to 7.
    Edit11 = Box(oblique, "Edit11", 5, 302, 120, 24);
    Edit10 = Box(oblique, "Edit10", 215, 20, 120, 24);
    Edit12 = Box(oblique, "Edit12", 425, 302, 120, 24);
    // Side boxes only try to solve; angle boxes also redraw, because the outline is chosen from
    // the angles alone.
    for (TEdit* e : {Edit7, Edit8, Edit9}) e->OnExit = [this](TObject* s) { Edit7Exit(s); };
    for (TEdit* e : {Edit10, Edit11, Edit12}) e->OnExit = [this](TObject* s) { Edit10Exit(s); };
    RadioButton7 = Lock(oblique, "RadioButton7", 108, 176);
    RadioButton8 = Lock(oblique, "RadioButton8", 322, 176);
    RadioButton9 = Lock(oblique, "RadioButton9", 215, 316);
    RadioButton10 = Lock(oblique, "RadioButton10", 215, 48);
    RadioButton11 = Lock(oblique, "RadioButton11", 5, 330);
    RadioButton12 = Lock(oblique, "RadioButton12", 425, 330);
    Button4 = NewPlovikButton(
        oblique, "&Clear", 110, 344, 90, 30, [this](TObject* s) { Button4Click(s); }, false, "Button4");
    Button5 = NewPlovikButton(
        oblique, "Inch", 230, 344, 90, 30, [this](TObject* s) { Button5Click(s); }, false, "Button5");
    Button6 = NewPlovikButton(
        oblique, "D.D.", 350, 344, 90, 30, [this](TObject* s) { Button6Click(s); }, false, "Button6");

    // A click can check a radio button but not uncheck it, so the double click is the way to
    // release a lock.
    for (TRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton7,
                            RadioButton8, RadioButton9, RadioButton10, RadioButton11, RadioButton12})
        r->OnDblClick = [this](TObject* s) { RadioButtonClick(s); };

    TabSet1->OnClick = [this](TObject* s) { TabSet1Click(s); };
    Notebook1->OnPageChanged = [this](TObject* s) { Notebook1PageChanged(s); };
    // Activation shares the page-change handler, so reopening the window redraws the oblique
    // outline and puts the focus on Clear when the page shown is full.
    OnActivate = [this](TObject* s) { Notebook1PageChanged(s); };
    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
}

// ---------------------------------------------------------------- page "Right" and the frame

std::int16_t TFormTrig::Boxes() const { return std::int16_t(FilledBoxes({Edit1, Edit2, Edit3, Edit4, Edit5})); }

// The boxes count as bits 1, 2, 4, 8 and 16 in this order, so a and c filled give 1 + 4 = 5. The
// case labels in Calculate depend on the order of this list.
std::int16_t TFormTrig::Whichone() const { return std::int16_t(FilledMask({Edit1, Edit2, Edit3, Edit4, Edit5})); }

void TFormTrig::Edit1Exit(TObject*) {
    // Exactly two, so a third typed value solves nothing, and neither does editing a box after a
    // solve has filled all five.
    if (Boxes() == 2) Calculate();
}

void TFormTrig::Calculate() {
    if (Boxes() == 5) return;
    // Angle cannot read degrees, minutes and seconds, so both angle boxes are brought to decimal
    // degrees first. An empty box stays empty, which keeps the mask below correct.
    Edit4->SetText(DMSToDeg(Edit4->Text(), 15, 10));
    Edit5->SetText(DMSToDeg(Edit5->Text(), 15, 10));
    Extended a = 0, b = 0, c = 0, A = 0, B = 0;
    // Each case fills in all five values from its two givens. Two angles make 8 + 16 = 24, which
    // has no case.
    switch (Whichone()) {
        case 3:
            a = Num(Edit1);
            b = Num(Edit2);
            c = Hypotenuse(a, b);
            // Both angles come from their own quotient, so a zero leg raises the division error
            // instead of giving a flat triangle. Legs 3 and 4 give atan(0.75) = 36.87 and
            // atan(1.333) = 53.13 degrees.
            A = std::atan(Div(a, b));
            B = std::atan(Div(b, a));
            break;
        case 5:
            a = Num(Edit1);
            c = Num(Edit3);
            // A hypotenuse shorter than the leg (6 against 5) fails here as an invalid operation.
            // Equal lengths give b = 0, and the next line then fails on the division.
            b = Leg(c, a);
            A = std::atan(Div(a, b));
            B = std::atan(Div(b, a));
            break;
        case 6:
            b = Num(Edit2);
            c = Num(Edit3);
            a = Leg(c, b);
            A = std::atan(Div(a, b));
            B = std::atan(Div(b, a));
            break;
        case 9:
            a = Num(Edit1);
            A = Angle(Edit4);
            b = Div(a, Tan(A));
            c = Hypotenuse(a, b);
            // The angles beside the right angle add up to 90 degrees, so the second needs no
            // further trigonometry.
            B = kHalfPi - A;
            break;
        case 10:
            b = Num(Edit2);
            A = Angle(Edit4);
            a = Checked(b * Tan(A));
            c = Hypotenuse(a, b);
            B = kHalfPi - A;
            break;
        case 12:
            c = Num(Edit3);
            A = Angle(Edit4);
            // With c = 10 and A = 30 degrees, a is 5 and b follows as the root of 100 - 25,
            // 8.6602540.
            a = Checked(c * std::sin(A));
            b = Leg(c, a);
            B = kHalfPi - A;
            break;
        case 17:
            a = Num(Edit1);
            B = Angle(Edit5);
            b = Checked(a * Tan(B));
            c = Hypotenuse(a, b);
            A = kHalfPi - B;
            break;
        case 18:
            b = Num(Edit2);
            B = Angle(Edit5);
            a = Div(b, Tan(B));
            c = Hypotenuse(a, b);
            A = kHalfPi - B;
            break;
        case 20:
            c = Num(Edit3);
            B = Angle(Edit5);
            b = Checked(c * std::sin(B));
            a = Leg(c, b);
            A = kHalfPi - B;
            break;
        default:
            return;  // two angles fix no size
    }
    // The results are written after all the arithmetic, so a fault raised above leaves the typed
    // sides as they were. The givens are rewritten too, so a typed 3 becomes 3.0000000.
    Edit1->SetText(FormatFixed(a, 15, 7));
    Edit2->SetText(FormatFixed(b, 15, 7));
    Edit3->SetText(FormatFixed(c, 15, 7));
    Edit4->SetText(FormatFixed(A / kRad, 13, 10));
    Edit5->SetText(FormatFixed(B / kRad, 13, 10));
    // DegToDMS works on the decimal text just written, so it has to come after the two lines that
    // format the angles.
    if (Button3->Caption() == "D.M.S.") {
        Edit4->SetText(DegToDMS(Edit4->Text()));
        Edit5->SetText(DegToDMS(Edit5->Text()));
    }
    Button1->SetFocus();
}

void TFormTrig::Button1Click(TObject*) {
    const std::pair<TEdit*, TRadioButton*> boxes[] = {
        {Edit1, RadioButton1}, {Edit2, RadioButton2}, {Edit3, RadioButton3}, {Edit4, RadioButton4}, {Edit5, RadioButton5}};
    // The locked value survives as a given for the next triangle, so one more entry is then enough
    // to solve.
    for (auto [e, lock] : boxes)
        if (!lock->Checked()) e->SetText("");
    Edit1->SetFocus();
}

void TFormTrig::Button2Click(TObject*) {
    ToggleUnits(Button2, {Edit1, Edit2, Edit3}, 15, 7);
    // With nothing filled the user is about to start typing, so the focus goes to the first box;
    // otherwise it stays on the button.
    if (Boxes() == 0) Edit1->SetFocus();
}

void TFormTrig::Button3Click(TObject*) {
    ToggleAngles(Button3, {Edit4, Edit5}, 15, 10);
    if (Boxes() == 0) Edit1->SetFocus();
}

void TFormTrig::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }

void TFormTrig::RadioButtonClick(TObject* Sender) {
    for (TRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton7,
                            RadioButton8, RadioButton9, RadioButton10, RadioButton11, RadioButton12})
        if (Sender == r) r->SetChecked(false);
}

// Changing the page index fires OnPageChanged, and through it the redraw and the focus handling.
void TFormTrig::TabSet1Click(TObject*) { Notebook1->SetPageIndex(TabSet1->TabIndex()); }

void TFormTrig::Notebook1PageChanged(TObject*) {
    // The outline is drawn when the oblique page comes up, even before anything has been typed
    // there.
    if (Notebook1->PageIndex() == 1) {
        Draw(0);
        if (Boxes1() == 6) Button4->SetFocus();
    }
    if (Notebook1->PageIndex() == 0 && Boxes() == 5) Button1->SetFocus();
}

// ---------------------------------------------------------------- page "Oblique"

std::int16_t TFormTrig::Boxes1() const {
    return std::int16_t(FilledBoxes({Edit7, Edit8, Edit9, Edit10, Edit11, Edit12}));
}

// Bits 1, 2 and 4 are the sides Edit7 to Edit9, and 8, 16 and 32 the angles Edit10 to Edit12.
// Calculate1 tests these bits one by one and also switches on their sum.
std::int16_t TFormTrig::Whichone1() const {
    return std::int16_t(FilledMask({Edit7, Edit8, Edit9, Edit10, Edit11, Edit12}));
}

void TFormTrig::Edit7Exit(TObject*) {
    if (Boxes1() == 3) Calculate1();
}

void TFormTrig::Edit10Exit(TObject*) {
    Draw(0);
    // The sum is tested before the boxes are counted, so two angles such as 100 and 90 are
    // reported at once, and again whenever an angle box is left while the excess stands.
    if (AnglesOK() && Boxes1() == 3) Calculate1();
}

bool TFormTrig::AnglesOK() {
    bool ok = true;
    // Rounding the running sum to a six-byte real absorbs tiny excesses: near 180 its step is
    // about 2.3e-10, so 60 + 60 + 60.00000000005 still counts as 180.
    Real48 sum(0);
    for (const TEdit* e : {Edit10, Edit11, Edit12})
        if (!e->Text().empty()) sum = Real48(sum + ParseNumber(DMSToDeg(e->Text(), 10, 6)));
    if (sum > 180) {
        ok = false;
        MessageDlgCaption("Error", "Sum of Angles greater than 180", mtError, mbOK, 0);
        // The focus moves after the dialog closes, so Clear is ready to use.
        Button4->SetFocus();
    }
    return ok;
}

void TFormTrig::Calculate1() {
    if (Boxes1() == 6) return;
    for (TEdit* e : {Edit10, Edit11, Edit12}) e->SetText(DMSToDeg(e->Text(), 20, 17));
    // Repeated here because Edit7Exit arrives without having checked the angles.
    if (!AnglesOK()) return;

    const int mask = Whichone1();
    if (mask == 56) return;  // three angles fix no size
    // The givens, read in box order; sides as typed, angles in radians.
    Extended e7 = 0, e8 = 0, e9 = 0, e10 = 0, e11 = 0, e12 = 0;
    // Boxes that were not given keep the value 0, so a case may read just the givens named by its
    // mask until it has computed the others.
    if (mask & 1) e7 = Num(Edit7);
    if (mask & 2) e8 = Num(Edit8);
    if (mask & 4) e9 = Num(Edit9);
    if (mask & 8) e10 = Angle(Edit10);
    if (mask & 16) e11 = Angle(Edit11);
    if (mask & 32) e12 = Angle(Edit12);
    // Some cases find an angle directly in degrees; the rest leave it in radians.
    bool deg10 = false, deg11 = false, deg12 = false;
    using std::sin, std::cos, std::atan, std::fabs;
    // The angle between two given sides: the arc tangent alone gives only the
    // acute value, so a negative run (the far side past the corner) makes it obtuse.
    auto included = [](Extended rise, Extended run) {
        // Sides 3 and 1 with 30 degrees between them give a rise of 1.5 and a run of 1 - 2.598 =
        // -1.598. The arc tangent is 43.19 degrees, and the negative run turns it into 136.81.
        Extended t = atan(fabs(Div(rise, run)));
        return run < 0 ? kPi - t : t;
    };

    // Opposite pairs, on which all the sine rules below rest: side e7 and angle e12, side e8 and
    // angle e11, side e9 and angle e10. The nineteen cases and the mask 56 cover all twenty ways
    // to fill three of six boxes.
    switch (mask) {
        case 7:  // three sides
            // An arc sine can never be obtuse, so the branches leave the angle opposite the
            // longest side for last, as the remainder to 180. The cosine rule gives the angle
            // opposite the shorter of e7 and e8. For 3, 4, 5: e12 = acos(32 / 40) = 36.87, e11 =
            // asin(0.8) = 53.13, and e10 is the remaining 90.
            if (e8 > e7) {
                e12 = ArcCos(Div(e8 * e8 + e9 * e9 - e7 * e7, 2 * e8 * e9));
                if (e9 > e8) {
                    e11 = ArcSin(Div(e8 * sin(e12), e7));
                    // The remainder is taken in degrees, and the flag stops the output step from
                    // dividing it by kRad a second time.
                    e10 = k180 - e12 / kRad - e11 / kRad;
                    deg10 = true;
                } else {
                    e10 = ArcSin(Div(e9 * sin(e12), e7));
                    e11 = k180 - e12 / kRad - e10 / kRad;
                    deg11 = true;
                }
            } else {
                e11 = ArcCos(Div(e7 * e7 + e9 * e9 - e8 * e8, 2 * e7 * e9));
                if (e9 > e7) {
                    e12 = ArcSin(Div(e7 * sin(e11), e8));
                    e10 = k180 - e12 / kRad - e11 / kRad;
                    deg10 = true;
                } else {
                    e10 = ArcSin(Div(e9 * sin(e11), e8));
                    e12 = k180 - e11 / kRad - e10 / kRad;
                    deg12 = true;
                }
            }
            break;

        // Two sides and the angle between them.
        case 11:
            // The height dropped from P1 onto side e8 is e7 * sin(e10), and its foot lies e7 *
            // cos(e10) from P2. What is left of e8 is the run towards P3, negative when the foot
            // falls beyond P3.
            e12 = included(e7 * sin(e10), e8 - e7 * cos(e10));
            e9 = Div(e7 * sin(e10), sin(e12));
            e11 = k180 - e12 / kRad - e10 / kRad;
            deg11 = true;
            break;
        case 21:
            // The same construction with the height dropped from P2 onto side e9, measured from
            // P1.
            e12 = included(e7 * sin(e11), e9 - e7 * cos(e11));
            e8 = Div(e7 * sin(e11), sin(e12));
            e10 = k180 - e12 / kRad - e11 / kRad;
            deg10 = true;
            break;
        case 38:
            // Again the height from P2 onto e9, now measured from P3, so it yields the angle at
            // P1.
            e11 = included(e8 * sin(e12), e9 - e8 * cos(e12));
            e7 = Div(e8 * sin(e12), sin(e11));
            e10 = k180 - e12 / kRad - e11 / kRad;
            deg10 = true;
            break;

        // Two sides and an angle opposite one of them: the acute solution.
        case 13:
            // Sides 2 and 1.5 with 40 degrees opposite the 1.5 give a sine of 0.857 and so 58.99
            // degrees. The obtuse 121.01 would fit as well, but the arc sine returns the acute
            // value and the rest follows from it.
            if (!OppositeAngle(Div(e7 * sin(e10), e9), e12)) return;
            e11 = kPi - e12 - e10;
            e8 = Div(e9 * sin(e11), sin(e10));
            break;
        case 14:
            if (!OppositeAngle(Div(e8 * sin(e10), e9), e11)) return;
            e12 = kPi - e11 - e10;
            e7 = Div(e9 * sin(e12), sin(e10));
            break;
        case 19:
            if (!OppositeAngle(Div(e7 * sin(e11), e8), e12)) return;
            e10 = kPi - e12 - e11;
            e9 = Div(e8 * sin(e10), sin(e11));
            break;
        case 22:
            if (!OppositeAngle(Div(e9 * sin(e11), e8), e10)) return;
            e12 = kPi - e11 - e10;
            e7 = Div(e9 * sin(e12), sin(e10));
            break;
        case 35:
            if (!OppositeAngle(Div(e8 * sin(e12), e7), e11)) return;
            e10 = kPi - e12 - e11;
            e9 = Div(e8 * sin(e10), sin(e11));
            break;
        case 37:
            if (!OppositeAngle(Div(e9 * sin(e12), e7), e10)) return;
            e11 = kPi - e12 - e10;
            e8 = Div(e9 * sin(e11), sin(e10));
            break;

        // One side and two angles.
        case 25:
            // The third angle comes first, because the known side lies opposite it and the sine
            // rule needs that pair.
            e12 = kPi - e11 - e10;
            e9 = Div(e7 * sin(e10), sin(e12));
            e8 = Div(e7 * sin(e11), sin(e12));
            break;
        case 26:
            e12 = kPi - e11 - e10;
            e9 = Div(e8 * sin(e10), sin(e11));
            e7 = Div(e8 * sin(e12), sin(e11));
            break;
        case 28:
            e12 = kPi - e11 - e10;
            e7 = Div(e9 * sin(e12), sin(e10));
            e8 = Div(e9 * sin(e11), sin(e10));
            break;
        case 41:
            e11 = kPi - e12 - e10;
            e9 = Div(e7 * sin(e10), sin(e12));
            // Uses the e9 from the line before, so these two lines cannot be swapped.
            e8 = Div(e9 * sin(e11), sin(e10));
            break;
        case 42:
            e11 = kPi - e12 - e10;
            e9 = Div(e8 * sin(e10), sin(e11));
            e7 = Div(e8 * sin(e12), sin(e11));
            break;
        case 44:
            e11 = kPi - e12 - e10;
            e7 = Div(e9 * sin(e12), sin(e10));
            e8 = Div(e9 * sin(e11), sin(e10));
            break;
        case 49:
            e10 = kPi - e12 - e11;
            e9 = Div(e7 * sin(e10), sin(e12));
            // Builds on the e9 just computed, as in case 41.
            e8 = Div(e9 * sin(e11), sin(e10));
            break;
        case 50:
            e10 = kPi - e12 - e11;
            e9 = Div(e8 * sin(e10), sin(e11));
            e7 = Div(e8 * sin(e12), sin(e11));
            break;
        case 52:
            e10 = kPi - e12 - e11;
            e7 = Div(e9 * sin(e12), sin(e10));
            e8 = Div(e9 * sin(e11), sin(e10));
            break;
        default:
            return;
    }

    // Nothing computed is shown before this point, so a refused triangle or a fault in the switch
    // leaves the sides as typed.
    Edit7->SetText(FormatFixed(Checked(e7), 15, 7));
    Edit8->SetText(FormatFixed(Checked(e8), 15, 7));
    Edit9->SetText(FormatFixed(Checked(e9), 15, 7));
    // A flagged angle is already in degrees; the others are converted here. At most one flag is
    // set per case.
    Edit10->SetText(FormatFixed(Checked(deg10 ? e10 : e10 / kRad), 13, 10));
    Edit11->SetText(FormatFixed(Checked(deg11 ? e11 : e11 / kRad), 13, 10));
    Edit12->SetText(FormatFixed(Checked(deg12 ? e12 : e12 / kRad), 13, 10));
    // Redraws from the new angles, since the solve may have found an obtuse one that no box held
    // before.
    Draw(0);
    if (Button6->Caption() == "D.M.S.")
        for (TEdit* e : {Edit10, Edit11, Edit12}) e->SetText(DegToDMS(e->Text()));
    Button4->SetFocus();
}

void TFormTrig::Button4Click(TObject*) {
    const std::pair<TEdit*, TRadioButton*> boxes[] = {{Edit7, RadioButton7},   {Edit8, RadioButton8},
                                                      {Edit9, RadioButton9},   {Edit10, RadioButton10},
                                                      {Edit11, RadioButton11}, {Edit12, RadioButton12}};
    for (auto [e, lock] : boxes)
        if (!lock->Checked()) e->SetText("");
    // Asks for the first layout outright, so the boxes return to their starting places even if a
    // locked angle over 90 degrees is kept.
    Draw(1);
    Edit7->SetFocus();
}

void TFormTrig::Button5Click(TObject*) {
    ToggleUnits(Button5, {Edit7, Edit8, Edit9}, 15, 7);
    if (Boxes1() == 0) Edit7->SetFocus();
}

void TFormTrig::Button6Click(TObject*) {
    // Changes the form of the angles but not their values, so the outline stays as it is.
    ToggleAngles(Button6, {Edit10, Edit11, Edit12}, 15, 10);
    if (Boxes1() == 0) Edit7->SetFocus();
}

// ---------------------------------------------------------------- the outline

void TFormTrig::Draw(std::uint8_t Layout) {
    if (Layout == 0) {
        // The first test that holds wins, in the order P2, P1, P3. A real triangle has at most one
        // obtuse angle, but half-typed input such as 100 at P2 and 95 at P3 can hold two, and then
        // gets layout 3.
        if (Obtuse(Edit10))
            Layout = 3;
        else if (Obtuse(Edit11))
            Layout = 2;
        else if (Obtuse(Edit12))
            Layout = 4;
        else
            Layout = 1;
    }
    // Protects the table lookup below, where layouts 1 to 4 become rows 0 to 3.
    if (Layout < 1 || Layout > 4) return;
    const std::int16_t* p = TriangleLayouts[Layout - 1];
    const int x1 = p[0], y1 = p[1], x2 = p[2], y2 = p[3], x3 = p[4], y3 = p[5];

    // Side boxes centred on their sides, halves to even.
    auto side = [](TEdit* e, int xi, int yi, int xj, int yj) {
        // 12 and 60 are half the height and width of a box. Halves go to the even number: 107.5
        // becomes 108 for Edit7 in the first layout, and 322.5 becomes 322 for Edit8.
        e->SetTop(Round((yi + yj) / Extended(2) - 12));
        e->SetLeft(Round((xi + xj) / Extended(2) - 60));
    };
    side(Edit7, x1, y1, x2, y2);
    side(Edit8, x2, y2, x3, y3);
    side(Edit9, x3, y3, x1, y1);
    // Angle boxes sit at their corners with fixed offsets; the box at P2 is centred across the
    // corner and hangs down from it.
    Edit10->SetTop(y2);
    Edit10->SetLeft(x2 - 60);
    Edit11->SetTop(y1 + 2);
    Edit11->SetLeft(x1 - 55);
    Edit12->SetTop(y3 + 2);
    Edit12->SetLeft(x3 - 65);
    const std::pair<TEdit*, TRadioButton*> locks[] = {{Edit7, RadioButton7},   {Edit8, RadioButton8},
                                                      {Edit9, RadioButton9},   {Edit10, RadioButton10},
                                                      {Edit11, RadioButton11}, {Edit12, RadioButton12}};
    for (auto [e, lock] : locks) {
        // Runs after all the boxes have moved, because the locks take their places from them. A
        // box is 24 high, so 28 leaves a gap of 4 below it.
        lock->SetTop(e->Top() + 28);
        lock->SetLeft(e->Left());
    }

    // The paint box keeps what is drawn on it, so the outline survives the
    // page's own repaints; clearing it removes the previous one.
    PaintBox1->Refresh();
    TCanvas* c = PaintBox1->Canvas();
    c->Pen.Style = psSolid;
    c->Pen.Color = clBlack;
    c->Pen.Width = 4;
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
    c->LineTo(x3, y3);
    // Returns to the starting corner; this base from P3 to P1 is horizontal in all four layouts.
    c->LineTo(x1, y1);
}
