#pragma once
#include <cstdint>

#include "controls/plovikbtn.h"
#include "shared/numbers.h"

// The last solve, kept for the whole run of the program (not per showing of
// the window): the drawing and the hole list read it.
struct TBoltCircleState {
    std::int16_t Holes = 0;
    Real48 Angle;  // radians
    Real48 Radius;
    Real48 XCoord, YCoord;
    Real48 HoleDia;
    Real48 WebDist;
    Real48 XCenter, YCenter;  // written only by the hole list
};
extern TBoltCircleState BoltCircleState;

class TFormBHC : public TForm {
public:
    TFormBHC();
    TPanel* Panel1;
    TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    TEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9;
    PlovikButton* Button1;
    PlovikButton* Button2;
    PlovikButton* Button3;
    PlovikButton* Button4;
    PlovikButton* Button5;
    PlovikButton* Button6;
    PlovikButton* Button7;

    int Boxes() const;
    void Calculate();
    void DrawPattern();

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);
    void Button6Click(TObject* Sender);
    void Button7Click(TObject* Sender);
    void Edit8Exit(TObject* Sender);
    void Edit9Exit(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
    void FormPaint(TObject* Sender);

private:
    // The first hole's angle and radius; false when the solve ends here.
    bool SolveFirstHole();
    void SolveCircle();
};

extern TFormBHC* FormBHC;
