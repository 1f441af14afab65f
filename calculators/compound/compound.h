#pragma once
#include "controls/plovikbtn.h"

class TCompound : public TForm {
public:
    TCompound();
};

extern TCompound* Compound;
