#include "calculators/material/materialcalc.h"

TMaterialCalc* MaterialCalc = nullptr;

TMaterialCalc::TMaterialCalc() : TForm("MaterialCalc") {
    SetCaption("Material Calculator");
    SetClientSize(612, 307);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(16);
    Button3 = new PlovikButton(this);
    Button3->SetCaption("Inch");
    Button3->SetTabStop(false);
}
