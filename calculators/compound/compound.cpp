#include "calculators/compound/compound.h"

TCompound* Compound = nullptr;

TCompound::TCompound() : TForm("Compound") {
    SetCaption("Compound Angles");
    SetClientSize(535, 445);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(4);
}
