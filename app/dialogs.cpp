// Interim: the frame replaces this with the real dialogs.
#include "app/dialogs.h"

#include "app/settings.h"

// Both pointers start null and the constructors below do not set them, so the code that creates
// the dialogs must.
TDlgOptions* DlgOptions = nullptr;
TMatCalcOptDlg* MatCalcOptDlg = nullptr;

TDlgOptions::TDlgOptions() : TForm("DlgOptions") {
    SetCaption("Options");
    SetClientSize(270, 126);
    RadioGroup1 = new TRadioGroup(this);
    OKBtn = new PlovikButton(this);
    PlovikButton1 = new PlovikButton(this);
}
void TDlgOptions::FormShow(TObject*) {}
void TDlgOptions::OKBtnClick(TObject*) {}

TMatCalcOptDlg::TMatCalcOptDlg() : TForm("MatCalcOptDlg") {
    SetCaption("Material Calc Options");
    SetClientSize(360, 281);
    // Walks the addresses of the members, not their values, so each pointer receives its own new
    // edit, created in the order Edit1 to Edit8.
    for (TEdit** e : {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8}) *e = new TEdit(this);
    OKBtn = new PlovikButton(this);
    CancelBtn = new PlovikButton(this);
}
void TMatCalcOptDlg::FormShow(TObject*) {}
void TMatCalcOptDlg::OKBtnClick(TObject*) {}
void TMatCalcOptDlg::FormKeyPress(TObject*, char&) {}
