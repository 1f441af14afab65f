#pragma once
#include "controls/plovikbtn.h"

class TMaterialCalc : public TForm {
public:
    TMaterialCalc();
    PlovikButton* Button3;
};

extern TMaterialCalc* MaterialCalc;
