/*
 * Builds a fixed-size, screen-centred error dialog that asks for one of four hole-circle values to
 * be left empty, with its whole layout done in the constructor.
 */
#include "calculators/bhc/holecirerr2.h"

THoleCirErr2* HoleCirErr2 = nullptr;

THoleCirErr2::THoleCirErr2() : TForm("HoleCirErr2") {
    SetCaption("Error!");
    SetClientSize(300, 141);
    SetBorderStyle(bsDialog);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    // Label2 sets no font of its own, unlike Label1, which overrides this one.
    SetFont(TFont{"MS Sans Serif", -13, clBlack, true});
    SetHelpContext(0);

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetFont(TFont{"MS Sans Serif", -16, clBlack, true});
    Label1->SetAutoSize(false);
    Label1->SetAlignment(taCenter);
    Label1->SetCaption("Too Much Information!");
    Label1->SetBounds(2, 10, 297, 22);

    Label2 = new TLabel(this);
    Label2->SetName("Label2");
    Label2->SetAutoSize(false);
    Label2->SetWordWrap(true);
    Label2->SetAlignment(taCenter);
    // The doubled ampersand shows as a single one, since a lone ampersand in a caption marks a
    // shortcut key.
    Label2->SetCaption("     Leave one of these values empty :          Holes, Radius, Hole Dia. && Web Dist. ");
    Label2->SetBounds(2, 40, 297, 49);

    OKBtn = new PlovikButton(this);
    OKBtn->SetName("OKBtn");
    OKBtn->SetCaption("OK");
    OKBtn->SetColor(clSilver);
    OKBtn->SetDefault(true);
    OKBtn->SetModalResult(mrOk);
    // Centred by hand: (300 - 89) / 2 is 105.5, so a new width needs a new left.
    OKBtn->SetBounds(105, 100, 89, 30);
}
