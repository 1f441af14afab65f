#pragma once
#include "controls/plovikbtn.h"

class THoleCirErr2 : public TForm {
public:
    THoleCirErr2();
};

extern THoleCirErr2* HoleCirErr2;
