#pragma once
// Bend allowance: bend length, set back, bend difference and press-brake
// offset of one bend in sheet metal.
#include "controls/plovikbtn.h"

class TBendallw : public TForm {
public:
    TBendallw();

    TImage* Image1;
    TEdit *Edit1, *Edit2, *Edit3;                 // thickness, radius, angle
    TEdit *Edit4, *Edit5, *Edit6, *Edit7;         // bend length, set back, bend difference, press-brake offset
    TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    TCheckBox *CheckBox1, *CheckBox2, *CheckBox3;  // data locks
    PlovikButton* Button2;  // Clear
    PlovikButton* Button1;  // units
    PlovikButton* Button3;  // angle form

    int Boxes() const;
    void Edit1Exit(TObject* Sender);
    void Calculate();
    void Button2Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
};

extern TBendallw* Bendallw;
