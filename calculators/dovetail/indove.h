#pragma once
#include "controls/plovikbtn.h"

class TFormInDove : public TForm {
public:
    TFormInDove();
    PlovikButton* Button3;
};

extern TFormInDove* FormInDove;
