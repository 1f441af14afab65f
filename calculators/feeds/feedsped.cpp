/*
 * Calculates spindle speed and feed for machining from two linked groups of boxes. Diameter,
 * surface speed and RPM are solved by Calculate, while teeth, feed per tooth and feed rate are
 * solved by Calculate1, which needs the RPM. Leaving a box or choosing from a list triggers the
 * solving, and an empty box marks the unknown, so handlers clear a box to have it worked out
 * again. Tap mode replaces feed per tooth with the thread pitch and drops the teeth, so a full
 * window has five boxes instead of six. The units button's caption records inch or metric, and the
 * box texts themselves hold the values between events.
 */
#include "calculators/feeds/feedsped.h"

#include "platform/exceptions.h"
#include "shared/conventions.h"
#include "shared/conversions.h"
#include "shared/numbers.h"

Tfeedsped* feedsped = nullptr;

namespace {

// Every working value is kept in the 6-byte real; a fault is reported before it is stored.
Real48 Store(Extended v) { return Real48(Checked(v)); }

// Parses the text in extended precision and then rounds it to the 6-byte real, so typed values
// have the same precision as computed ones.
Real48 Read(const TEdit* box) { return Real48(ParseNumber(box->Text())); }

// Surface speed of the work material, feet per minute.
const Extended kWorkSpeed[7] = {300, 200, 100, 90, 60, 50, 40};
// Speed factor of the cutter material.
const Extended kCutterFactor[6] = {1.0L, 1.5L, 2.0L, 2.5L, 4.0L, 6.0L};

// Feet per minute to metres per minute.
constexpr Extended kFeetPerMetre = 3.2808398L;

// The values are the item positions in ComboBox6, whose index is compared with them directly; the
// list and this enum must keep the same order.
enum CutterType { EndMill, SideMill, FaceMill, Drill, Tap, Ream, Bore, Turn };

TLabel* MakeLabel(TWinControl* parent, const std::string& caption, int left, int top) {
    auto* l = new TLabel(parent);
    l->SetCaption(caption);
    l->SetLeft(left);
    l->SetTop(top);
    return l;
}

TEdit* MakeEdit(TWinControl* parent, const std::string& name, int left, int top, int width) {
    auto* e = new TEdit(parent);
    e->SetName(name);
    e->SetBounds(left, top, width, 26);
    return e;
}

TComboBox* MakeList(TWinControl* parent, const std::string& name, int top, const std::vector<std::string>& items) {
    auto* c = new TComboBox(parent, TComboBox::csDropDown);
    c->SetName(name);
    c->SetBounds(8, top, 194, 26);
    c->SetItemHeight(16);
    c->SetItems(items);
    // Index -1 means nothing chosen. Feedcalc and ComboBox4Change test for it before they use an
    // index.
    c->SetItemIndex(-1);
    return c;
}

TPanel* MakePanel(TWinControl* parent, int left, int top, int width, int height) {
    auto* p = new TPanel(parent);
    p->SetBounds(left, top, width, height);
    p->SetBevelOuter(bvRaised);
    p->SetColor(clSilver);
    p->SetCaption("");
    return p;
}

}  // namespace

