#include "calculators/csink/csink.h"

TCSink* CSink = nullptr;

TCSink::TCSink() : TForm("CSink") {
    SetCaption("Counter Sink Calc");
    SetClientSize(393, 210);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(15);
    Button2 = new PlovikButton(this);
    Button2->SetCaption("Inch");
    Button2->SetTabStop(false);
}
