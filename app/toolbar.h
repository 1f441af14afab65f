/*
 * Declares the launcher window and the global strings shared with the rest of the program.
 * Activation reloads the settings file and sets UnitsText from it, so it has to come before a
 * calculator is opened. A button's click handler then puts UnitsText on the units buttons of its
 * calculator, where it has them, and shows the window. The options handler changes the same text
 * when its dialog is accepted.
 */
#pragma once
// The launcher: fifteen picture buttons, one per calculator, and the Help menu.
#include <memory>
#include <string>

#include "platform/controls.h"

class TToolbar : public TForm {
public:
    TToolbar();
    ~TToolbar() override;

    TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton6,
        *SpeedButton7, *SpeedButton8, *SpeedButton9, *SpeedButton10, *SpeedButton11, *SpeedButton12, *SpeedButton13,
        *SpeedButton14, *SpeedButton15;
    // Owns the menu; the item pointers below are plain and must not be deleted through.
    std::unique_ptr<TMainMenu> MainMenu1;
    TMenuItem* Help1;
    TMenuItem* Contents1;
    TMenuItem* option1;
    TMenuItem* About1;

    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    void SpeedButton5Click(TObject* Sender);
    void SpeedButton6Click(TObject* Sender);
    void SpeedButton7Click(TObject* Sender);
    void SpeedButton8Click(TObject* Sender);
    void SpeedButton9Click(TObject* Sender);
    void SpeedButton10Click(TObject* Sender);
    void SpeedButton11Click(TObject* Sender);
    void SpeedButton12Click(TObject* Sender);
    void SpeedButton13Click(TObject* Sender);
    void SpeedButton14Click(TObject* Sender);
    void SpeedButton15Click(TObject* Sender);
    void Contents1Click(TObject* Sender);
    void option1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    void FormActivate(TObject* Sender);
};
extern TToolbar* Toolbar;

// "Inch" when DefaultUnits is 0, else "mm"; empty until the launcher's first activation.
extern std::string UnitsText;
// Needs extern here, because a const at namespace scope is otherwise private to its source file.
extern const std::string VersionText;
