#pragma once
// The settings dialogs and the About box.
#include "controls/plovikbtn.h"

// "Options": decimals of the hole list.
class TDlgOptions : public TForm {
public:
    TDlgOptions();
    TRadioGroup* RadioGroup1;
    PlovikButton* OKBtn;
    PlovikButton* PlovikButton1;
    void FormShow(TObject* Sender);
    void OKBtnClick(TObject* Sender);
};
extern TDlgOptions* DlgOptions;

// "Material Calc Options": saw kerfs and bar lengths.
class TMatCalcOptDlg : public TForm {
public:
    TMatCalcOptDlg();
    TEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;
    PlovikButton* OKBtn;
    PlovikButton* CancelBtn;
    void FormShow(TObject* Sender);
    void OKBtnClick(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
};
extern TMatCalcOptDlg* MatCalcOptDlg;
