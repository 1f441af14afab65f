#pragma once
// The dovetail windows: a male dovetail measured over two pins and a female
// slot measured between two pins. Both are built alike on this base.
#include "controls/plovikbtn.h"
#include "shared/numbers.h"

class TDovetailForm : public TForm {
public:
    enum class Kind { External, Internal };

    TEdit* Edit1;  // W, wide width
    TEdit* Edit2;  // M, pin measurement
    TEdit* Edit3;  // N, narrow width
    TEdit* Edit4;  // A, angle in decimal degrees
    TEdit* Edit5;  // H, depth
    TEdit* Edit6;  // D, pin diameter
    TImage* Image1;
    PlovikButton* Button2;  // Calculate
    PlovikButton* Button1;  // Clear
    PlovikButton* Button3;  // units
    PlovikButton* Button4;  // Print

    int Boxes() const;
    int Whichone() const;
    void Calculate();
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Edit1Exit(TObject* Sender);
    void Button3Click(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
    void Button4Click(TObject* Sender);

protected:
    TDovetailForm(const std::string& name, Kind kind);

private:
    Kind kind_;
};

// The pin-contact construction: the flank through a corner at horizontal
// distance a and height H - D/2 from the pin's centre, tangent to the pin.
// Returns the dovetail angle in degrees.
Extended PinContactAngle(Extended a, Extended H, Extended D);
