#pragma once
// Conversions of box texts between units and angle forms, size texts, and
// the small trigonometric routines the calculators share. Every text routine
// returns an empty text for an empty one.
#include <string>
#include <vector>

#include "shared/numbers.h"

// One degree in radians.
constexpr Extended RAD = 0.017453292519943296L;

std::string MMToInch(const std::string& s, int precision, int digits);
std::string InchToMM(const std::string& s, int precision, int digits);
std::string FeetToMeters(const std::string& s, int precision, int digits);
std::string MetersToFeet(const std::string& s, int precision, int digits);
std::string TaperFtToAngle(const std::string& s, int precision, int digits);
std::string AngleToTaperFt(const std::string& s, int precision, int digits);
std::string TaperMToAngle(const std::string& s, int precision, int digits);
std::string AngleToTaperM(const std::string& s, int precision, int digits);
std::string TPIToPitch(const std::string& s, int digits);
std::string PitchToTPI(const std::string& s, int digits);
// Decimal degrees to degrees°minutes'seconds"; a text already in that form is returned unchanged.
std::string DegToDMS(const std::string& s);
// Degrees, minutes and seconds to decimal degrees; a plain decimal text is returned unchanged.
std::string DMSToDeg(const std::string& s, int precision, int digits);
// "1 3/64", "3/8", "#10" or a decimal to a decimal text.
std::string SizeToDec(const std::string& s, int precision, int digits);

Extended Tan(Extended x);
Extended Cot(Extended x);
Extended ArcCos(Extended x);
Extended ArcSin(Extended x);
Extended Hypotenuse(Extended a, Extended b);
Extended Leg(Extended h, Extended b);

// Position (1-based, in characters) in s of the first entry of list that occurs; 0 when none does.
int PosOfAny(const std::vector<std::string>& list, const std::string& s);
