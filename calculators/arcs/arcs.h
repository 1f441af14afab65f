/*
 * Declares a window that solves a circular segment from two of its five values. Leaving a box runs
 * Edit1Exit, which calls Calculate when exactly two boxes are filled, and Whichone selects the
 * formulas. The values live in the box texts, and the captions of Button3 and Button4 hold the
 * unit and angle modes.
 */
#pragma once
#include <cstdint>

#include "controls/plovikbtn.h"

class TFormArcs : public TForm {
public:
    TFormArcs();

    TImage* Image1;
    TEdit* Edit1;  // included angle
    TEdit* Edit2;  // chord height
    TEdit* Edit3;  // radius
    TEdit* Edit4;  // chord length
    TEdit* Edit5;  // arc length
    TRadioButton* RadioButton1;
    TRadioButton* RadioButton2;
    TRadioButton* RadioButton3;
    TRadioButton* RadioButton4;
    TRadioButton* RadioButton5;
    PlovikButton* Button2;
    PlovikButton* Button3;
    PlovikButton* Button4;

    std::int16_t Boxes();
    // Sums one bit per filled box, so angle (8) with radius (16) gives 24.
    std::int16_t Whichone();
    void Calculate();

    void Edit1Exit(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void RadioButton1Click(TObject* Sender);
    void RadioButton2Click(TObject* Sender);
    void RadioButton3Click(TObject* Sender);
    void RadioButton4Click(TObject* Sender);
    void RadioButton5Click(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
};

extern TFormArcs* FormArcs;
