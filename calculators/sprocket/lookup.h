#pragma once
#include "controls/plovikbtn.h"

// The table of standard roller chains the sprocket window's Lookup shows.
class TLookupform1 : public TForm {
public:
    TLookupform1();

    TStringGrid* StringGrid1;
    PlovikButton* PlovikButton1;  // OK
    PlovikButton* BitBtn1;        // Cancel

    void FormCreate(TObject* Sender);
};

extern TLookupform1* Lookupform1;
