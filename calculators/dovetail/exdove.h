#pragma once
#include "controls/plovikbtn.h"

class TFormExDove : public TForm {
public:
    TFormExDove();
    PlovikButton* Button3;
};

extern TFormExDove* FormExDove;
