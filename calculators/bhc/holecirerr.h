#pragma once
#include "controls/plovikbtn.h"

// "Too Much Information!": more than two of angle, radius, X and Y given.
class THoleCirErr1 : public TForm {
public:
    THoleCirErr1();
    TLabel* Label1;
    TLabel* Label2;
    PlovikButton* OKBtn;
};

extern THoleCirErr1* HoleCirErr1;
