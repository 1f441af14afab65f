#pragma once
#include "controls/plovikbtn.h"

class TLookupform1 : public TForm {
public:
    TLookupform1();
};

extern TLookupform1* Lookupform1;
