#pragma once
// Material calculator: the cut list against three stock bar lengths, and the
// weight of a bar by shape and material.
#include "controls/plovikbtn.h"
#include "shared/numbers.h"

class TMaterialCalc : public TForm {
public:
    TMaterialCalc();

    // Cut list.
    TLabel *Label1, *Label2, *Label3, *Label4;
    TEdit *Edit1, *Edit2, *Edit3, *Edit4;
    TPanel* Panel1;
    TLabel *Label12, *Label13, *Label14;
    TEdit *Edit8, *Edit9;
    // Bar table.
    TLabel *Label5, *Label23, *Label24;
    TLabel *Label6, *Label7, *Label8;     // bar lengths
    TEdit *Edit5, *Edit6, *Edit7;         // bars needed
    TEdit *Edit16, *Edit17, *Edit18;      // pieces per bar
    TEdit *Edit19, *Edit20, *Edit21;      // waste
    TLabel *Label25, *Label26, *Label27;  // waste units
    // Weight.
    TPanel* Panel2;
    TLabel *Label9, *Label10, *Label11, *Label15, *Label16, *Label17, *Label18, *Label19, *Label20, *Label21, *Label22,
        *Label28, *Label29;
    TComboBox* ComboBox1;  // shape
    TComboBox* ComboBox2;  // material
    TEdit *Edit10, *Edit11, *Edit12, *Edit13, *Edit14, *Edit15, *Edit22, *Edit23;
    PlovikButton* Button3;  // units
    PlovikButton* Button1;  // Options
    PlovikButton* Button2;  // Clear

    // Kept from one event to the next, never cleared.
    Extended T = 0, W = 0, L = 0, V = 0, A = 0, Density = 0;

    void FormKeyPress(TObject* Sender, char& Key);
    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);
    int Boxes() const;
    int Boxes1() const;
    void Edit1Exit(TObject* Sender);
    void Edit10Exit(TObject* Sender);
    void ComboBox1Change(TObject* Sender);
    void ComboBox2Change(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);

private:
    bool Inch() const { return Button3->Caption() == "Inch"; }
    void BarLabels(bool inch);
    void UnitLabels(bool inch);
    void ShapeLabels(int shape);
};

extern TMaterialCalc* MaterialCalc;
