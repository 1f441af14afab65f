#pragma once
// The ways of working every calculator window shares: counting filled
// boxes, Enter moving to the next control, and the units and angle toggles.
#include <initializer_list>
#include <string>

#include "platform/controls.h"

// The look most calculator windows share: a fixed single border with system
// menu and minimise box, silver, centred, key preview for Enter, a help topic.
void SetUpCalculatorWindow(TForm* form, const std::string& caption, int clientWidth, int clientHeight, const TFont& font,
                           int helpTopic);

// Number of boxes whose text is not empty (blanks count as filled).
int FilledBoxes(std::initializer_list<const TEdit*> boxes);
// Bit mask of the filled boxes: the first box 1, the next 2, then 4 ...
int FilledMask(std::initializer_list<const TEdit*> boxes);
// A window's key preview: Enter moves the focus to the next tab stop and is eaten.
void EnterMovesToNextControl(TForm* form, char& key);

// The units button: "Inch" rewrites each box with InchToMM and shows "mm";
// "mm" rewrites with MMToInch and shows "Inch"; any other caption does
// nothing. Returns true when it converted.
bool ToggleUnits(TControl* button, std::initializer_list<TEdit*> boxes, int precision, int digits);
// The angle button: "D.D." rewrites with DegToDMS and shows "D.M.S.";
// "D.M.S." rewrites with DMSToDeg and shows "D.D."; any other caption does nothing.
bool ToggleAngles(TControl* button, std::initializer_list<TEdit*> boxes, int precision, int digits);
// The units caption means inches.
inline bool IsInch(const TControl* unitsButton) { return unitsButton->Caption() == "Inch"; }
