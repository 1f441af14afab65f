#pragma once
// The Trig window: a right triangle on page "Right", any triangle on page
// "Oblique" with its outline drawn behind the boxes.
#include <cstdint>

#include "controls/plovikbtn.h"

// The four outlines of the oblique page: P1 (lower left), P2 (top) and
// P3 (lower right) as x1, y1, x2, y2, x3, y3 in the paint box.
constexpr std::int16_t TriangleLayouts[4][6] = {
    {60, 300, 275, 20, 490, 300},   // no angle over 90 degrees
    {220, 300, 65, 20, 490, 300},   // obtuse at P1
    {60, 300, 275, 160, 490, 300},  // obtuse at P2
    {60, 300, 490, 20, 330, 300},   // obtuse at P3
};

class TFormTrig : public TForm {
public:
    TFormTrig();

    TNotebook* Notebook1;
    TTabSet* TabSet1;

    // Page "Right".
    TImage* Image1;
    TEdit* Edit1;  // side a, the vertical leg
    TEdit* Edit2;  // side b, the horizontal leg
    TEdit* Edit3;  // side c, the hypotenuse
    TEdit* Edit4;  // angle A, opposite a
    TEdit* Edit5;  // angle B, opposite b
    TEdit* Edit6;  // the right angle, never written
    TRadioButton* RadioButton1;
    TRadioButton* RadioButton2;
    TRadioButton* RadioButton3;
    TRadioButton* RadioButton4;
    TRadioButton* RadioButton5;
    PlovikButton* Button1;  // "&Clear"
    PlovikButton* Button2;  // units
    PlovikButton* Button3;  // angle form

    // Page "Oblique".
    TPaintBox* PaintBox1;
    TEdit* Edit7;   // side P1P2
    TEdit* Edit8;   // side P2P3
    TEdit* Edit9;   // side P3P1
    TEdit* Edit10;  // angle at P2
    TEdit* Edit11;  // angle at P1
    TEdit* Edit12;  // angle at P3
    TRadioButton* RadioButton7;
    TRadioButton* RadioButton8;
    TRadioButton* RadioButton9;
    TRadioButton* RadioButton10;
    TRadioButton* RadioButton11;
    TRadioButton* RadioButton12;
    PlovikButton* Button4;  // "&Clear"
    PlovikButton* Button5;  // units
    PlovikButton* Button6;  // angle form

    // Right page and frame.
    std::int16_t Boxes() const;
    std::int16_t Whichone() const;
    void Edit1Exit(TObject* Sender);
    void Calculate();
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
    void RadioButtonClick(TObject* Sender);
    void TabSet1Click(TObject* Sender);
    void Notebook1PageChanged(TObject* Sender);

    // Oblique page.
    std::int16_t Boxes1() const;
    std::int16_t Whichone1() const;
    void Edit7Exit(TObject* Sender);
    void Edit10Exit(TObject* Sender);
    bool AnglesOK();
    void Calculate1();
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);
    void Button6Click(TObject* Sender);
    // Layout 0 chooses from the angles; 1 to 4 are rows of TriangleLayouts.
    void Draw(std::uint8_t Layout);
};

extern TFormTrig* FormTrig;
