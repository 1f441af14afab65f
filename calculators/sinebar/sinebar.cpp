#include "calculators/sinebar/sinebar.h"

TFormSine* FormSine = nullptr;

TFormSine::TFormSine() : TForm("FormSine") {
    SetCaption("Sine Bar");
    SetClientSize(534, 271);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(6);
    Button3 = new PlovikButton(this);
    Button3->SetCaption("Inch");
    Button3->SetTabStop(false);
}
