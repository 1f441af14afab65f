#include "calculators/taper/taper.h"

TFormtaper* Formtaper = nullptr;

TFormtaper::TFormtaper() : TForm("Formtaper") {
    SetCaption("Tapers");
    SetClientSize(404, 441);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(8);
    Button3 = new PlovikButton(this);
    Button3->SetCaption("Inch");
    Button3->SetTabStop(false);
}
