/*
 * Builds three modal dialogs in code and moves values between their controls and the shared
 * Settings record. The accuracy and material dialogs fill their controls from Settings at each
 * showing, so a form that is shown again drops whatever was cancelled before. Their OK handlers
 * write back to Settings and call SaveSettings, while Cancel has no handler and changes nothing.
 * The units dialog has no handlers here, so its radio group is set and read by the code that shows
 * it. The three global pointers stay null until the forms are created.
 */
#include "settings/dialogs.h"

#include "settings/settings.h"
#include "shared/conventions.h"

TDlgOptions* DlgOptions = nullptr;
TMatCalcOptDlg* MatCalcOptDlg = nullptr;
TOptions1* Options1 = nullptr;

// ---------------------------------------------------------------- list accuracy

TDlgOptions::TDlgOptions() : TForm("DlgOptions") {
    SetCaption("Options");
    SetClientSize(270, 126);
    SetBorderStyle(bsDialog);
    SetBorderIcons(0);
    SetColor(clSilver);
    SetFont(TFont{"MS Sans Serif", -14, clBlack, true});
    SetPosition(TFormPosition::poScreenCenter);
    OnShow = [this](TObject* s) { FormShow(s); };

    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->SetBounds(8, 8, 254, 68);
    RadioGroup1->SetCaption("List Accuracy");
    RadioGroup1->SetColumns(2);
    // The order carries the meaning: item index plus 3 is the number of decimals, and both
    // handlers below count on it.
    RadioGroup1->SetItems({"0.000", "0.0000", "0.00000", "0.000000"});
    RadioGroup1->SetTabStop(true);
    RadioGroup1->SetTabOrder(0);

    OKBtn = new PlovikButton(this);
    OKBtn->SetBounds(40, 86, 89, 33);
    OKBtn->SetCaption("OK");
    OKBtn->SetDefault(true);
    OKBtn->SetModalResult(mrOk);
    OKBtn->SetTabOrder(1);
    OKBtn->OnClick = [this](TObject* s) { OKBtnClick(s); };

    PlovikButton1 = new PlovikButton(this);
    PlovikButton1->SetBounds(141, 86, 89, 33);
    PlovikButton1->SetCaption("Cancel");
    PlovikButton1->SetCancel(true);
    PlovikButton1->SetModalResult(mrCancel);
    PlovikButton1->SetTabOrder(2);
}

// A completed LoadSettings leaves ListAccuracy within 3..6, which maps to indexes 0..3; an
// accuracy of 4 selects index 1, "0.0000".
void TDlgOptions::FormShow(TObject*) { RadioGroup1->SetItemIndex(Settings.ListAccuracy - 3); }

void TDlgOptions::OKBtnClick(TObject*) {
    // Memory changes before the file does, so a failed save still leaves the new choice in force
    // for this run.
    Settings.ListAccuracy = static_cast<std::int16_t>(RadioGroup1->ItemIndex() + 3);
    SaveSettings();
}

// ---------------------------------------------------------------- material options

TMatCalcOptDlg::TMatCalcOptDlg() : TForm("MatCalcOptDlg") {
    SetCaption("Material Calc Options");
    SetClientSize(360, 281);
    SetBorderStyle(bsDialog);
    SetColor(clSilver);
    SetFont(TFont{"System", -14, clBlack});
    // Lets the form's OnKeyPress see a character before the focused box gets it.
    SetKeyPreview(true);
    SetPosition(TFormPosition::poScreenCenter);
    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
    OnShow = [this](TObject* s) { FormShow(s); };

    Bevel1 = new TBevel(this);
    Bevel1->SetBounds(8, 8, 344, 76);
    Bevel2 = new TBevel(this);
    Bevel2->SetBounds(8, 92, 344, 136);

    auto label = [this](int left, int top, const std::string& text) {
        auto* l = new TLabel(this);
        l->SetBounds(left, top, 10, 10);
        l->SetCaption(text);
        return l;
    };
    // Inches and feet share the left column, millimetres and metres the right one.
    const int inchLeft = 156, metricLeft = 256, boxWidth = 84;
    Label1 = label(inchLeft + 14, 16, "Inches");
    Label2 = label(metricLeft + 26, 16, "mm");
    Label3 = label(16, 46, "Default Kerf     =");
    Label4 = label(inchLeft + 24, 100, "Feet");
    Label5 = label(metricLeft + 14, 100, "Meters");
    Label6 = label(16, 130, "Bar Length #1  =");
    Label7 = label(16, 162, "Bar Length #2  =");
    Label8 = label(16, 194, "Bar Length #3  =");

    auto edit = [this](int left, int top, int order) {
        auto* e = new TEdit(this);
        e->SetBounds(left, top, boxWidth, 26);
        e->SetTabOrder(order);
        return e;
    };
    // Tab runs down the left column first, then down the right.
    Edit1 = edit(inchLeft, 42, 0);
    Edit2 = edit(inchLeft, 126, 1);
    Edit3 = edit(inchLeft, 158, 2);
    Edit4 = edit(inchLeft, 190, 3);
    Edit5 = edit(metricLeft, 42, 4);
    Edit6 = edit(metricLeft, 126, 5);
    Edit7 = edit(metricLeft, 158, 6);
    Edit8 = edit(metricLeft, 190, 7);

    OKBtn = new PlovikButton(this);
    OKBtn->SetBounds(60, 238, 89, 33);
    OKBtn->SetCaption("OK");
    OKBtn->SetDefault(true);
    // The button itself closes the dialog with mrOk, even when OKBtnClick is cut short by a number
    // that does not parse.
    OKBtn->SetModalResult(mrOk);
    OKBtn->OnClick = [this](TObject* s) { OKBtnClick(s); };

    CancelBtn = new PlovikButton(this);
    CancelBtn->SetBounds(211, 238, 89, 33);
    CancelBtn->SetCaption("Cancel");
    CancelBtn->SetCancel(true);
    CancelBtn->SetModalResult(mrCancel);
    // Both positions are set once both buttons exist: Tab leaves the last box for Cancel and
    // reaches OK after it.
    CancelBtn->SetTabOrder(8);
    OKBtn->SetTabOrder(9);
}