// Builds the controls panel by panel and attaches the exit and change handlers last, because those
// handlers use boxes from several panels.
Tfeedsped::Tfeedsped() : TForm("feedsped") {
    SetUpCalculatorWindow(this, "Feeds & Speeds", 445, 382, TFont{"System", -15}, 11);
    Button4 = NewPlovikButton(
        this, "Inch", 337, 240, 100, 33, [this](TObject* s) { Button4Click(s); }, false, "Button4");

    Panel1 = MakePanel(this, 8, 8, 212, 116);
    Label6 = MakeLabel(Panel1, "Dia =", 10, 14);
    DiaEdit = MakeEdit(Panel1, "DiaEdit", 76, 10, 100);
    Label8 = MakeLabel(Panel1, "in.", 180, 14);
    Label2 = MakeLabel(Panel1, "SFPM =", 10, 48);
    SfpmEdit = MakeEdit(Panel1, "SfpmEdit", 76, 44, 100);
    Label1 = MakeLabel(Panel1, "RPM =", 10, 82);
    RpmEdit = MakeEdit(Panel1, "RpmEdit", 76, 78, 100);
    DiaEdit->SetTabOrder(0);
    SfpmEdit->SetTabOrder(1);
    RpmEdit->SetTabOrder(2);

    Panel2 = MakePanel(this, 226, 8, 211, 116);
    Label5 = MakeLabel(Panel2, "No.T =", 10, 14);
    TeethEdit = MakeEdit(Panel2, "TeethEdit", 84, 10, 90);
    Label3 = MakeLabel(Panel2, "FPT =", 10, 48);
    FptEdit = MakeEdit(Panel2, "FptEdit", 84, 44, 90);
    Label7 = MakeLabel(Panel2, "in.", 178, 48);
    Label4 = MakeLabel(Panel2, "in.PM =", 10, 82);
    IpmEdit = MakeEdit(Panel2, "IpmEdit", 84, 78, 90);
    TeethEdit->SetTabOrder(0);
    FptEdit->SetTabOrder(1);
    IpmEdit->SetTabOrder(2);

    Panel3 = MakePanel(this, 226, 132, 211, 96);
    CheckBox1 = new TCheckBox(Panel3);
    CheckBox1->SetName("CheckBox1");
    CheckBox1->SetCaption("Tap");
    CheckBox1->SetBounds(12, 12, 56, 20);
    CheckBox1->SetTabStop(false);
    Label9 = MakeLabel(Panel3, "Threads / inch", 76, 14);
    Button1 = NewPlovikButton(
        Panel3, "Even Speed && Feed", 12, 50, 187, 33, [this](TObject* s) { Button1Click(s); }, false, "Button1");

    Panel4 = MakePanel(this, 8, 132, 212, 242);
    Label13 = MakeLabel(Panel4, "Work Material", 8, 8);
    // The position of an item selects its speed in kWorkSpeed, so a new material needs an entry at
    // the same place in both.
    ComboBox4 = MakeList(Panel4, "ComboBox4", 28,
                         {"Aluminium", "Brass", "Copper", "Mild Steel", "P.H. 4140", "Tool Steel", "Stainless Steel"});
    Label15 = MakeLabel(Panel4, "Cutter Material", 8, 64);
    // Indexes kCutterFactor in the same way, so the order here must match that table.
    ComboBox5 = MakeList(Panel4, "ComboBox5", 84, {"HSS", "Coated HSS", "Carbide", "Coated Carbide", "Ceramic", "Diamond"});
    Label14 = MakeLabel(Panel4, "Cutter Type", 8, 120);
    ComboBox6 = MakeList(Panel4, "ComboBox6", 140,
                         {"End Mill", "Side Mill", "Face Mill", "Drill", "Tap", "Ream", "Bore", "Turn"});
    ComboBox4->SetTabOrder(0);
    ComboBox5->SetTabOrder(1);
    ComboBox6->SetTabOrder(2);
    Button3 = NewPlovikButton(
        Panel4, "Reset", 61, 192, 90, 33, [this](TObject* s) { Button3Click(s); }, false, "Button3");

    Button2 = NewPlovikButton(
        this, "&Clear", 226, 240, 100, 33, [this](TObject* s) { Button2Click(s); }, false, "Button2");

    Panel1->SetTabOrder(0);
    Panel2->SetTabOrder(1);
    Panel4->SetTabOrder(2);
    Panel3->SetTabOrder(3);

    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    DiaEdit->OnExit = [this](TObject* s) { DiaEditExit(s); };
    SfpmEdit->OnExit = [this](TObject* s) { SfpmEditExit(s); };
    // RPM shares the handler of the surface speed, and the three feed boxes share one too; the
    // handlers compare Sender to tell which box was left.
    RpmEdit->OnExit = [this](TObject* s) { SfpmEditExit(s); };
    TeethEdit->OnExit = [this](TObject* s) { TeethEditExit(s); };
    FptEdit->OnExit = [this](TObject* s) { TeethEditExit(s); };
    IpmEdit->OnExit = [this](TObject* s) { TeethEditExit(s); };
    for (TComboBox* c : {ComboBox4, ComboBox5, ComboBox6}) c->OnChange = [this](TObject* s) { ComboBox4Change(s); };
    CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
}

