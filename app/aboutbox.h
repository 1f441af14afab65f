#pragma once
// The About box.
#include "controls/plovikbtn.h"
#include "controls/shelllink.h"

// "About": product and version, and a link to the read-me file.
class TAboutBox1 : public TForm {
public:
    TAboutBox1();
    TPanel* Panel1;
    TImage* ProgramIcon;
    TLabel* ProductName;
    TLabel* Version;
    TLabel* Copyright;
    TLabel* Comments;
    TShellLink* ShellLink1;
    PlovikButton* OKButton;
    void FormActivate(TObject* Sender);
    void OKButtonClick(TObject* Sender);
};
extern TAboutBox1* AboutBox1;