void TMatCalcOptDlg::FormShow(TObject*) {
    // Kerfs show three fixed decimals (0.04 as "0.040"); lengths show only the digits they need
    // (10 as "10").
    Edit1->SetText(FormatFixed(Settings.DefaultKerfIn, 5, 3));
    Edit5->SetText(FormatFixed(Settings.DefaultKerfMM, 5, 3));
    Edit2->SetText(FormatGeneral(Settings.BarLengthFt[0], 15));
    Edit3->SetText(FormatGeneral(Settings.BarLengthFt[1], 15));
    Edit4->SetText(FormatGeneral(Settings.BarLengthFt[2], 15));
    Edit6->SetText(FormatGeneral(Settings.BarLengthM[0], 15));
    Edit7->SetText(FormatGeneral(Settings.BarLengthM[1], 15));
    Edit8->SetText(FormatGeneral(Settings.BarLengthM[2], 15));
    // The form is reused, so focus is put back on the first box at each showing.
    Edit1->SetFocus();
}

void TMatCalcOptDlg::OKBtnClick(TObject*) {
    // Each box is stored as it is read, so a bad number stops with the earlier ones taken.
    auto store = [](TEdit* box, Extended& field) {
        std::string text = box->Text();
        // An empty box keeps the old value. ParseNumber throws before the assignment, so a bad
        // number keeps it too; zero and negative numbers are taken.
        if (!text.empty()) field = ParseNumber(text);
    };
    store(Edit1, Settings.DefaultKerfIn);
    store(Edit2, Settings.BarLengthFt[0]);
    store(Edit3, Settings.BarLengthFt[1]);
    store(Edit4, Settings.BarLengthFt[2]);
    store(Edit5, Settings.DefaultKerfMM);
    store(Edit6, Settings.BarLengthM[0]);
    store(Edit7, Settings.BarLengthM[1]);
    store(Edit8, Settings.BarLengthM[2]);
    // Reached only when every filled box has parsed, so a bad number leaves the file as it was.
    SaveSettings();
}

void TMatCalcOptDlg::FormKeyPress(TObject*, char& Key) { EnterMovesToNextControl(this, Key); }

// ---------------------------------------------------------------- default units

TOptions1::TOptions1() : TForm("Options1") {
    SetCaption("Options");
    SetClientSize(225, 119);
    SetBorderStyle(bsDialog);
    SetFont(TFont{"MS Sans Serif", -11, clBlack, true});
    SetPosition(TFormPosition::poScreenCenter);

    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->SetBounds(8, 8, 105, 101);
    RadioGroup1->SetCaption("Default Units");
    // Index 0 is inch, as in Settings.DefaultUnits.
    RadioGroup1->SetItems({"Inch", "MM"});
    RadioGroup1->SetTabStop(true);

    OKBtn = new TBitBtn(this);
    OKBtn->SetBounds(128, 16, 89, 33);
    // The kind supplies caption, glyph, modal result and the Enter key; bkCancel does the same for
    // Escape.
    OKBtn->SetKind(bkOK);
    CancelBtn = new TBitBtn(this);
    CancelBtn->SetBounds(128, 68, 89, 33);
    CancelBtn->SetKind(bkCancel);

    // The radio group was created first but comes last in the tab order, after the two buttons.
    OKBtn->SetTabOrder(0);
    CancelBtn->SetTabOrder(1);
    RadioGroup1->SetTabOrder(2);
    SetActiveControl(OKBtn);
}