void Tfeedsped::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }

// The caption may have been set while the window was closed, so the labels are brought in line
// with it here. A caption other than Inch or mm leaves them as they are.
void Tfeedsped::FormActivate(TObject*) {
    if (Button4->Caption() == "Inch") LabelChange("inch");
    if (Button4->Caption() == "mm") LabelChange("metric");
    DiaEdit->SetFocus();
}

std::int16_t Tfeedsped::Boxes() { return std::int16_t(FilledBoxes({RpmEdit, SfpmEdit, DiaEdit})); }

// Diameter counts 1, RPM 2 and surface speed 4, by position in the list. Calculate switches on the
// sum, so 5 means diameter and surface speed are given; reordering the list would select the wrong
// formula.
std::int16_t Tfeedsped::Whichone() { return std::int16_t(FilledMask({DiaEdit, RpmEdit, SfpmEdit})); }

std::int16_t Tfeedsped::Boxes1() { return std::int16_t(FilledBoxes({FptEdit, IpmEdit, TeethEdit})); }

// Feed per tooth (or pitch) counts 1, feed rate 2 and teeth 4. Calculate1 depends on this order.
std::int16_t Tfeedsped::Whichone1() { return std::int16_t(FilledMask({FptEdit, IpmEdit, TeethEdit})); }

// Solves the missing one of diameter, RPM and surface speed from S = D * N / K. With 0.5 in and
// 100 ft/min, N = 3.8197 * 100 / 0.5, about 763.94. With one or three boxes filled it does
// nothing, so callers can run it at any time, and a finished set stays until one box is cleared.
void Tfeedsped::Calculate() {
    if (Boxes() != 2) return;
    // 12/pi and 1000/pi to ten digits, kept as 6-byte reals.
    const Real48 K(Metric() ? 318.3098862L : 3.819718634L);
    Real48 D, N, S;
    switch (Whichone()) {
        case 3:
            D = Read(DiaEdit);
            N = Read(RpmEdit);
            S = Store(D * (N / K));
            break;
        case 5:
            D = Read(DiaEdit);
            S = Read(SfpmEdit);
            // A zero diameter has no matching speed; returning here leaves the boxes untouched and
            // shows no message.
            if (D == 0) return;
            N = Store(K * (S / D));
            break;
        case 6:
            N = Read(RpmEdit);
            S = Read(SfpmEdit);
            D = Store((K * S) / N);
            break;
        default:
            return;
    }
    RpmEdit->SetText(FormatFixed(N, 8, 4));
    SfpmEdit->SetText(FormatFixed(S, 8, 6));
    DiaEdit->SetText(FormatFixed(D, 8, 6));
    // Moves on to the next missing input. Tap mode asks for the pitch, since the teeth box is
    // disabled there, and with nothing missing the focus goes to the button that comes next.
    if (TapMode()) {
        if (FptEdit->Text().empty())
            FptEdit->SetFocus();
        else
            Button1->SetFocus();
    } else {
        if (TeethEdit->Text().empty())
            TeethEdit->SetFocus();
        else
            Button2->SetFocus();
    }
}

