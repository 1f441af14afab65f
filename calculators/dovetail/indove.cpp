#include "calculators/dovetail/indove.h"

TFormInDove* FormInDove = nullptr;

TFormInDove::TFormInDove() : TForm("FormInDove") {
    SetCaption("Internal Dove Tail");
    SetClientSize(561, 320);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(9);
    Button3 = new PlovikButton(this);
    Button3->SetCaption("Inch");
    Button3->SetTabStop(false);
}
