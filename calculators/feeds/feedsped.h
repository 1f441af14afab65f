/*
 * Window that works out cutting speed and feed rate from the boxes the user fills: the exit
 * handlers call Calculate for the speed boxes and Calculate1 for the feed boxes, while TapMode and
 * Metric choose the formulas.
 */
#pragma once
#include <cstdint>
#include <string>

#include "controls/plovikbtn.h"

class Tfeedsped : public TForm {
public:
    Tfeedsped();
    /* Its caption, "Inch" or "mm", is the units setting itself, so it can be set before Show. */
    PlovikButton* Button4;

    TPanel* Panel1;
    TPanel* Panel2;
    TPanel* Panel3;
    TPanel* Panel4;

    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label7;
    TLabel* Label8;
    TLabel* Label9;
    TLabel* Label13;
    TLabel* Label14;
    TLabel* Label15;

    TEdit* DiaEdit;
    TEdit* SfpmEdit;
    TEdit* RpmEdit;
    TEdit* TeethEdit;
    TEdit* FptEdit;
    TEdit* IpmEdit;

    TCheckBox* CheckBox1;
    PlovikButton* Button1;
    PlovikButton* Button2;
    PlovikButton* Button3;

    TComboBox* ComboBox4;
    TComboBox* ComboBox5;
    TComboBox* ComboBox6;

    void FormKeyPress(TObject* Sender, char& Key);
    void FormActivate(TObject* Sender);
    std::int16_t Boxes();
    std::int16_t Whichone();
    void Calculate();
    std::int16_t Boxes1();
    std::int16_t Whichone1();
    void Feedcalc();
    void Calculate1();
    void Update(TObject* Sender);
    void LabelChange(const std::string& S);
    void DiaEditExit(TObject* Sender);
    void SfpmEditExit(TObject* Sender);
    void TeethEditExit(TObject* Sender);
    void ComboBox4Change(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);

private:
    /* In tap mode the teeth box stays empty, so a full window means five boxes instead of six. */
    bool TapMode() const { return CheckBox1->Checked(); }
    bool Metric() const { return Button4->Caption() == "mm"; }
};

extern Tfeedsped* feedsped;
