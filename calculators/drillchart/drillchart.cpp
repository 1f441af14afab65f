#include "calculators/drillchart/drillchart.h"

TDrillchart* Drillchart = nullptr;

TDrillchart::TDrillchart() : TForm("Drillchart") {
    SetCaption("Drill Chart");
    SetClientSize(500, 400);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(12);
    Button1 = new PlovikButton(this);
    Button1->SetCaption("Inch");
    Button1->SetTabStop(false);
}
