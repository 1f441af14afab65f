#pragma once
#include "controls/plovikbtn.h"

// "Too Much Information!": holes, radius, hole diameter and web all given.
class THoleCirErr2 : public TForm {
public:
    THoleCirErr2();
    TLabel* Label1;
    TLabel* Label2;
    PlovikButton* OKBtn;
};

extern THoleCirErr2* HoleCirErr2;
