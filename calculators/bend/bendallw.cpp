#include "calculators/bend/bendallw.h"

TBendallw* Bendallw = nullptr;

TBendallw::TBendallw() : TForm("Bendallw") {
    SetCaption("Bend Allowance");
    SetClientSize(559, 304);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(10);
    Button1 = new PlovikButton(this);
    Button1->SetCaption("Inch");
    Button1->SetTabStop(false);
}
