/*
 * Builds the fixed-size yes/no box that ends an install. The constructor makes every control with
 * the form as owner and attaches no event code. The answer travels as the modal result:
 * TForm1::InstallApp calls ShowModal() and sends the group commands on mrYes.
 */
#include "setup/btnbottomdlg.h"

TBtnBottomDlg* BtnBottomDlg = nullptr;

namespace {
const char* const kYesGlyph =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><path d="M2 8.5 L6 12.5 L14 3.5" fill="none" stroke="#008000" stroke-width="2.4"/></svg>)";
}

TBtnBottomDlg::TBtnBottomDlg() : TForm("BtnBottomDlg") {
    SetCaption("Almost Finished");
    SetClientSize(325, 175);
    SetBorderStyle(bsDialog);
    SetBorderIcons(0);
    SetPosition(TFormPosition::poScreenCenter);
    SetFont(TFont{"MS Sans Serif", -14, clBlack, true});

    Bevel1 = new TBevel(this);
    Bevel1->SetName("Bevel1");
    Bevel1->SetBounds(10, 10, 303, 111);
    Bevel1->SetShape(TBevelShape::bsFrame);

    const TFont question{"MS Sans Serif", -17, clBlack, true};
    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetAutoSize(false);
    Label1->SetWordWrap(true);
    Label1->SetFont(question);
    Label1->SetBounds(24, 18, 281, 25);
    Label1->SetCaption("Setup has finished copying files.");

    Label2 = new TLabel(this);
    Label2->SetName("Label2");
    // With auto-size off the text wraps inside the given bounds; a longer question needs a taller
    // label and a taller Bevel1.
    Label2->SetAutoSize(false);
    Label2->SetWordWrap(true);
    Label2->SetFont(question);
    Label2->SetBounds(18, 54, 283, 43);
    Label2->SetCaption("Would like setup to create a group with icons?");

    YesBtn = new TBitBtn(this);
    YesBtn->SetName("YesBtn");
    YesBtn->SetBounds(49, 132, 95, 33);
    YesBtn->SetCaption("&Yes");
    // Set by hand because this button is given no kind; InstallApp compares with mrYes exactly.
    YesBtn->SetModalResult(mrYes);
    YesBtn->SetGlyphSvg(kYesGlyph);

    NoBtn = new TBitBtn(this);
    NoBtn->SetName("NoBtn");
    NoBtn->SetBounds(170, 132, 95, 33);
    NoBtn->SetKind(bkNo);

    SetActiveControl(YesBtn);
}
