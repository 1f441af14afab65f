/*
 * Turns pitch, tooth count and roller diameter into the two sprocket diameters and, when a file
 * name is given, into a DXF drawing of the tooth. Execute reads everything from the text boxes;
 * Lookup and Output File only fill those boxes beforehand. Diameters and drawing come from the
 * same computed tooth form, so they agree. A written file leaves Execute disabled until Clear.
 */
#include "calculators/sprocket/sprokmain.h"

#include "calculators/sprocket/lookup.h"
#include "calculators/sprocket/toothform.h"
#include "shared/conventions.h"
#include "shared/numbers.h"

// Starts as null, and the constructor does not set it.
Tsprokmain* sprokmain = nullptr;

namespace {

TLabel* MakeLabel(TWinControl* parent, const char* name, const char* caption, int left, int top) {
    auto* l = new TLabel(parent);
    l->SetName(name);
    l->SetCaption(caption);
    l->SetLeft(left);
    l->SetTop(top);
    return l;
}

// The height is fixed at 29; only position and width vary between the boxes.
TEdit* MakeEdit(TWinControl* parent, const char* name, int left, int top, int width) {
    auto* e = new TEdit(parent);
    e->SetName(name);
    e->SetBounds(left, top, width, 29);
    return e;
}

}  // namespace

Tsprokmain::Tsprokmain() : TForm("sprokmain") {
    SetUpCalculatorWindow(this, "Sprocket Calc", 331, 246, TFont{"System", -17, clWindowText, false}, 13);

    Button4 = NewPlovikButton(
        this, "Output File", 8, 8, 113, 30, [this](TObject* s) { Button4Click(s); }, false, "Button4");
    Edit4 = MakeEdit(this, "Edit4", 128, 10, 193);
    Label1 = MakeLabel(this, "Label1", "Pitch", 8, 56);
    Edit1 = MakeEdit(this, "Edit1", 96, 56, 81);
    Label3 = MakeLabel(this, "Label3", "Roller Dia.", 8, 88);
    Edit3 = MakeEdit(this, "Edit3", 96, 88, 81);
    Label2 = MakeLabel(this, "Label2", "No. teeth", 8, 120);
    Edit2 = MakeEdit(this, "Edit2", 96, 128, 81);
    Label5 = MakeLabel(this, "Label5", "Pitch Dia.", 8, 168);
    Edit5 = MakeEdit(this, "Edit5", 120, 168, 105);
    Label6 = MakeLabel(this, "Label6", "Outside Dia.", 8, 208);
    Edit6 = MakeEdit(this, "Edit6", 120, 208, 105);
    Button3 = NewPlovikButton(
        this, "Lookup", 216, 56, 89, 30, [this](TObject* s) { Button3Click(s); }, false, "Button3");
    Button2 = NewPlovikButton(
        this, "Execute", 216, 88, 89, 30, [this](TObject* s) { Button2Click(s); }, false, "Button2");
    Button1 = NewPlovikButton(
        this, "&Clear", 216, 120, 89, 30, [this](TObject* s) { Button1Click(s); }, false, "Button1");
    // The results can be read but not edited, and Tab passes over them.
    for (TEdit* e : {Edit5, Edit6}) {
        e->SetReadOnly(true);
        e->SetTabStop(false);
    }

    // Ascending, so that no later call moves an earlier one.
    TWinControl* order[] = {Edit1, Edit3, Edit2, Button2, Button1, Edit4, Edit6, Edit5, Button3, Button4};
    // The bound must equal the number of controls in the array. The roller diameter comes before
    // the tooth count, as on the window.
    for (int i = 0; i < 10; ++i) order[i]->SetTabOrder(i);

    // Lives as long as the window, so the file name chosen last is still there the next time.
    SaveDialog1 = std::make_unique<TSaveDialog>();
    SaveDialog1->DefaultExt = "dxf";
    SaveDialog1->Filter = "DXF (*.DXF)|*.dxf";
    SaveDialog1->OverwritePrompt = true;

    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
}

// Works in stages so that a failure leaves the earlier results standing: read, compute, format,
// and only then write to the boxes.
void Tsprokmain::Button2Click(TObject*) {
    if (Edit1->Text().empty() || Edit2->Text().empty() || Edit3->Text().empty()) return;
    const Real48 P(ParseNumber(Edit1->Text()));
    const Real48 N(ParseNumber(Edit2->Text()));
    // Fewer than two teeth or a fraction such as 20.5 ends quietly, before the roller diameter is
    // even parsed.
    if (N < 2 || Frac(N) != 0) return;
    const Real48 Dr(ParseNumber(Edit3->Text()));
    const ToothForm t = ComputeToothForm(P, N, Dr);
    // Both texts are made before either box changes, so an error cannot leave a new pitch diameter
    // beside an old outside diameter.
    const std::string pitchDia = FormatFixed(PitchDiameter(t), 15, 7);
    const std::string outsideDia = FormatFixed(OutsideDiameter(t), 15, 7);
    Edit5->SetText(pitchDia);
    Edit6->SetText(outsideDia);
    // Without a file name the diameters are the whole result, and Execute stays ready for the next
    // values.
    if (Edit4->Text().empty()) return;

    // The drawing is computed before the file name is changed or a file is written.
    const std::vector<std::string> lines = ToothDrawingLines(t);
    // The box then shows the name really used: "tooth" becomes "TOOTH.DXF".
    Edit4->SetText(DxfFileName(Edit4->Text()));
    WriteToothDrawing(Edit4->Text(), lines);
    // Reached only when the writing has returned without an error.
    Button2->SetCaption("Complete");
    Button2->SetEnabled(false);
}

void Tsprokmain::Button1Click(TObject*) {
    Button2->SetCaption("Execute");
    Button2->SetEnabled(true);
    for (TEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) e->SetText("");
    Button4->SetFocus();
}

void Tsprokmain::Button3Click(TObject*) {
    if (Lookupform1->ShowModal() == mrCancel) return;
    TStringGrid* grid = Lookupform1->StringGrid1;
    // Rows count from the titles at 0, so row 7 is chain 80 and gives 1.000 and 0.625.
    const int row = grid->SelectionTop();
    Edit1->SetText(grid->Cell(1, row));
    Edit3->SetText(grid->Cell(2, row));
    // Comes after the dialog has closed, because the window's activation puts the focus on the
    // pitch.
    Edit2->SetFocus();
}

void Tsprokmain::Button4Click(TObject*) {
    // The file name decides, not the dialog's answer: after a cancel, a name accepted earlier is
    // put into the box again.
    SaveDialog1->Execute();
    if (SaveDialog1->FileName.empty()) return;
    Edit4->SetText(SaveDialog1->FileName);
    Button3->SetFocus();
}

void Tsprokmain::FormActivate(TObject*) { Edit1->SetFocus(); }

void Tsprokmain::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }
