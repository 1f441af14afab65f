#include "calculators/arcs/arcs.h"

TFormArcs* FormArcs = nullptr;

TFormArcs::TFormArcs() : TForm("FormArcs") {
    SetCaption("Arcs-Chords");
    SetClientSize(462, 303);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(7);
    Button3 = new PlovikButton(this);
    Button3->SetCaption("Inch");
    Button3->SetTabStop(false);
}
