#pragma once
// Tap drill chart with the 60-degree thread calculator below it.
#include "controls/plovikbtn.h"
#include "shared/numbers.h"

class TDrillchart : public TForm {
public:
    TDrillchart();

    TGroupBox* GroupBox1;  // the thread calculator
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;  // pitch unit
    TLabel* Label8;
    TEdit* Edit1;  // major diameter
    TEdit* Edit2;  // pitch: threads per inch, or mm per thread
    TEdit* Edit3;  // % thread
    TEdit* Edit4;  // minor diameter, the tap drill
    TEdit* Edit5;  // pitch diameter, only written
    PlovikButton* Button4;  // Calculate
    PlovikButton* Button1;  // units
    PlovikButton* Button2;  // Clear
    TStringGrid* StringGrid1;
    PlovikButton* Button3;  // Close
    PlovikButton* Button5;  // Help

    int Boxes() const;
    int Whichone() const;
    void Calculate();
    // Selects the first drill larger than the diameter (inches).
    void Findsize(Real48 x);

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void FormKeyPress(TObject* Sender, char& Key);
    void Edit1Exit(TObject* Sender);
    void Edit3Exit(TObject* Sender);
    void Edit5Exit(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);
};

extern TDrillchart* Drillchart;
