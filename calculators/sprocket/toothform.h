#pragma once
// The ANSI roller-chain sprocket tooth form and its DXF drawing of one tooth space.
#include <string>
#include <vector>

#include "shared/numbers.h"

// Every quantity is kept as the 6-byte real, each step computed in extended.
struct ToothForm {
    Real48 P, N, Dr;  // pitch, teeth, roller diameter
    Real48 Rp, Ds, A, B, M, T, E, W, V, F, H, S, Fs, Fc, Es, Ec, K;
};

// Works out the quantities in order; faults raise the class library's errors.
ToothForm ComputeToothForm(Real48 P, Real48 N, Real48 Dr);
Extended PitchDiameter(const ToothForm& t);
Extended OutsideDiameter(const ToothForm& t);

// Angle in degrees of the tooth tip seen from the left topping-curve centre.
Extended TipAngle(const ToothForm& t);

// The 120 lines of the drawing, without line ends, all numbers formatted.
std::vector<std::string> ToothDrawingLines(const ToothForm& t);
// The output box's text as a file name: upper-cased, ".DXF" added unless it
// appears anywhere in it.
std::string DxfFileName(const std::string& typed);
// Creates or replaces the file and writes each line with CR LF. A failure
// raises EInOutError and leaves no partial drawing behind.
void WriteToothDrawing(const std::string& fileName, const std::vector<std::string>& lines);
