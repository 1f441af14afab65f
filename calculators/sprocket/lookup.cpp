/*
 * Builds the modal table of roller chains and fills its grid with one title row and fourteen
 * chains. The dialog hands back no values itself: its buttons only set the modal result, and the
 * caller then reads the cells of the selected row. The selection stays in the grid between
 * openings.
 */
#include "calculators/sprocket/lookup.h"

#include "shared/numbers.h"

// The constructor does not set this pointer. Whoever creates the dialog must store it here before
// the sprocket window's Lookup uses it.
TLookupform1* Lookupform1 = nullptr;

TLookupform1::TLookupform1() : TForm("Lookupform1") {
    SetCaption("ANSI Roller Chain Dimensions");
    SetClientSize(322, 395);
    SetBorderStyle(bsDialog);
    SetPosition(TFormPosition::poScreenCenter);
    SetColor(clSilver);
    SetFont(TFont{"MS Sans Serif", -14, clBlack, true});
    SetHelpContext(0);

    StringGrid1 = new TStringGrid(this);
    StringGrid1->SetName("StringGrid1");
    StringGrid1->SetBounds(8, 8, 210, 377);
    // Columns and rows must match the 15 by 3 table in FormCreate.
    StringGrid1->SetColCount(3);
    StringGrid1->SetRowCount(15);
    // The fixed title row cannot be selected, so a caller's row index starts at 1.
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetDefaultColWidth(70);
    StringGrid1->SetDefaultRowHeight(24);
    StringGrid1->SetFixedColor(clSilver);
    StringGrid1->SetRowSelect(true);
    StringGrid1->SetTabOrder(0);

    PlovikButton1 = new PlovikButton(this);
    PlovikButton1->SetName("PlovikButton1");
    PlovikButton1->SetBounds(224, 88, 89, 33);
    PlovikButton1->SetCaption("OK");
    // Enter presses OK through this, as Escape presses Cancel below.
    PlovikButton1->SetDefault(true);
    PlovikButton1->SetModalResult(mrOk);
    PlovikButton1->SetTabOrder(1);

    BitBtn1 = new PlovikButton(this);
    BitBtn1->SetName("BitBtn1");
    BitBtn1->SetBounds(224, 136, 89, 33);
    BitBtn1->SetCaption("Cancel");
    BitBtn1->SetCancel(true);
    BitBtn1->SetModalResult(mrCancel);
    BitBtn1->SetTabOrder(2);

    // Has to come last, since it writes into a grid that must already exist with its full size.
    FormCreate(this);
}

void TLookupform1::FormCreate(TObject*) {
    static const char* const table[15][3] = {
        {"No.", "Pitch", "Roll Dia."}, {"25", "0.250", "0.130"},   {"35", "0.375", "0.200"},
        {"41", "0.500", "0.306"},      {"40", "0.500", "0.312"},   {"50", "0.625", "0.400"},
        {"60", "0.750", "0.469"},      {"80", "1.000", "0.625"},   {"100", "1.250", "0.750"},
        {"120", "1.500", "0.875"},     {"140", "1.750", "1.000"},  {"160", "2.000", "1.125"},
        {"180", "2.250", "1.406"},     {"200", "2.500", "1.562"},  {"240", "3.000", "1.875"},
    };
    // The pitches and diameters in the user's separator, so that they reach the sprocket as numbers.
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 3; ++col)
            StringGrid1->SetCell(col, row, row > 0 && col > 0 ? RegionalNumber(table[row][col]) : table[row][col]);
}
