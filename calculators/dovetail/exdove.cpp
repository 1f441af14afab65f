#include "calculators/dovetail/exdove.h"

TFormExDove* FormExDove = nullptr;

TFormExDove::TFormExDove() : TForm("FormExDove") {
    SetCaption("External Dove Tail");
    SetClientSize(517, 304);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(9);
    Button3 = new PlovikButton(this);
    Button3->SetCaption("Inch");
    Button3->SetTabStop(false);
}
