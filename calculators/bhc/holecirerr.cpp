/*
 * Builds a fixed-size, screen-centred error dialog that asks for just two of angle, radius, X and
 * Y, with its whole layout done in the constructor.
 */
#include "calculators/bhc/holecirerr.h"

// Starts null and is not set by the constructor, so a form has to be assigned before use.
THoleCirErr1* HoleCirErr1 = nullptr;

THoleCirErr1::THoleCirErr1() : TForm("HoleCirErr1") {
    SetCaption("Error!");
    SetClientSize(352, 124);
    SetBorderStyle(bsDialog);
    SetBorderIcons(0);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetHelpContext(0);

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetFont(TFont{"MS Sans Serif", -16, clBlack, true});
    // Auto-size is off so that the text is centred across the full 341-unit width.
    Label1->SetAutoSize(false);
    Label1->SetAlignment(taCenter);
    Label1->SetCaption("Too Much Information!");
    Label1->SetBounds(6, 8, 341, 22);

    Label2 = new TLabel(this);
    Label2->SetName("Label2");
    Label2->SetFont(TFont{"MS Sans Serif", -13, clBlack, false});
    Label2->SetAutoSize(false);
    Label2->SetWordWrap(true);
    Label2->SetAlignment(taLeftJustify);
    Label2->SetCaption("Only Two of the these values are required:        Angle, Radius, X Coord, Y Coord.");
    Label2->SetBounds(6, 36, 341, 49);

    OKBtn = new PlovikButton(this);
    OKBtn->SetName("OKBtn");
    OKBtn->SetCaption("OK");
    OKBtn->SetColor(clSilver);
    OKBtn->SetDefault(true);
    // The modal result is the button's only action here; no click handler is attached.
    OKBtn->SetModalResult(mrOk);
    OKBtn->SetBounds(131, 88, 89, 30);
}