// Proposes a feed per tooth for the chosen cutter type, replacing what the box holds. Most feeds
// scale with the diameter, so one factor serves both units: a 0.5 in drill gets 0.5 * 0.015 =
// 0.0075. The fixed feeds need a separate value for each unit. Drilling, boring and turning also
// set the teeth to 1.
void Tfeedsped::Feedcalc() {
    if (ComboBox6->ItemIndex() == -1 || DiaEdit->Text().empty()) return;
    // Keeps the list on Tap while tap mode is on, so the switch below leaves the pitch box alone.
    if (TapMode()) ComboBox6->SetItemIndex(Tap);
    const Real48 D = Read(DiaEdit);
    const bool mm = Metric();
    Real48 fpt;
    switch (ComboBox6->ItemIndex()) {
        case EndMill:
        case Ream: fpt = Store(D * 0.0035L); break;
        case SideMill: fpt = Store(D * 0.002L); break;
        case FaceMill: fpt = mm ? Real48(0.15L) : Real48(0.006L); break;
        case Drill:
            fpt = Store(D * 0.015L);
            TeethEdit->SetText("1");
            break;
        case Bore:
        case Turn:
            fpt = mm ? Real48(0.2L) : Real48(0.008L);
            TeethEdit->SetText("1");
            break;
        default: return;  // a tap's feed is its thread
    }
    FptEdit->SetText(FormatFixed(fpt, 8, 6));
}

// Solves the feed group. Outside tap mode only the feed rate can be solved: 763.94 rpm * 4 teeth *
// 0.00175 in gives about 5.35 in/min. In tap mode either pitch or feed rate follows from the
// other, so 500 rpm at 20 threads per inch gives 25 in/min.
void Tfeedsped::Calculate1() {
    // Has to come before the count, because it may fill the feed and teeth boxes that Boxes1 looks
    // at.
    Feedcalc();
    const bool tap = TapMode();
    if (Boxes1() != (tap ? 1 : 2)) return;
    const bool mm = Metric();
    // Worked in inch; the boxes keep their metric text until the results go back.
    std::string fptText = FptEdit->Text(), ipmText = IpmEdit->Text();
    if (mm) {
        // In tap mode the box holds a pitch in mm and the formulas below need threads per inch. As
        // used here, TPIToPitch makes that change and PitchToTPI takes the result back to mm.
        fptText = tap ? TPIToPitch(fptText, 10) : MMToInch(fptText, 15, 10);
        ipmText = MMToInch(ipmText, 15, 10);
    }
    const Real48 N = Read(RpmEdit);
    Real48 f, F, T;
    switch (Whichone1()) {
        case 1:
            f = Real48(ParseNumber(fptText));
            F = Store(N * Checked(1 / f));
            break;
        case 2:
            F = Real48(ParseNumber(ipmText));
            // Tested before F / N is formed, so a stopped spindle ends the solve without a
            // message.
            if (N == 0) return;
            f = Store(1 / Checked(F / N));
            break;
        case 5:
            f = Real48(ParseNumber(fptText));
            T = Real48(ParseNumber(TeethEdit->Text()));
            F = Store(N * (T * f));
            break;
        default:
            return;
    }
    // The texts are finished before any box changes, so a fault in the
    // conversion back cannot leave an inch value in a metric box.
    PendingTexts t;
    t.SetText(FptEdit, FormatFixed(f, 8, 6));
    t.SetText(IpmEdit, FormatFixed(F, 8, 6));
    if (mm) {
        t.SetText(FptEdit, tap ? PitchToTPI(t.Text(FptEdit), 6) : InchToMM(t.Text(FptEdit), 10, 6));
        t.SetText(IpmEdit, InchToMM(t.Text(IpmEdit), 10, 6));
    }
    // T is assigned only when teeth and feed are both given; the tap cases leave the teeth box
    // alone.
    if (T != 0) t.SetText(TeethEdit, FormatFixed(T, 8, 0));
    t.Write();
    if (tap)
        Button1->SetFocus();
    else
        Button2->SetFocus();
}

// Refreshes a full window after an input has changed. Calculate and Calculate1 ignore complete
// groups, so RPM and feed rate are emptied first and then solved in that order, because the feed
// needs the new RPM. In tap mode the fresh RPM is evened out again.
void Tfeedsped::Update(TObject* Sender) {
    const int filled = Boxes() + Boxes1();
    if (filled != (TapMode() ? 5 : 6)) return;
    RpmEdit->SetText("");
    IpmEdit->SetText("");
    Calculate();
    Calculate1();
    if (TapMode()) Button1Click(Sender);
}

