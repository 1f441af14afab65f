#pragma once
#include "controls/plovikbtn.h"

class THoleCirErr1 : public TForm {
public:
    THoleCirErr1();
};

extern THoleCirErr1* HoleCirErr1;
