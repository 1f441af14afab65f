#pragma once
#include "controls/plovikbtn.h"

class TFormtaper : public TForm {
public:
    TFormtaper();
    PlovikButton* Button3;
};

extern TFormtaper* Formtaper;
