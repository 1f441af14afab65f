#include "calculators/bhc/holecirerr.h"

THoleCirErr1* HoleCirErr1 = nullptr;

THoleCirErr1::THoleCirErr1() : TForm("HoleCirErr1") {
    SetCaption("Error!");
    SetClientSize(300, 150);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(0);
}
