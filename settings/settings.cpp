#include "settings/settings.h"

#include <cstring>

#include "platform/exceptions.h"
#include "platform/files.h"

TSettings Settings;

namespace {

std::string& ProgramPathOverride() {
    static std::string path;
    return path;
}

constexpr std::size_t ExtendedBytes = 10;

void PutInt16(std::uint8_t* p, std::int16_t v) {
    auto u = static_cast<std::uint16_t>(v);
    p[0] = static_cast<std::uint8_t>(u & 0xFF);
    p[1] = static_cast<std::uint8_t>(u >> 8);
}

std::int16_t GetInt16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

// x86-64 keeps long double as the x87 80-bit real, little-endian, in its first ten bytes.
void PutExtended(std::uint8_t* p, Extended v) { std::memcpy(p, &v, ExtendedBytes); }

Extended GetExtended(const std::uint8_t* p) {
    Extended v = 0;  // the six padding bytes of the in-memory form stay zero
    std::memcpy(&v, p, ExtendedBytes);
    return v;
}

TSettings Defaults() {
    TSettings s;
    s.ListAccuracy = 4;
    s.DefaultKerfIn = 0.04L;
    s.DefaultKerfMM = 1.0L;
    s.BarLengthFt[0] = 10;
    s.BarLengthFt[1] = 12;
    s.BarLengthFt[2] = 20;
    s.BarLengthM[0] = 3;
    s.BarLengthM[1] = 4;
    s.BarLengthM[2] = 6;
    s.DefaultUnits = 0;
    return s;
}

}  // namespace

std::array<std::uint8_t, SettingsRecordSize> SettingsToBytes(const TSettings& s) {
    std::array<std::uint8_t, SettingsRecordSize> b{};
    PutInt16(&b[0], s.ListAccuracy);
    PutExtended(&b[2], s.DefaultKerfIn);
    PutExtended(&b[12], s.DefaultKerfMM);
    for (int i = 0; i < 3; ++i) PutExtended(&b[22 + 10 * i], s.BarLengthFt[i]);
    for (int i = 0; i < 3; ++i) PutExtended(&b[52 + 10 * i], s.BarLengthM[i]);
    PutInt16(&b[82], s.DefaultUnits);
    return b;
}

TSettings SettingsFromBytes(const std::array<std::uint8_t, SettingsRecordSize>& b) {
    TSettings s;
    s.ListAccuracy = GetInt16(&b[0]);
    s.DefaultKerfIn = GetExtended(&b[2]);
    s.DefaultKerfMM = GetExtended(&b[12]);
    for (int i = 0; i < 3; ++i) s.BarLengthFt[i] = GetExtended(&b[22 + 10 * i]);
    for (int i = 0; i < 3; ++i) s.BarLengthM[i] = GetExtended(&b[52 + 10 * i]);
    s.DefaultUnits = GetInt16(&b[82]);
    return s;
}

void SetSettingsProgramPath(const std::string& path) { ProgramPathOverride() = path; }

std::string SettingsFileName() {
    const std::string& over = ProgramPathOverride();
    return ChangeFileExt(over.empty() ? ProgramFilePath() : over, ".INI");
}

void LoadSettings() {
    std::string name = SettingsFileName();
    // A save killed part-way leaves its new file beside the settings file.
    RemoveLeftoverReplacements(name, ReplacementFile::ReplaceItsTarget);
    if (NameExists(name)) {
        // Opened for reading and writing: a file we could not rewrite is refused
        // here already, and so is anything that is no plain file.
        BinaryFile f(name, BinaryFile::PlainReadWrite);
        try {
            std::vector<std::uint8_t> bytes = f.Read(SettingsRecordSize);
            std::array<std::uint8_t, SettingsRecordSize> record{};
            std::copy(bytes.begin(), bytes.end(), record.begin());
            Settings = SettingsFromBytes(record);
        } catch (const EInOutError&) {
            Settings.ListAccuracy = 0;
        }
        f.Close();
    }
    if (Settings.ListAccuracy >= 3 && Settings.ListAccuracy <= 6) return;
    Settings = Defaults();
    SaveSettings();
}

void SaveSettings() {
    auto record = SettingsToBytes(Settings);
    // The new record goes beside the file and takes its place only when whole,
    // so a write that stops part-way leaves the old settings as they were; the
    // file keeps its mode, and a link to it stays a link. A folder the user may
    // not write gets the record written into its file instead.
    SavePlainFileBytes(SettingsFileName(), std::vector<std::uint8_t>(record.begin(), record.end()));
}
