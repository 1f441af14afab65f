#pragma once
// Test seams for the real programs: started as a user starts them, on a
// display of their own, seen through their windows and driven with keys.
#include <sys/resource.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_platform {

// Gives up the super-user's right to ignore file modes: run as root, the
// process becomes the ordinary user "nobody" (no groups kept); anyone else
// already is an ordinary user. False when that fails.
bool BecomeOrdinaryUser();
// Whether a child process can become one (a test skips when it cannot).
bool OrdinaryUserPossible();
// The ordinary user's ids, for what a test hands over to it.
uid_t OrdinaryUid();
gid_t OrdinaryGid();

// A started program, ended with SIGKILL when it goes out of scope.
class StartedProgram {
public:
    explicit StartedProgram(pid_t pid) : pid_(pid) {}
    ~StartedProgram() { Stop(); }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    // Still running; else its status is kept.
    bool Running();
    // Waits up to the time for it to end; its exit status, 128 plus the
    // signal that ended it, or -1 while it still runs.
    int Wait(int seconds);
    // Ends it (SIGKILL) when still running; its raw wait status.
    int Stop();

private:
    pid_t pid_;
    int status_ = 0;
};

struct ProgramOptions {
    std::string folder = {};               // its current folder
    std::string display = {};              // DISPLAY; empty: none set
    std::string home = {};                 // HOME (the desktop's own folders unset)
    bool ordinaryUser = false;             // see BecomeOrdinaryUser
    rlim_t fileSizeLimit = RLIM_INFINITY;
    std::string errorOutput = {};          // file for its standard error; empty: dropped
};
// Starts the program file on the X platform, as a user on the desktop would;
// nullptr when it cannot be started at all.
std::unique_ptr<StartedProgram> StartProgram(const std::string& program, const ProgramOptions& options);

// An X server of its own (Xvfb, 800x600) while it lives.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    bool Running() const { return number_ >= 0; }
    std::string Name() const { return ":" + std::to_string(number_); }
    // One line per window: id, "name": ("instance" "class"), geometry.
    std::string Windows() const;
    // Waits for a window whose line holds the text; false when the time is
    // up or the program ended first.
    bool WaitForWindow(const std::string& text, StartedProgram& program, int seconds = 30) const;
    // xdotool on this display with the given arguments; true when it succeeded.
    bool Xdotool(const std::string& arguments) const;
    // Gives the keyboard to the visible window of that exact name and presses the keys.
    bool KeysTo(const std::string& windowName, const std::string& keys) const;

private:
    std::unique_ptr<StartedProgram> server_;
    int number_ = -1;
};

// What the display tests need and this machine lacks (Xvfb, xwininfo,
// xdotool); empty when all are there.
std::string MissingDisplayTools();

}  // namespace testing_platform
