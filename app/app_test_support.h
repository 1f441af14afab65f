#pragma once
// Shared by the window tests of the program: every window created once, and
// the settings file kept in a folder of the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/toolbar.h"
#include "platform/testing.h"
#include "settings/settings.h"

inline void EnsureAllWindows() {
    if (!Toolbar) CreateAllWindows();
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch.Path();
        SetSettingsProgramPath(dir + "/tarnwick");
        ini = dir + "/tarnwick.INI";
        Settings = TSettings{};
        UnitsText.clear();
        EnsureAllWindows();
    }
    void TearDown() override { SetSettingsProgramPath(""); }
    std::vector<std::uint8_t> IniBytes() const {
        std::ifstream in(ini, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    testing_platform::TestEnvironment env;
    testing_platform::ScratchDir scratch;
    std::string dir, ini;
};
