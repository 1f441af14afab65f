#include "calculators/feeds/feedsped.h"

Tfeedsped* feedsped = nullptr;

Tfeedsped::Tfeedsped() : TForm("feedsped") {
    SetCaption("Feeds & Speeds");
    SetClientSize(445, 382);
    SetBorderStyle(bsSingle);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(11);
    Button4 = new PlovikButton(this);
    Button4->SetCaption("Inch");
    Button4->SetTabStop(false);
}
