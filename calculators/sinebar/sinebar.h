/*
 * Declares a window that solves a sine bar: the bar length with either the angle or the
 * gauge-block height gives the other one, and the boxes hold all three values as text.
 */
#pragma once
#include <cstdint>

#include "controls/plovikbtn.h"

class TFormSine : public TForm {
public:
    TFormSine();

    TImage* Image1;
    TEdit* Edit1;          // angle
    TEdit* Edit2;          // gauge-block height
    TComboBox* ComboBox1;  // bar length
    PlovikButton* Button2;
    PlovikButton* Button3;
    PlovikButton* Button4;

    void FormActivate(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
    std::int16_t Boxes();
    std::int16_t Whichone();
    void Edit1Exit(TObject* Sender);
    void Calculate();
    void SetListBox();
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
};

extern TFormSine* FormSine;
