// The real program started under a file-size limit, as a shell's `ulimit -f`
// starts it, on a display of its own: its first start writes the settings
// file, which the limit stops.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/testing.h"
#include "platform/testing_files.h"

namespace fs = std::filesystem;
using namespace testing_platform;

namespace {

// A started program, ended when it goes out of scope.
class Started {
public:
    explicit Started(pid_t pid) : pid_(pid) {}
    ~Started() { Stop(SIGKILL); }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;
    // Still running; else its status is kept.
    bool Running() {
        if (pid_ <= 0) return false;
        if (waitpid(pid_, &status_, WNOHANG) == 0) return true;
        pid_ = -1;
        return false;
    }
    int Stop(int sig) {
        if (pid_ > 0) {
            kill(pid_, sig);
            waitpid(pid_, &status_, 0);
            pid_ = -1;
        }
        return status_;
    }
    int status() const { return status_; }

private:
    pid_t pid_;
    int status_ = 0;
};

void Quiet() {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
}

// Xvfb on a display it picks itself; the display's number, or -1.
int StartXvfb(std::unique_ptr<Started>& server) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Quiet();
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "800x600x24",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    server = std::make_unique<Started>(pid);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return number.empty() ? -1 : std::atoi(number.c_str());
}

std::string Windows(int display) {
    std::string out;
    std::string command = "xwininfo -display :" + std::to_string(display) + " -root -tree 2>/dev/null";
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

TEST(FileSizeLimit, TheRealProgramShowsItsErrorBoxAndLeavesNoFile) {
    if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xwininfo >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs Xvfb and xwininfo to see the program's windows";
    ScratchDir scratch;
    const std::string folder = scratch.File("prog"), home = scratch.File("home");
    fs::create_directories(folder);
    fs::create_directories(home);
    fs::copy_file(std::string(TARNWICK_DIST_DIR) + "/tarnwick", folder + "/tarnwick");
    std::unique_ptr<Started> server;
    const int display = StartXvfb(server);
    ASSERT_GE(display, 0) << "Xvfb did not start";

    pid_t pid = fork();
    if (pid == 0) {
        Quiet();
        rlimit limit{40, 40};  // the settings record is 84 bytes
        setrlimit(RLIMIT_FSIZE, &limit);
        if (chdir(folder.c_str()) != 0) _exit(126);
        setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("HOME", home.c_str(), 1);
        for (const char* v : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) unsetenv(v);
        execl("./tarnwick", "tarnwick", static_cast<char*>(nullptr));
        _exit(127);
    }
    Started program(pid);
    // The error box is a window of its own titled with the application title;
    // the launcher's caption carries the version.
    bool boxShown = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!boxShown && program.Running() && std::chrono::steady_clock::now() < until) {
        boxShown = Windows(display).find("\"Tarnwick\": (\"tarnwick\"") != std::string::npos;
        if (!boxShown) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const bool running = program.Running();
    const int status = program.Stop(SIGKILL);
    ASSERT_TRUE(running) << "ended with status " << status << (WIFSIGNALED(status) ? " (signal)" : "");
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"tarnwick"}) << "no settings file, nothing partial";
}

}  // namespace
