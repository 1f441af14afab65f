#pragma once
#include "controls/plovikbtn.h"

class Tfeedsped : public TForm {
public:
    Tfeedsped();
    PlovikButton* Button4;
};

extern Tfeedsped* feedsped;
