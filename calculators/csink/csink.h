#pragma once
#include "controls/plovikbtn.h"

class TCSink : public TForm {
public:
    TCSink();
    PlovikButton* Button2;
};

extern TCSink* CSink;
