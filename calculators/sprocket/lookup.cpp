#include "calculators/sprocket/lookup.h"

TLookupform1* Lookupform1 = nullptr;

TLookupform1::TLookupform1() : TForm("Lookupform1") {
    SetCaption("ANSI Roller Chain Dimensions");
    SetClientSize(300, 300);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(0);
}