// Changes only the labels and the button caption; converting the boxes is up to the caller. Label7
// reads mm for a pitch and for a feed alike, but in inches a pitch is counted in threads, hence
// TPI.
void Tfeedsped::LabelChange(const std::string& S) {
    if (S == "inch") {
        Label2->SetCaption("SFPM=");
        Label4->SetCaption("in.PM=");
        Label7->SetCaption(TapMode() ? "TPI" : "in.");
        Label8->SetCaption("in.");
        Label9->SetCaption("Threads / inch");
        Button4->SetCaption("Inch");
    } else if (S == "metric") {
        Label2->SetCaption("SMPM=");
        Label4->SetCaption("mm.PM=");
        Label7->SetCaption("mm");
        Label8->SetCaption("mm");
        Label9->SetCaption("mm / Thread");
        Button4->SetCaption("mm");
    }
}

void Tfeedsped::DiaEditExit(TObject* Sender) {
    // Turns a typed size into a decimal first, since Calculate reads the box as a plain number.
    DiaEdit->SetText(SizeToDec(DiaEdit->Text(), 8, 4));
    Calculate();
    Update(Sender);
}

void Tfeedsped::SfpmEditExit(TObject* Sender) {
    // A changed surface speed asks for a new spindle speed.
    if (Sender == SfpmEdit && Boxes() == 3) RpmEdit->SetText("");
    Calculate();
    Update(Sender);
}

void Tfeedsped::TeethEditExit(TObject* Sender) {
    if (TapMode()) {
        Calculate1();
        return;
    }
    if (Sender == TeethEdit || Sender == FptEdit) {
        // With the old feed rate gone, teeth and feed per tooth are the two known values that
        // Calculate1 needs. Leaving the feed rate box itself changes nothing outside tap mode.
        IpmEdit->SetText("");
        Calculate1();
    }
}

void Tfeedsped::ComboBox4Change(TObject* Sender) {
    const int work = ComboBox4->ItemIndex(), cutter = ComboBox5->ItemIndex();
    if (work == -1 || cutter == -1 || ComboBox6->ItemIndex() == -1) return;
    Real48 speed(kWorkSpeed[work]);
    const Real48 factor(kCutterFactor[cutter]);
    // Checking it enters tap mode, which clears the window.
    if (ComboBox6->ItemIndex() == Tap) CheckBox1->SetChecked(true);
    speed = Store(speed * factor);
    if (TapMode()) speed = Store(speed / 3);
    if (Metric()) speed = Store(speed / kFeetPerMetre);
    SfpmEdit->SetText(FormatGeneral(speed, 15));
    if (DiaEdit->Text().empty()) {
        DiaEdit->SetFocus();
    } else {
        // Leaves diameter and surface speed as the two known values, so DiaEditExit solves a new
        // RPM.
        RpmEdit->SetText("");
        DiaEditExit(Sender);
    }
}

void Tfeedsped::CheckBox1Click(TObject* Sender) {
    const bool mm = Metric();
    if (CheckBox1->Checked()) {
        // Clears what was entered for the other mode, because the same box changes its meaning
        // between feed per tooth and pitch.
        Button2Click(Sender);
        Label5->SetEnabled(false);
        TeethEdit->SetEnabled(false);
        Label3->SetCaption("Pitch =");
        Label7->SetCaption(mm ? "mm" : "TPI");
        ComboBox6->SetItemIndex(Tap);
    } else {
        // Set first, so that the clearing does not check the box again.
        ComboBox6->SetItemIndex(EndMill);
        Button2Click(Sender);
        Label5->SetEnabled(true);
        TeethEdit->SetEnabled(true);
        Label3->SetCaption("FPT =");
        Label7->SetCaption(mm ? "mm" : "in.");
    }
}

