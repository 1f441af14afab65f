// The launcher with the settings file and the settings dialogs: what its
// activation does with a refused file and with values a dialog left unsaved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/app_test_support.h"
#include "platform/testing_files.h"
#include "settings/dialogs.h"

using namespace testing_platform;

namespace {

using LauncherSettings = WindowTest;

// The error box, and the help file and units are not refreshed.
TEST_F(LauncherSettings, ActivationStopsAtARefusedFile) {
    TSettings s = Settings;
    s.ListAccuracy = 5;
    auto bytes = SettingsToBytes(s);
    // The full 84-byte record is written, so the file is complete and its permissions are what the
    // load trips over.
    std::ofstream(ini, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 84);
    // The open folder lets the unprivileged child get at the file, while mode 0444 denies writing
    // to it. A root user would pass both checks, hence the unprivileged child.
    chmod(dir.c_str(), 0777);
    chmod(ini.c_str(), 0444);
    int status = RunInChild(
        [&] {
            // Known markers go in first. Activation sets the caption before loading and the help
            // file and units after it, so a new caption beside old markers shows that it stopped
            // at the load.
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
