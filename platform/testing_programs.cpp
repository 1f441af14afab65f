/*
 * Runs other programs as child processes and watches them from outside. A child is forked, given
 * its files, limits, user, folder and environment, and then replaced by the program, while the
 * parent keeps its process id in a StartedProgram that polls and reaps it. The virtual display is
 * such a child too, and reports its number through a pipe. Window lists and key presses go through
 * shell tools that are pointed at this display by name.
 */
#include "platform/testing_programs.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace testing_platform {

namespace {

constexpr uid_t kNobody = 65534;

// Exit code 3 gives 3 and death by signal 9 gives 137, as a shell reports them.
int StatusOf(int raw) {
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// When the file cannot be opened the descriptor stays as inherited.
void Redirect(int fd, const std::string& file, int flags) {
    int to = ::open(file.empty() ? "/dev/null" : file.c_str(), flags, 0644);
    if (to >= 0 && to != fd) {
        ::dup2(to, fd);
        ::close(to);
    }
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    return out;
}

}  // namespace

bool BecomeOrdinaryUser() {
    if (::geteuid() != 0) return true;
    // The groups and the group id can be changed only while still root, so setuid comes last; the
    // final check makes sure root is really gone.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && ::geteuid() != 0;
}

bool OrdinaryUserPossible() {
    // Tried in a child because the step cannot be undone in this process.
    pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) ::_exit(BecomeOrdinaryUser() ? 0 : 1);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return StatusOf(status) == 0;
}

uid_t OrdinaryUid() { return ::geteuid() == 0 ? kNobody : ::geteuid(); }
gid_t OrdinaryGid() { return ::geteuid() == 0 ? gid_t(kNobody) : ::getegid(); }

bool StartedProgram::Running() {
    if (pid_ <= 0) return false;
    if (::waitpid(pid_, &status_, WNOHANG) == 0) return true;
    // A reaped id may be given to another process, so it is forgotten before Stop could send it a
    // signal.
    pid_ = -1;
    return false;
}

int StartedProgram::Wait(int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (Running()) {
        // The program is left running when the time is up.
        if (std::chrono::steady_clock::now() >= until) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return StatusOf(status_);
}

int StartedProgram::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
        pid_ = -1;
    }
    return status_;
}

std::unique_ptr<StartedProgram> StartProgram(const std::string& program, const ProgramOptions& o) {
    pid_t pid = ::fork();
    if (pid < 0) return nullptr;
    if (pid == 0) {
        Redirect(0, "", O_RDONLY);
        Redirect(1, "", O_WRONLY);
        // Opened before the user changes, so the file may lie where only the starting user can
        // write.
        Redirect(2, o.errorOutput, O_WRONLY | O_CREAT | O_TRUNC);
        if (o.fileSizeLimit != RLIM_INFINITY) {
            rlimit limit{o.fileSizeLimit, o.fileSizeLimit};
            // Exit statuses 124 to 127 tell which step failed: user, size limit, folder or the
            // start itself.
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
        }
        if (o.ordinaryUser && !BecomeOrdinaryUser()) ::_exit(124);
        if (!o.folder.empty() && ::chdir(o.folder.c_str()) != 0) ::_exit(126);
        // Cleared before DISPLAY is set below; the other order would remove the new value.
        for (const char* v : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR",
                              "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DISPLAY", "XAUTHORITY"})
            ::unsetenv(v);
        if (!o.display.empty()) ::setenv("DISPLAY", o.display.c_str(), 1);
        if (!o.home.empty()) ::setenv("HOME", o.home.c_str(), 1);
        const std::string name = program.substr(program.find_last_of('/') + 1);
        ::execl(program.c_str(), name.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return std::make_unique<StartedProgram>(pid);
}

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        Redirect(1, "", O_WRONLY);
        Redirect(2, "", O_WRONLY);
        std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "800x600x24",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return;
    }
    server_ = std::make_unique<StartedProgram>(pid);
    std::string number;
    // Waits up to 20 seconds for each byte. If the server dies the pipe ends, since the parent
    // closed its own write end, and number_ stays -1.
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (::poll(&p, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) number_ = std::atoi(number.c_str());
}

VirtualDisplay::~VirtualDisplay() = default;

std::string VirtualDisplay::Windows() const {
    return Output("xwininfo -display " + Name() + " -root -tree 2>/dev/null");
}

bool VirtualDisplay::WaitForWindow(const std::string& text, StartedProgram& program, int seconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (program.Running() && std::chrono::steady_clock::now() < until) {
        if (Windows().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool VirtualDisplay::Xdotool(const std::string& arguments) const {
    const std::string command = "DISPLAY=" + Name() + " timeout 20 xdotool " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

bool VirtualDisplay::KeysTo(const std::string& windowName, const std::string& keys) const {
    // The name becomes part of a pattern, held at both ends by ^ and $; %1 is the first window
    // found.
    return Xdotool("search --sync --onlyvisible --name '^" + windowName + "$' windowfocus --sync %1 " + keys);
}

std::string MissingDisplayTools() {
    std::string missing;
    for (const char* tool : {"Xvfb", "xwininfo", "xdotool"})
        if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0)
            missing += (missing.empty() ? "" : ", ") + std::string(tool);
    return missing;
}

}  // namespace testing_platform
