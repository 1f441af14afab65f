// Interim: the frame replaces this with the full settings file.
#include "app/settings.h"

TSettings Settings;
std::string UnitsText;
const std::string VersionText = "4.2";

void LoadSettings() {
    if (Settings.ListAccuracy < 3 || Settings.ListAccuracy > 6) {
        Settings = TSettings{4, 0.04L, 1.0L, {10, 12, 20}, {3, 4, 6}, 0};
    }
}
void SaveSettings() {}
