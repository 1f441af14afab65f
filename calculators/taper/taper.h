#pragma once
// Tapers: a taper checked with two balls of different size.
#include "controls/plovikbtn.h"

class TFormtaper : public TForm {
public:
    TFormtaper();

    TImage* Image1;
    TEdit* Edit1;  // T, large (top) ball
    TEdit* Edit2;  // B, small (bottom) ball
    TEdit* Edit3;  // L, distance between the tops of the balls
    TEdit* Edit4;  // the taper, in the form Button4 shows
    PlovikButton* Button4;  // taper form
    PlovikButton* Button2;  // Clear
    PlovikButton* Button3;  // units

    int Boxes() const;
    int Whichone() const;
    void Calculate();
    void Edit1Exit(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);

private:
    bool AllEmpty() const { return Boxes() == 0; }
};

extern TFormtaper* Formtaper;
