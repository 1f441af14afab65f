#pragma once
// The closing question: create a program group?
#include "platform/controls.h"

class TBtnBottomDlg : public TForm {
public:
    TBtnBottomDlg();
    TBevel* Bevel1;
    TLabel* Label1;
    TLabel* Label2;
    TBitBtn* YesBtn;
    TBitBtn* NoBtn;
};

extern TBtnBottomDlg* BtnBottomDlg;
