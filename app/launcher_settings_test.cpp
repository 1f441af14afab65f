// The launcher with the settings file and the settings dialogs: what its
// activation does with a refused file and with values a dialog left unsaved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/app_test_support.h"
#include "platform/testing_files.h"
#include "settings/dialogs.h"

using namespace testing_platform;

namespace {

using LauncherSettings = WindowTest;

// The error box, and the help file and units are not refreshed: for a file
// the user may not write, and for a name that holds no plain file at all.
TEST_F(LauncherSettings, ActivationStopsAtARefusedFile) {
    TSettings s = Settings;
    s.ListAccuracy = 5;
    const auto bytes = SettingsToBytes(s);
    chmod(dir.c_str(), 0777);
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"read-only file",
         [&] {
             std::ofstream(ini, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 84);
             chmod(ini.c_str(), 0444);
         }},
        {"pipe", [&] {
             mkfifo(ini.c_str(), 0666);
             chmod(ini.c_str(), 0666);  // writable: only its kind refuses it
         }},
        {"folder", [&] { std::filesystem::create_directory(ini); }},
        {"link to a device", [&] { std::filesystem::create_symlink("/dev/zero", ini); }},
    };
    for (const auto& [what, make] : refused) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(ini);
        make();
        int status = RunInChild(
            [&] {
                alarm(10);
                Settings = TSettings{};
                UnitsText.clear();
                Application->SetHelpFile("/before.hlp");
                Toolbar->SetCaption("");
                Application->Dispatch([] { Toolbar->FormActivate(Toolbar); });
                bool ok = env.messages.size() == 1 && env.messages[0].text == "File access denied." &&
                          env.messages[0].title == "Tarnwick" && env.messages[0].icon == TMsgBoxIcon::Stop &&
                          Toolbar->Caption() == "Tarnwick 4.2" && Application->HelpFile() == "/before.hlp" &&
                          UnitsText.empty();
                return ok ? 0 : 1;
            },
            {.unprivileged = true});
        EXPECT_EQ(status, 0);
    }
}

TEST_F(LauncherSettings, ValuesAMaterialOptionsBadNumberLeftUnsavedAreRestoredOnActivation) {
    Application->Dispatch([] { Toolbar->FormActivate(Toolbar); });
    TMatCalcOptDlg* d = MatCalcOptDlg;
    env.AnswerModal(d, [&](TForm&) {
        Type(d->Edit1, "0.05");
        Type(d->Edit2, "11");
        // The first two edits are valid and the third is not. OK has already stored 11 in
        // BarLengthFt[0] when it reaches 12x and complains.
        Type(d->Edit3, "12x");
        Click(d->OKBtn);
    });
    d->ShowModal();
    ASSERT_EQ(env.MessageTexts(), (std::vector<std::string>{"'12x' is not a valid floating point value."}));
    ASSERT_EQ(Settings.BarLengthFt[0], 11);

    // The second activation reads the file again, which brings back 0.04 and 10.
    Application->Dispatch([] { Toolbar->FormActivate(Toolbar); });
    EXPECT_EQ(Settings.DefaultKerfIn, 0.04L);
    EXPECT_EQ(Settings.BarLengthFt[0], 10);
}

}  // namespace
