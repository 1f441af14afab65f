// Program start: the command line split without a shell, and the text
// editor reached through the desktop's opener on an absolute file name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/files.h"
#include "platform/services.h"
#include "platform/testing.h"

using namespace testing_platform;
namespace fs = std::filesystem;

namespace {

TEST(ProgramStart, CommandLinesAreSplitWithoutAShell) {
    TestEnvironment env;
    const std::string here = GetCurrentDir();
    struct Case {
        std::string line;
        std::vector<std::string> opened;
        std::vector<std::string> started;  // program, then its arguments
    };
    const std::vector<Case> cases = {
        {"NOTEPAD.EXE TEMP.TXT", {here + "/TEMP.TXT"}, {}},
        {"notepad list.txt", {here + "/list.txt"}, {}},
        {"NOTEPAD.EXE \"my list.txt\"", {here + "/my list.txt"}, {}},
        // a file name that looks like an address is still a file
        {"NOTEPAD.EXE mailto:someone", {here + "/mailto:someone"}, {}},
        {"prog a \"b c\"  d;rm -rf x", {}, {"prog", "a", "b c", "d;rm", "-rf", "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        env.ClearRecords();
        EXPECT_GT(WinExec(c.line, SW_SHOW), 31u);
        EXPECT_EQ(env.opened, c.opened);
        if (c.started.empty()) {
            EXPECT_TRUE(env.started.empty());
        } else {
            ASSERT_EQ(env.started.size(), 1u);
            EXPECT_EQ(env.started[0].program, c.started[0]);
            EXPECT_EQ(env.started[0].args, std::vector<std::string>(c.started.begin() + 1, c.started.end()));
        }
    }
    env.ClearRecords();
    EXPECT_LT(WinExec("   ", SW_SHOW), 32u);
    EXPECT_TRUE(env.opened.empty() && env.started.empty());
}

TEST(ProgramStart, AFailedStartIsReportedBelow32) {
    TestEnvironment env;
    struct Refusing : ProcessService {
        bool Start(const std::string&, const std::vector<std::string>&) override { return false; }
        bool Open(const std::string&, std::function<void()>) override { return false; }
    };
    CurrentServices().process = std::make_shared<Refusing>();
    EXPECT_LT(WinExec("NOTEPAD.EXE TEMP.TXT", SW_SHOW), 32u);
    EXPECT_LT(WinExec("prog x", SW_SHOW), 32u);
}

TEST(ProgramStart, TheRealServiceStartsAProgramWithItsArguments) {
    TestEnvironment env;
    Services doubles = CurrentServices();
    InstallRealServices();
    const fs::path dir = fs::temp_directory_path() / ("winexec-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path made = dir / "made by start";
    EXPECT_GT(WinExec("/usr/bin/touch \"" + made.string() + "\"", SW_SHOW), 31u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(made) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::exists(made));
    EXPECT_LT(WinExec((dir / "missing-program").string(), SW_SHOW), 32u);
    CurrentServices() = doubles;
    fs::remove_all(dir);
}

}  // namespace

namespace {

// An opener of our own that notes the one argument it was given and ends
// with the code asked for.
std::string Opener(const ScratchDir& dir, const std::string& name, int exitCode) {
    const std::string path = dir.File(name);
    std::ofstream(path) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << path << ".arg\"\nexit " << exitCode << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

std::string Given(const std::string& opener) {
    std::ifstream in(opener + ".arg");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// A file nothing opens is told: the opener is missing, or it ends in failure.
TEST(ProgramStart, AFileTheDesktopCannotOpenIsToldInAMessageBox) {
    TestEnvironment env;
    ScratchDir dir;
    const std::string readme = "/opt/tarnwick/Readme.txt";
    const std::string told = "The file " + readme + " could not be opened.";

    env.UseDesktopOpener(dir.File("no-such-opener"));
    EXPECT_LT(ShellExecute(nullptr, "open", readme, "", "", SW_SHOWNORMAL), 32u);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, told);
    EXPECT_EQ(env.messages[0].title, "Tarnwick");
    EXPECT_EQ(env.messages[0].icon, TMsgBoxIcon::Exclamation);

    // The opener starts, finds nothing for the file and says so by its exit.
    env.ClearRecords();
    const std::string failing = Opener(dir, "failing", 3);
    env.UseDesktopOpener(failing);
    EXPECT_GT(ShellExecute(nullptr, "open", readme, "", "", SW_SHOWNORMAL), 31u);
    EXPECT_TRUE(PumpUntil([&] { return !env.messages.empty(); }));
    EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{told}));
    EXPECT_EQ(Given(failing), readme);

    // The hole list's editor: the file named as the list lies in the folder.
    env.ClearRecords();
    EXPECT_GT(WinExec("NOTEPAD.EXE TEMP.TXT", SW_SHOW), 31u);  // started; its end tells
    EXPECT_TRUE(PumpUntil([&] { return !env.messages.empty(); }));
    EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{"The file " + GetCurrentDir() + "/TEMP.TXT could not be opened."}));
    EXPECT_EQ(Given(failing), GetCurrentDir() + "/TEMP.TXT");

    // An opener that succeeds says nothing.
    env.ClearRecords();
    const std::string working = Opener(dir, "working", 0);
    env.UseDesktopOpener(working);
    EXPECT_GT(ShellExecute(nullptr, "open", readme, "", "", SW_SHOWNORMAL), 31u);
    EXPECT_TRUE(PumpUntil([&] { return Given(working) == readme; }));
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(env.messages.empty());
}

// A file in a folder named in Latin-1 reaches the opener by its bytes: a file
// address, decoded as the desktop's opener decodes one, leads to the file.
TEST(ProgramStart, AFileNamedInAnotherEncodingReachesTheOpenerWhole) {
    TestEnvironment env;
    ScratchDir dir;
    const std::string folder = dir.File("caf\xe9");
    fs::create_directory(folder);
    std::ofstream(folder + "/Readme.txt") << "read me";
    const std::string opener = dir.File("opener");
    std::ofstream(opener) << "#!/bin/sh\n"
                             "case \"$1\" in file://*) f=$(/usr/bin/printf \"$(echo \"${1#file://}\" | "
                             "sed -e 's@%\\([a-f0-9A-F]\\{2\\}\\)@\\\\x\\1@g')\");; *) f=$1;; esac\n"
                             "cat \"$f\" > \""
                          << opener << ".arg\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    env.UseDesktopOpener(opener);
    EXPECT_GT(ShellExecute(nullptr, "open", folder + "/Readme.txt", "", "", SW_SHOWNORMAL), 31u);
    EXPECT_TRUE(PumpUntil([&] { return Given(opener) == "read me"; })) << Given(opener);
    EXPECT_TRUE(env.messages.empty());
}

// The program ignores the file-size signal so that a write beyond the limit
// fails as a full disk; what it starts for the user must not inherit that.
TEST(ProgramStart, ProgramsStartedForTheUserGetTheFileSizeSignalBack) {
    TestEnvironment env;
    ScratchDir dir;
    FailWritesBeyondTheFileSizeLimit();
    const std::string opener = dir.File("opener");
    std::ofstream(opener) << "#!/bin/sh\ngrep SigIgn /proc/$$/status > \"" << opener << ".arg\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    env.UseDesktopOpener(opener);
    EXPECT_GT(ShellExecute(nullptr, "open", "/opt/tarnwick/Readme.txt", "", "", SW_SHOWNORMAL), 31u);
    ASSERT_TRUE(PumpUntil([&] { return Given(opener).find('\n') != std::string::npos; }));
    const std::string mask = Given(opener).substr(Given(opener).find(':') + 1);
    const unsigned long long ignored = std::stoull(mask, nullptr, 16);
    EXPECT_EQ(ignored & (1ULL << (SIGXFSZ - 1)), 0u) << Given(opener);
    EXPECT_EQ(::signal(SIGXFSZ, SIG_DFL), SIG_IGN);  // still ignored here
}
