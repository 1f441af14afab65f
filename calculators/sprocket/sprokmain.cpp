#include "calculators/sprocket/sprokmain.h"

Tsprokmain* sprokmain = nullptr;

Tsprokmain::Tsprokmain() : TForm("sprokmain") {
    SetCaption("Sprocket Calc");
    SetClientSize(331, 246);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(13);
}
