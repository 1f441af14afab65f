#include "calculators/bhc/bhc.h"

TFormBHC* FormBHC = nullptr;

TFormBHC::TFormBHC() : TForm("FormBHC") {
    SetCaption("Bolt Hole Circle");
    SetClientSize(626, 406);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(5);
    Button3 = new PlovikButton(this);
    Button3->SetCaption("Inch");
    Button3->SetTabStop(false);
}
