#pragma once
#include "controls/plovikbtn.h"

class TSHData : public TForm {
public:
    TSHData();
    PlovikButton* Button4;
};

extern TSHData* SHData;
