#pragma once
#include "controls/plovikbtn.h"

class TFormBHC : public TForm {
public:
    TFormBHC();
    PlovikButton* Button3;
};

extern TFormBHC* FormBHC;
