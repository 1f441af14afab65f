/*
 * Builds the About dialog once in its constructor and completes it on activation. The constructor
 * lays out a bevelled panel with picture, labels and read-me link, puts the OK button below it and
 * wires the two handlers. The version label starts without a number, which FormActivate adds from
 * VersionText, so the dialog must be shown before that label is complete.
 */
#include "app/aboutbox.h"

#include "app/toolbar.h"
#include "platform/files.h"

TAboutBox1* AboutBox1 = nullptr;

namespace {

const char* const kProgramIcon = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
<rect x="1" y="1" width="30" height="30" fill="#c0c0c0" stroke="#000" stroke-width="1"/>
<rect x="4" y="4" width="24" height="7" fill="#fff" stroke="#000" stroke-width="1"/>
<path d="M6 27 L6 14 L19 27 Z" fill="#ffff00" stroke="#000" stroke-width="1.2"/>
<path d="M6 24 L9 24 L9 27" fill="none" stroke="#000" stroke-width="1"/>
<circle cx="24" cy="19" r="4.5" fill="#fff" stroke="#000" stroke-width="1.2"/>
<path d="M24 13.5 V24.5 M18.5 19 H29.5" stroke="#000" stroke-width="0.8"/>
<text x="26.5" y="10" font-family="sans-serif" font-size="6" text-anchor="end">4.2</text>
</svg>)";

}  // namespace

TAboutBox1::TAboutBox1() : TForm("AboutBox1") {
    SetCaption("About");
    SetClientSize(281, 230);
    SetBorderStyle(bsDialog);
    SetColor(clSilver);
    SetFont(TFont{"System", -16, clBlack});
    SetPosition(TFormPosition::poScreenCenter);
    OnActivate = [this](TObject* s) { FormActivate(s); };

    Panel1 = new TPanel(this);
    Panel1->SetBounds(8, 8, 265, 177);
    Panel1->SetBevelInner(bvRaised);
    Panel1->SetBevelOuter(bvLowered);

    ProgramIcon = new TImage(Panel1);
    ProgramIcon->SetBounds(12, 12, 39, 39);
    ProgramIcon->SetStretch(true);
    ProgramIcon->SetSvg(kProgramIcon);

    const TFont labelFont{"MS Sans Serif", -15, clBlack, true};
    // Left, width and height given here are starting values that callers may override. ProductName
    // moves right to 64 to clear the icon, which ends at 12 + 39 = 51.
    auto label = [&](int top, const std::string& text) {
        auto* l = new TLabel(Panel1);
        l->SetFont(labelFont);
        l->SetBounds(12, top, 10, 10);
        l->SetCaption(text);
        return l;
    };
    ProductName = label(16, "Tarnwick");
    ProductName->SetLeft(64);
    Version = label(62, "Version:");
    // AutoSize goes off before the bounds are set, so the label keeps its full 249 width and
    // taCenter has room to centre the text.
    Version->SetAutoSize(false);
    Version->SetBounds(8, 62, 249, 20);
    Version->SetAlignment(taCenter);
    Copyright = label(92, "Calculators for the machine shop");
    Comments = label(114, "How to start it:");

    ShellLink1 = new TShellLink(Panel1);
    ShellLink1->SetFont(TFont{"System", -16, clBlue, false, false, true});
    TFont focus{"System", -13, clMaroon};
    focus.Underline = true;
    ShellLink1->SetFocusFont(focus);
    ShellLink1->SetHint("Follow Internet Link");
    ShellLink1->SetShowHint(true);
    ShellLink1->SetBounds(12, 140, 10, 10);
    ShellLink1->SetCaption("Readme.txt");
    // The folder is taken from the program's own path, so the link does not depend on the working
    // directory.
    ShellLink1->SetLink(ExtractFileDir(ProgramFilePath()) + "/Readme.txt");

    OKButton = new PlovikButton(this);
    OKButton->SetBounds(96, 193, 89, 33);
    OKButton->SetCaption("OK");
    OKButton->OnClick = [this](TObject* s) { OKButtonClick(s); };
    SetActiveControl(OKButton);
}

// Writes the whole caption instead of appending, so repeated activations give the same text.
void TAboutBox1::FormActivate(TObject*) { Version->SetCaption("Version: " + VersionText); }

void TAboutBox1::OKButtonClick(TObject*) { Close(); }
