#include "calculators/trig/trig.h"

TFormTrig* FormTrig = nullptr;

TFormTrig::TFormTrig() : TForm("FormTrig") {
    SetCaption("Trig");
    SetClientSize(549, 431);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(3);
    Button2 = new PlovikButton(this);
    Button2->SetCaption("Inch");
    Button2->SetTabStop(false);
    Button5 = new PlovikButton(this);
    Button5->SetCaption("Inch");
    Button5->SetTabStop(false);
}
