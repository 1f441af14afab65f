#pragma once
#include "controls/plovikbtn.h"

class Tsprokmain : public TForm {
public:
    Tsprokmain();
};

extern Tsprokmain* sprokmain;
