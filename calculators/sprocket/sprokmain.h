#pragma once
#include <memory>

#include "controls/plovikbtn.h"
#include "platform/services.h"

// Pitch and outside diameter of a roller-chain sprocket, and the DXF drawing
// of one tooth space.
class Tsprokmain : public TForm {
public:
    Tsprokmain();

    PlovikButton* Button4;  // Output File
    TEdit* Edit4;           // output file name
    TLabel* Label1;
    TEdit* Edit1;  // pitch
    TLabel* Label3;
    TEdit* Edit3;  // roller diameter
    TLabel* Label2;
    TEdit* Edit2;  // number of teeth
    TLabel* Label5;
    TEdit* Edit5;  // pitch diameter
    TLabel* Label6;
    TEdit* Edit6;           // outside diameter
    PlovikButton* Button3;  // Lookup
    PlovikButton* Button2;  // Execute
    PlovikButton* Button1;  // Clear
    std::unique_ptr<TSaveDialog> SaveDialog1;

    void Button2Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
};

extern Tsprokmain* sprokmain;
