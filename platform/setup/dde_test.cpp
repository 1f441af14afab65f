// Conversations and the desktop menu stand-in: which requests it takes, and
// that a request can only do what its command name says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/setup/dde.h"
#include "platform/files.h"
#include "platform/testing.h"

using namespace testing_platform;
namespace fs = std::filesystem;

namespace {

// Points both XDG base directories into a scratch folder, so that the real DesktopMenuServer can
// write its files there and not in the user's own menus. Tests run commands against it, then read
// the launcher entries back through Entry.
class DesktopMenu : public ::testing::Test {
protected:
    TestEnvironment env;
    ScratchDir scratch;
    // Has to follow scratch, since members are initialised in the order they are declared.
    std::string tmp = scratch.Path();
    void SetUp() override {
        setenv("XDG_DATA_HOME", (tmp + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (tmp + "/config").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }
    std::string Entry(const std::string& name) {
        auto b = ReadFileBytes(tmp + "/data/applications/" + name);
        return std::string(b.begin(), b.end());
    }
};

TEST_F(DesktopMenu, TakesOneWellFormedCommandPerRequest) {
    DesktopMenuServer server;
    ASSERT_TRUE(server.Connect("ProgMan"));
    // The rows share one server and depend on their order: the first AddItem fails for want of a
    // group, and the later ones succeed because createGROUP has set one.
    const std::vector<std::pair<std::string, bool>> requests = {
        {"[AddItem(/bin/true,Early)]", false},  // no group yet
        {"[ShowGroup(Unknown,1)]", false},
        {"CreateGroup(Tools)", false},
        {"[CreateGroup Tools]", false},
        {"[Reboot(Tools)]", false},
        {"[CreateGroup()]", false},
        {"[createGROUP(Tools)]", true},
        {"[ShowGroup(Tools,1)]", true},
        {"[AddItem(/bin/true,True)]", true},
        {"[AddItem(" + tmp + "/a,b/notes.txt,Notes)]", true},  // the caption follows the last comma
        {"[AddItem(/x\x01y,Bad)]", false},                     // cannot be written
        {"[AddItem(/x\xff,Bad)]", false},
        {"[AddItem(/bin/true,Two)][CreateGroup(X)]", true},  // all caption: no second command runs
    };
    for (const auto& [command, ok] : requests) EXPECT_EQ(server.Execute(command), ok) << command;
    // The line breaks on both sides pin the whole Exec line, so nothing may precede or follow the
    // quoted program.
    EXPECT_NE(Entry("tools-true.desktop").find("\nExec=\"/bin/true\"\n"), std::string::npos);
    // notes.txt is never created, so it is not executable and goes through the opener.
    EXPECT_NE(Entry("tools-notes.desktop").find("\nExec=xdg-open \"" + tmp + "/a,b/notes.txt\"\n"), std::string::npos);
    EXPECT_FALSE(FileExists(tmp + "/data/applications/tools-bad.desktop"));
    // The first parenthesis ends the command name, so the last request is one AddItem with the
    // caption "Two)][CreateGroup(X". Had a second command run, x.menu would exist.
    EXPECT_FALSE(FileExists(tmp + "/config/menus/applications-merged/x.menu"));
}

TEST_F(DesktopMenu, EscapesValuesSoTheyStayOnTheirLine) {
    const std::vector<std::pair<std::string, std::string>> values = {
        {"plain", "plain"}, {" lead", "\\slead"}, {"trail ", "trail\\s"}, {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"back\\slash", "back\\\\slash"}};
    for (const auto& [in, out] : values) EXPECT_EQ(DesktopEntryValue(in), out) << in;
    EXPECT_EQ(DesktopExecArgument("a \"b\" `c` $d \\e 5%"), "\"a \\\"b\\\" \\`c\\` \\$d \\\\e 5%%\"");
    EXPECT_EQ(DesktopFileId("Tarnwick v4.2"), "Tarnwick-v4-2");
    // No character survives here, which leads to the fallback name.
    EXPECT_EQ(DesktopFileId("../.."), "item");
}

// Works without the folder fixture because the recording server stands in for ProgMan before that
// name is used, so no menu files are written.
TEST(DdeClientConv, ConnectsOnlyToAServerThatTakesTheTopic) {
    TestEnvironment env;
    TDdeClientConv conv(nullptr);
    EXPECT_FALSE(conv.SetLink("NoSuchService", "ProgMan"));
    EXPECT_FALSE(conv.ExecuteMacro("[CreateGroup(x)]", false));

    auto server = std::make_shared<RecordingDdeServer>();
    RegisterDdeServer("ProgMan", server);
    server->acceptConnection = false;
    EXPECT_FALSE(conv.SetLink("ProgMan", "ProgMan"));
    server->acceptConnection = true;
    // The lower-case name shows that services are found regardless of case.
    EXPECT_TRUE(conv.SetLink("progman", "ProgMan"));

    // A request while another is pending is refused; waiting lets it through.
    server->busyPolls = 2;
    // With two busy polls per execute, WaitStat uses the first and the refused [B()] the second.
    // [C()] then finds the server free, and its own two polls are used up by the wait loop, so the
    // WaitStat after it is false.
    EXPECT_TRUE(conv.ExecuteMacro("[A()]", false));
    EXPECT_TRUE(conv.WaitStat());
    EXPECT_FALSE(conv.ExecuteMacro("[B()]", false));
    EXPECT_TRUE(conv.ExecuteMacro("[C()]", true));
    EXPECT_FALSE(conv.WaitStat());
    EXPECT_EQ(server->commands, (std::vector<std::string>{"[A()]", "[C()]"}));
    RegisterDdeServer("ProgMan", nullptr);
}

}  // namespace
