#pragma once
// The dialogs that change the settings.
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
    TBevel *Bevel1, *Bevel2;
    TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    void FormShow(TObject* Sender);
    void OKBtnClick(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
};
extern TMatCalcOptDlg* MatCalcOptDlg;

// "Options": the default units. The launcher stores and saves the choice.
class TOptions1 : public TForm {
public:
    TOptions1();
    TRadioGroup* RadioGroup1;
    TBitBtn* OKBtn;
    TBitBtn* CancelBtn;
};
extern TOptions1* Options1;
