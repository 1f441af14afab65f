// The real program started under a file-size limit, as a shell's `ulimit -f`
// starts it, on a display of its own: its first start writes the settings
// file, which the limit stops.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "platform/testing.h"
#include "platform/testing_files.h"
#include "platform/testing_programs.h"

namespace fs = std::filesystem;
using namespace testing_platform;

namespace {

TEST(FileSizeLimit, TheRealProgramShowsItsErrorBoxAndLeavesNoFile) {
    if (std::string missing = MissingDisplayTools(); !missing.empty())
        GTEST_SKIP() << "needs " << missing << " to see the program's windows";
    ScratchDir scratch;
    const std::string folder = scratch.File("prog"), home = scratch.File("home");
    fs::create_directories(folder);
    fs::create_directories(home);
    fs::copy_file(std::string(TARNWICK_DIST_DIR) + "/tarnwick", folder + "/tarnwick");
    VirtualDisplay display;
    ASSERT_TRUE(display.Running()) << "Xvfb did not start";

    auto program = StartProgram(folder + "/tarnwick", {.folder = folder,
                                                       .display = display.Name(),
                                                       .home = home,
                                                       .fileSizeLimit = 40});  // the settings record is 84 bytes
    ASSERT_TRUE(program);
    // The error box is a window of its own titled with the application title;
    // the launcher's caption carries the version.
    const bool boxShown = display.WaitForWindow("\"Tarnwick\": (\"tarnwick\"", *program, 60);
    const bool running = program->Running();
    const int status = program->Stop();
    ASSERT_TRUE(running) << "ended with status " << status << (WIFSIGNALED(status) ? " (signal)" : "");
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"tarnwick"}) << "no settings file, nothing partial";
}

}  // namespace
