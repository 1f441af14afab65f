#pragma once
// Socket head cap screw data: the dimensions of one size from the inch or
// the metric table, stepped through or looked up by a typed dimension.
#include <array>
#include <cstdint>
#include <string>

#include "controls/plovikbtn.h"

class PendingTexts;

constexpr int InchScrewRows = 32;
constexpr int MetricScrewRows = 18;

// Columns 1..5: head diameter, head height, counterbore, clearance hole, hex key.
extern const std::array<std::array<float, 5>, InchScrewRows> InchScrewTable;
// Per row: the hex key as written, and the screw size.
struct InchScrewTexts {
    const char* Key;
    const char* Size;
};
extern const std::array<InchScrewTexts, InchScrewRows> InchScrewText;
extern const std::array<std::array<float, 5>, MetricScrewRows> MetricScrewTable;

class TSHData : public TForm {
public:
    TSHData();

    TImage *Image1, *Image2, *Image3;
    TEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7;
    TLabel *Label1, *Label2;
    PlovikButton* Button4;  // bolt series
    PlovikButton* Button5;  // unit of the shown dimensions
    PlovikButton* Button2;  // Smaller
    PlovikButton* Button3;  // Larger
    PlovikButton* Button1;  // Clear

    // The row shown: 1..32 in the inch series, 1..18 in the metric series.
    std::int16_t SelectedSize = 1;

    void Refresh();
    void SetSize(const std::string& text, int column);
    // Into the texts the window is about to show, so that all six change or none.
    void ToMM(PendingTexts& texts);
    void ToIN(PendingTexts& texts);

    void Edit1Exit(TObject* Sender);
    void Edit2Exit(TObject* Sender);
    void Edit3Exit(TObject* Sender);
    void Edit4Exit(TObject* Sender);
    void Edit5Exit(TObject* Sender);
    void Edit6Exit(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);

private:
    bool InchSeries() const { return Button4->Caption() == "Inch"; }
    void DimensionExit(TEdit* box, int column);
};

extern TSHData* SHData;
