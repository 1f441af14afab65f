#pragma once
#include "controls/plovikbtn.h"

class TDrillchart : public TForm {
public:
    TDrillchart();
    PlovikButton* Button1;
};

extern TDrillchart* Drillchart;
