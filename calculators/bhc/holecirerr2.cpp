#include "calculators/bhc/holecirerr2.h"

THoleCirErr2* HoleCirErr2 = nullptr;

THoleCirErr2::THoleCirErr2() : TForm("HoleCirErr2") {
    SetCaption("Error!");
    SetClientSize(300, 150);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(0);
}
