#pragma once
// The program's lasting settings: one 84-byte little-endian record, mirrored
// in a binary file beside the program.
#include <array>
#include <cstdint>
#include <string>

#include "shared/numbers.h"

struct TSettings {
    std::int16_t ListAccuracy = 0;   // decimals of the hole list, 3..6
    Extended DefaultKerfIn = 0;      // saw kerf, inches
    Extended DefaultKerfMM = 0;      // saw kerf, millimetres
    Extended BarLengthFt[3] = {};    // stock bar lengths, feet (elements 1..3 at 0..2)
    Extended BarLengthM[3] = {};     // stock bar lengths, metres
    std::int16_t DefaultUnits = 0;   // 0 = inch, any other value = mm
};

constexpr std::size_t SettingsRecordSize = 84;

// The one record; all zeros until the first load.
extern TSettings Settings;

// The file's record layout, byte for byte.
std::array<std::uint8_t, SettingsRecordSize> SettingsToBytes(const TSettings& s);
TSettings SettingsFromBytes(const std::array<std::uint8_t, SettingsRecordSize>& b);

// The program's own path with its extension replaced by ".INI".
std::string SettingsFileName();
// Tests put the program elsewhere; an empty path means the running program.
void SetSettingsProgramPath(const std::string& path);
void LoadSettings();
void SaveSettings();
