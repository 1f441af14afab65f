/*
 * Declares the countersink window, which solves for the third of angle, depth and diameter when
 * two are filled.
 */
#pragma once
#include <cstdint>

#include "controls/plovikbtn.h"

class TCSink : public TForm {
public:
    TCSink();

    TImage* Image1;
    TEdit* Edit1;  // included angle
    TEdit* Edit2;  // depth
    TEdit* Edit3;  // diameter at the surface
    PlovikButton* Button1;
    PlovikButton* Button2;
    PlovikButton* Button3;

    void FormKeyPress(TObject* Sender, char& Key);
    std::int16_t Boxes();
    // Bit mask of filled boxes: 1 for Edit1, 2 for Edit2, 4 for Edit3.
    std::int16_t Whichone();
    void Edit1Exit(TObject* Sender);
    void Calculate();
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
};

extern TCSink* CSink;
