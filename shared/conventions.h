#pragma once
// The ways of working every calculator window shares: counting filled
// boxes, Enter moving to the next control, and the units and angle toggles.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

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

// The new texts and captions of a toggle, all worked out before any is
// shown. A conversion that fails throws before Write, so the window keeps
// every box and caption as it was, never some boxes in the new unit under
// the old caption (or the other way round). While the launcher hands over
// the default unit (HandUnitsTo) a box whose text cannot be converted keeps
// it instead, and the rest goes on.
class PendingTexts {
public:
    using Conversion = std::function<std::string(const std::string&)>;
    // What the control will show: the text or caption set here, else its present one.
    std::string Text(const TEdit* box) const;
    std::string Text(const TComboBox* box) const;
    std::string Caption(const TControl* control) const;
    void SetText(TEdit* box, std::string text);
    void SetText(TComboBox* box, std::string text);
    void SetCaption(TControl* control, std::string caption);
    // Each box's text through a conversion (InchToMM and the like).
    void Convert(std::initializer_list<TEdit*> boxes, std::string (*convert)(const std::string&, int, int),
                 int precision, int digits);
    // One box's text through a conversion of its own.
    void Convert(TEdit* box, const Conversion& convert);
    void Convert(TComboBox* box, const Conversion& convert);
    // Shows everything set, in the order it was first set.
    void Write();

private:
    enum Kind { EditText, ComboText, CaptionText };
    struct Entry {
        TControl* control;
        Kind kind;
        std::string value;
    };
    const Entry* Find(const TControl* control, Kind kind) const;
    void Set(TControl* control, Kind kind, std::string value);
    void Converted(TControl* control, Kind kind, const std::string& text, const Conversion& convert);
    std::vector<Entry> entries_;
};

// The units button: "Inch" rewrites each box with InchToMM and shows "mm";
// "mm" rewrites with MMToInch and shows "Inch"; any other caption does
// nothing. Returns true when it converted. All boxes or none change.
bool ToggleUnits(TControl* button, std::initializer_list<TEdit*> boxes, int precision, int digits);
// The angle button: "D.D." rewrites with DegToDMS and shows "D.M.S.";
// "D.M.S." rewrites with DMSToDeg and shows "D.D."; any other caption does
// nothing. All boxes or none change.
bool ToggleAngles(TControl* button, std::initializer_list<TEdit*> boxes, int precision, int digits);
// The units caption means inches.
inline bool IsInch(const TControl* unitsButton) { return unitsButton->Caption() == "Inch"; }

// The launcher hands a units button the default unit. When the button shows
// the other unit, it is pressed, so that the window converts its boxes as
// its own button does; then the caption is the one handed over, whatever
// the press did. A box that cannot be converted keeps its text unreported;
// any other fault of the press shows in the error box.
void HandUnitsTo(TControl* unitsButton, const std::string& caption);
// True while HandUnitsTo presses a button.
bool HandingOverUnits();