// Lowers the tapping RPM to a value that gives an even feed, then recomputes the surface speed. In
// inches, 509.3 rpm at 13 threads per inch becomes 509, the feed 509 / 13 is cut to 39 in/min, and
// the RPM becomes 39 * 13 = 507.
void Tfeedsped::Button1Click(TObject*) {
    if (Boxes() + Boxes1() != 5) {
        DiaEdit->SetFocus();
        return;
    }
    if (!TapMode()) {
        Button2->SetFocus();
        return;
    }
    Real48 N, F;
    if (Metric()) {
        const Real48 p = Read(FptEdit);
        N = Read(RpmEdit);
        // Emptied so that Calculate, at the end, finds only diameter and RPM and works out the
        // speed that belongs to the new RPM.
        SfpmEdit->SetText("");
        // A pitch in whole twentieths of a millimetre takes a speed in steps of 20.
        const Extended twentieths = WholeUpToRounding(p * 20);
        if (twentieths == Int(twentieths))
            N = Store(Int(WholeUpToRounding(N / 20)) * 20);
        else
            N = Store(Int(N));
        F = Store(N * p);
    } else {
        const Real48 P = Read(FptEdit);
        N = Read(RpmEdit);
        if (P == 0) return;
        SfpmEdit->SetText("");
        N = Store(Int(N));
        F = Store(Int(WholeUpToRounding(Checked(N / P))));
        N = Store(F * P);
    }
    IpmEdit->SetText(FormatFixed(F, 8, 6));
    RpmEdit->SetText(FormatFixed(N, 8, 3));
    Calculate();
    Button2->SetFocus();
}

// Empties the boxes but keeps the lists, so a complete choice of material, cutter and type puts
// its surface speed back at once.
void Tfeedsped::Button2Click(TObject* Sender) {
    for (TEdit* e : {RpmEdit, SfpmEdit, FptEdit, IpmEdit, TeethEdit, DiaEdit}) e->SetText("");
    ComboBox4Change(Sender);
    DiaEdit->SetFocus();
}

// The order matters: with the first two lists empty, the clearing caused by unchecking Tap finds
// no speed to fill in. Unchecking also selects End Mill, so the type list is emptied last.
void Tfeedsped::Button3Click(TObject*) {
    ComboBox4->SetItemIndex(-1);
    ComboBox5->SetItemIndex(-1);
    CheckBox1->SetChecked(false);
    ComboBox6->SetItemIndex(-1);
}

// Switches the units and converts the texts. An empty window only changes its labels. Otherwise it
// must be full, or hold just the surface speed, as after a clear with all lists chosen; a partly
// filled window stays as it is.
void Tfeedsped::Button4Click(TObject*) {
    const bool tap = TapMode();
    const int filled = Boxes() + Boxes1();
    // A copy is needed because LabelChange rewrites the caption; reading it again for the second
    // test would switch straight back.
    const std::string caption = Button4->Caption();
    if (filled == 0) {
        if (caption == "Inch") LabelChange("metric");
        if (caption == "mm") LabelChange("inch");
        DiaEdit->SetFocus();
        return;
    }
    const bool complete = filled == (tap ? 5 : 6);
    const bool speedOnly = filled == 1 && !SfpmEdit->Text().empty();
    if (!complete && !speedOnly) return;
    if (caption != "Inch" && caption != "mm") return;
    const bool toMM = caption == "Inch";
    PendingTexts t;
    t.Convert({SfpmEdit}, toMM ? FeetToMeters : MetersToFeet, 10, 6);
    if (complete) {
        // A pitch is converted between threads per inch and mm per thread, 20 and 1.27 for
        // example, whereas a feed per tooth is a plain length. RPM and teeth have no length unit
        // and are not converted.
        if (tap)
            t.Convert(FptEdit, [&](const std::string& s) { return (toMM ? PitchToTPI : TPIToPitch)(s, 6); });
        else
            t.Convert({FptEdit}, toMM ? InchToMM : MMToInch, 10, 5);
        t.Convert({IpmEdit, DiaEdit}, toMM ? InchToMM : MMToInch, 10, 6);
    }
    // Reached only after every conversion has succeeded, so labels and values change together.
    LabelChange(toMM ? "metric" : "inch");
    t.Write();
}
