// The About box.
#include "app/aboutbox.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/files.h"
#include "platform/testing.h"

using namespace testing_platform;

namespace {

// The dialog is inspected from inside the modal callback, because ShowModal does not return until
// OK closes it. Focus and version are copied out there and compared afterwards.
TEST(AboutBox, ShowsTheVersionAndItsLinkOpensTheReadMe) {
    TestEnvironment env;
    auto d = std::make_unique<TAboutBox1>();
    EXPECT_EQ(d->Font(), (TFont{"System", -16, clBlack}));
    // Before any activation the label holds just the constructor's text.
    EXPECT_EQ(d->Version->Caption(), "Version:");
    TWinControl* focused = nullptr;
    std::string version;
    env.AnswerModal(d.get(), [&](TForm& f) {
        focused = Focused(&f);
        version = d->Version->Caption();
        Click(d->ShellLink1);
        Click(d->OKButton);
    });
    d->ShowModal();
    EXPECT_EQ(version, "Version: 4.2");
    EXPECT_EQ(focused, d->OKButton);
    EXPECT_FALSE(d->Visible());
    EXPECT_EQ(env.opened, (std::vector<std::string>{ExtractFileDir(ProgramFilePath()) + "/Readme.txt"}));
    EXPECT_EQ(d->ShellLink1->Hint(), "Follow Internet Link");
    EXPECT_EQ(d->ProductName->Caption(), "Tarnwick");
}

TEST(AboutBox, ALinkThatNothingOpensIsTold) {
    TestEnvironment env;
    // /bin/false exits with a failure status, which stands for a desktop that cannot open the
    // file.
    env.UseDesktopOpener("/bin/false");
    auto d = std::make_unique<TAboutBox1>();
    env.AnswerModal(d.get(), [&](TForm&) {
        Click(d->ShellLink1);
        // The failure is reported some time after the click, so the dialog stays open until the
        // message has arrived.
        PumpUntil([&] { return !env.messages.empty(); });
        Click(d->OKButton);
    });
    d->ShowModal();
    EXPECT_EQ(env.MessageTexts(),
              (std::vector<std::string>{"The file " + ExtractFileDir(ProgramFilePath()) + "/Readme.txt could not be opened."}));
}

}  // namespace
