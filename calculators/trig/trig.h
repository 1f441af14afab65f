#pragma once
#include "controls/plovikbtn.h"

class TFormTrig : public TForm {
public:
    TFormTrig();
    PlovikButton* Button2;
    PlovikButton* Button5;
};

extern TFormTrig* FormTrig;
