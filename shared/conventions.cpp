/*
 * Sets up calculator windows and carries out their unit and angle toggles in two phases.
 * PendingTexts first collects the converted texts and the new button caption without touching a
 * control; Write then puts them on screen. HandUnitsTo runs a units button's own click handler
 * under a file-wide flag, and that flag makes PendingTexts tolerate boxes it can't convert.
 */
#include "shared/conventions.h"

#include "platform/exceptions.h"
#include "shared/conversions.h"

namespace {
// Click handlers take no argument that could say who pressed, so this flag carries it to the
// PendingTexts objects they create. Only HandUnitsTo changes it.
bool g_handing_over_units = false;
}  // namespace

void SetUpCalculatorWindow(TForm* form, const std::string& caption, int clientWidth, int clientHeight, const TFont& font,
                           int helpTopic) {
    form->SetCaption(caption);
    form->SetClientSize(clientWidth, clientHeight);
    form->SetBorderStyle(bsSingle);
    form->SetBorderIcons(biSystemMenu | biMinimize);
    form->SetPosition(TFormPosition::poScreenCenter);
    form->SetColor(clSilver);
    form->SetFont(font);
    form->SetKeyPreview(true);
    form->SetHelpContext(helpTopic);
}

int FilledBoxes(std::initializer_list<const TEdit*> boxes) {
    int n = 0;
    for (const TEdit* e : boxes)
        if (!e->Text().empty()) ++n;
    return n;
}

int FilledMask(std::initializer_list<const TEdit*> boxes) {
    int mask = 0, bit = 1;
    for (const TEdit* e : boxes) {
        if (!e->Text().empty()) mask |= bit;
        // Shifts for empty boxes too, so a bit stands for a place in the list: with the first and
        // third of three boxes filled, the mask is 1 + 4 = 5.
        bit <<= 1;
    }
    return mask;
}

void EnterMovesToNextControl(TForm* form, char& key) {
    if (key != 13) return;
    form->SelectNext(form->ActiveControl(), true);
    // A zero key tells the form's key handling that nothing is left for the focused control to
    // process.
    key = 0;
}

// Control and kind together form the key, so one control can have both a text and a caption
// pending. The pointer goes into entries_ and may dangle once Set adds an entry.
const PendingTexts::Entry* PendingTexts::Find(const TControl* control, Kind kind) const {
    for (const Entry& e : entries_)
        if (e.control == control && e.kind == kind) return &e;
    return nullptr;
}

void PendingTexts::Set(TControl* control, Kind kind, std::string value) {
    for (Entry& e : entries_)
        if (e.control == control && e.kind == kind) {
            e.value = std::move(value);
            return;
        }
    entries_.push_back({control, kind, std::move(value)});
}

// Reading the pending value first lets conversions chain: a second one on the same box starts from
// the first one's result, so a box listed twice is converted twice.
std::string PendingTexts::Text(const TEdit* box) const {
    const Entry* e = Find(box, EditText);
    return e ? e->value : box->Text();
}

std::string PendingTexts::Text(const TComboBox* box) const {
    const Entry* e = Find(box, ComboText);
    return e ? e->value : box->Text();
}

std::string PendingTexts::Caption(const TControl* control) const {
    const Entry* e = Find(control, CaptionText);
    return e ? e->value : control->Caption();
}

void PendingTexts::SetText(TEdit* box, std::string text) { Set(box, EditText, std::move(text)); }
void PendingTexts::SetText(TComboBox* box, std::string text) { Set(box, ComboText, std::move(text)); }
void PendingTexts::SetCaption(TControl* control, std::string caption) {
    Set(control, CaptionText, std::move(caption));
}

// The conversion runs before Set is entered, so a throw leaves entries_ unchanged. During a
// handover, conversion and math errors are swallowed and the box gets no new entry; other
// exceptions always pass through.
void PendingTexts::Converted(TControl* control, Kind kind, const std::string& text, const Conversion& convert) {
    try {
        Set(control, kind, convert(text));
    } catch (const EConvertError&) {
        if (!g_handing_over_units) throw;
    } catch (const EMathError&) {
        if (!g_handing_over_units) throw;
    }
}

void PendingTexts::Convert(std::initializer_list<TEdit*> boxes, std::string (*convert)(const std::string&, int, int),
                           int precision, int digits) {
    for (TEdit* e : boxes) Convert(e, [&](const std::string& s) { return convert(s, precision, digits); });
}

void PendingTexts::Convert(TEdit* box, const Conversion& convert) { Converted(box, EditText, Text(box), convert); }
void PendingTexts::Convert(TComboBox* box, const Conversion& convert) {
    Converted(box, ComboText, Text(box), convert);
}

void PendingTexts::Write() {
    for (const Entry& e : entries_) {
        switch (e.kind) {
            // The cast relies on the SetText overloads, which pair EditText with a TEdit and
            // ComboText with a TComboBox.
            case EditText: static_cast<TEdit*>(e.control)->SetText(e.value); break;
            case ComboText: static_cast<TComboBox*>(e.control)->SetText(e.value); break;
            case CaptionText: e.control->SetCaption(e.value); break;
        }
    }
    entries_.clear();
}

bool ToggleUnits(TControl* button, std::initializer_list<TEdit*> boxes, int precision, int digits) {
    const std::string caption = button->Caption();
    if (caption != "Inch" && caption != "mm") return false;
    // The caption names the unit the boxes are in now: under "Inch" a box holding 2 becomes 50.8
    // and the button turns to "mm".
    const bool toMM = caption == "Inch";
    PendingTexts t;
    t.Convert(boxes, toMM ? InchToMM : MMToInch, precision, digits);
    t.SetCaption(button, toMM ? "mm" : "Inch");
    t.Write();
    return true;
}

bool ToggleAngles(TControl* button, std::initializer_list<TEdit*> boxes, int precision, int digits) {
    const std::string caption = button->Caption();
    PendingTexts t;
    if (caption == "D.D.") {
        // DegToDMS takes no precision or digits, so its result is stored directly: 12.5 becomes 12
        // degrees, 30 minutes, 0 seconds. Text that already has a D.M.S. mark comes back
        // unchanged.
        for (TEdit* e : boxes) t.SetText(e, DegToDMS(e->Text()));
        t.SetCaption(button, "D.M.S.");
    } else if (caption == "D.M.S.") {
        t.Convert(boxes, DMSToDeg, precision, digits);
        t.SetCaption(button, "D.D.");
    } else {
        return false;
    }
    t.Write();
    return true;
}

bool HandingOverUnits() { return g_handing_over_units; }

void HandUnitsTo(TControl* unitsButton, const std::string& caption) {
    auto isUnit = [](const std::string& c) { return c == "Inch" || c == "mm"; };
    const std::string shown = unitsButton->Caption();
    if (shown != caption && isUnit(shown) && isUnit(caption) && unitsButton->OnClick) {
        // The destructor clears the flag even when the handler throws; otherwise later presses by
        // the user would silently skip bad boxes.
        struct Pressing {
            Pressing() { g_handing_over_units = true; }
            ~Pressing() { g_handing_over_units = false; }
        };
        Application->Dispatch([unitsButton] {
            Pressing pressing;
            try {
                unitsButton->OnClick(unitsButton);
            } catch (const EConvertError&) {
                // A box left as it was: what the press works out from it is not worked out.
            }
        });
    }
    // Also covers a button that was not pressed, for want of a handler or because a caption is no
    // unit.
    if (unitsButton->Caption() != caption) unitsButton->SetCaption(caption);
}
