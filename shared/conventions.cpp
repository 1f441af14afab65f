#include "shared/conventions.h"

#include "shared/conversions.h"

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
        bit <<= 1;
    }
    return mask;
}

void EnterMovesToNextControl(TForm* form, char& key) {
    if (key != 13) return;
    form->SelectNext(form->ActiveControl(), true);
    key = 0;
}

bool ToggleUnits(TControl* button, std::initializer_list<TEdit*> boxes, int precision, int digits) {
    const std::string caption = button->Caption();
    if (caption == "Inch") {
        for (TEdit* e : boxes) e->SetText(InchToMM(e->Text(), precision, digits));
        button->SetCaption("mm");
        return true;
    }
    if (caption == "mm") {
        for (TEdit* e : boxes) e->SetText(MMToInch(e->Text(), precision, digits));
        button->SetCaption("Inch");
        return true;
    }
    return false;
}

bool ToggleAngles(TControl* button, std::initializer_list<TEdit*> boxes, int precision, int digits) {
    const std::string caption = button->Caption();
    if (caption == "D.D.") {
        for (TEdit* e : boxes) e->SetText(DegToDMS(e->Text()));
        button->SetCaption("D.M.S.");
        return true;
    }
    if (caption == "D.M.S.") {
        for (TEdit* e : boxes) e->SetText(DMSToDeg(e->Text(), precision, digits));
        button->SetCaption("D.D.");
        return true;
    }
    return false;
}
