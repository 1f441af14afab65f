#pragma once
#include "controls/plovikbtn.h"

class TFormArcs : public TForm {
public:
    TFormArcs();
    PlovikButton* Button3;
};

extern TFormArcs* FormArcs;
