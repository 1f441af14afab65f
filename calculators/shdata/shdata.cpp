#include "calculators/shdata/shdata.h"

TSHData* SHData = nullptr;

TSHData::TSHData() : TForm("SHData") {
    SetCaption("Socket Head Data");
    SetClientSize(453, 339);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(14);
    Button4 = new PlovikButton(this);
    Button4->SetCaption("Inch");
    Button4->SetTabStop(false);
}
