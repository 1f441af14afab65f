#pragma once
#include "controls/plovikbtn.h"

class TBendallw : public TForm {
public:
    TBendallw();
    PlovikButton* Button1;
};

extern TBendallw* Bendallw;
