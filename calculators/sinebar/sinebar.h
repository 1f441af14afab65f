#pragma once
#include "controls/plovikbtn.h"

class TFormSine : public TForm {
public:
    TFormSine();
    PlovikButton* Button3;
};

extern TFormSine* FormSine;
