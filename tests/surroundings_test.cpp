// The built programs in surroundings a user's machine may give them: a
// settings file that is no plain file, a folder the user may not write, a
// folder named in Latin-1, no display, a relative folder typed into Setup.
// Each case is staged for real and the programs run as an ordinary user on a
// display of their own, driven with keys.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/testing.h"
#include "platform/testing_files.h"
#include "platform/testing_programs.h"
#include "settings/settings.h"

namespace fs = std::filesystem;
using namespace testing_platform;
using Bytes = std::vector<std::uint8_t>;

namespace {

const std::string kDist = TARNWICK_DIST_DIR;
const std::string kLatin1 = "caf\xe9";  // "café" in Latin-1: no UTF-8 text
const std::string kErrorBox = "\"Tarnwick\": (\"tarnwick\"";  // titled with the application title
const std::string kLauncher = "\"Tarnwick 4.2\": (\"tarnwick\"";
const std::string kHelpViewer = " - Tarnwick 4.2 Help\": (\"tarnwick\"";
const std::string kHelpMissing = "\"Help\": (\"tarnwick\"";

Bytes Record(std::int16_t accuracy, std::int16_t units) {
    TSettings s;
    s.ListAccuracy = accuracy;
    s.DefaultKerfIn = 0.125L;
    s.DefaultUnits = units;
    auto a = SettingsToBytes(s);
    return Bytes(a.begin(), a.end());
}

bool IsDefaultRecord(const Bytes& b) {
    if (b.size() != SettingsRecordSize) return false;
    std::array<std::uint8_t, SettingsRecordSize> a{};
    std::copy(b.begin(), b.end(), a.begin());
    TSettings s = SettingsFromBytes(a);
    return s.ListAccuracy == 4 && s.DefaultKerfIn == 0.04L && s.BarLengthM[2] == 6 && s.DefaultUnits == 0;
}

std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Bytes Contents(const std::string& path) {
    const std::string t = Text(path);
    return Bytes(t.begin(), t.end());
}

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? unsigned(st.st_mode) : 0u;
}

// A display number nobody serves.
std::string UnservedDisplay() {
    int n = 90;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) ++n;
    return ":" + std::to_string(n);
}

// One case's folders: the program's own (holding the shipped files it needs),
// the folder it is started in and its home, all the ordinary user's.
struct Stage {
    std::string root, folder, start, home, errors;
    std::string File(const std::string& name) const { return folder + "/" + name; }
    std::string Ini() const { return File("tarnwick.INI"); }
};

void GiveToOrdinaryUser(const std::string& path) {
    ASSERT_EQ(::chown(path.c_str(), OrdinaryUid(), OrdinaryGid()), 0) << path;
}

// What the program is expected to show, and how it is driven there.
enum class Shows {
    ErrorBox,         // the launcher starts and shows the error box
    HelpWithoutError, // the launcher starts without a box, and F1 opens the help beside it
    Installed,        // Setup takes "rel/dir" typed into its box, copies and ends
    Exit1,            // no window: one line on the error output, exit status 1
};

struct Case {
    const char* what;
    const char* program;
    std::string folderName;  // the program's folder
    std::function<void(const Stage&)> stage;
    Shows shows;
    std::function<void(const Stage&)> check;  // what is left afterwards
    std::string display = "own";             // "own", "unserved" or "" (none set)
    std::string expectedError = {};          // the one line, for Exit1
};

// Another user's folder, as an install owned by someone else: nothing new in it.
void ReadOnlyFolder(const Stage& s) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(s.folder.c_str(), 0, 0), 0);
    }
    ASSERT_EQ(::chmod(s.folder.c_str(), 0555), 0);
}

}  // namespace

TEST(Surroundings, TheProgramsHoldUpInEachStagedCase) {
    if (std::string missing = MissingDisplayTools(); !missing.empty())
        GTEST_SKIP() << "needs " << missing << " to see and drive the programs' windows";
    if (!OrdinaryUserPossible()) GTEST_SKIP() << "cannot run the programs as an ordinary user";
    VirtualDisplay display;
    ASSERT_TRUE(display.Running()) << "Xvfb did not start";
    const std::string unserved = UnservedDisplay();

    const std::vector<Case> cases = {
        {"a pipe named tarnwick.INI", "tarnwick", "prog",
         [](const Stage& s) {
             ASSERT_EQ(::mkfifo(s.Ini().c_str(), 0600), 0);
             GiveToOrdinaryUser(s.Ini());  // the user's own: nothing but its kind stands in the way
         },
         Shows::ErrorBox,
         [](const Stage& s) { EXPECT_TRUE(S_ISFIFO(ModeOf(s.Ini()))); }},
        {"a link to a device named tarnwick.INI", "tarnwick", "prog",
         [](const Stage& s) { fs::create_symlink("/dev/zero", s.Ini()); }, Shows::ErrorBox,
         [](const Stage& s) { EXPECT_EQ(fs::read_symlink(s.Ini()), "/dev/zero"); }},
        {"a folder named tarnwick.INI", "tarnwick", "prog",
         [](const Stage& s) { fs::create_directory(s.Ini()); }, Shows::ErrorBox,
         [](const Stage& s) {
             EXPECT_TRUE(fs::is_directory(s.Ini()));
             EXPECT_TRUE(fs::is_empty(s.Ini()));
         }},
        {"read-only folder, empty writable settings file", "tarnwick", "prog",
         [](const Stage& s) {
             WriteFileBytes(s.Ini(), {});
             ::chmod(s.Ini().c_str(), 0666);
             ReadOnlyFolder(s);
         },
         Shows::HelpWithoutError,
         [](const Stage& s) {
             EXPECT_TRUE(IsDefaultRecord(Contents(s.Ini()))) << "repaired in place";
             EXPECT_EQ(ModeOf(s.Ini()) & 07777, 0666u);
             EXPECT_EQ(FolderEntries(s.folder), (std::vector<std::string>{"tarnwick", "tarnwick.INI", "tarnwick.hlp"}));
         }},
        {"read-only folder, read-only settings file", "tarnwick", "prog",
         [](const Stage& s) {
             WriteFileBytes(s.Ini(), {});
             ::chmod(s.Ini().c_str(), 0444);
             ReadOnlyFolder(s);
         },
         Shows::ErrorBox, [](const Stage& s) { EXPECT_TRUE(Contents(s.Ini()).empty()); }},
        {"read-only folder without a settings file", "tarnwick", "prog", ReadOnlyFolder, Shows::ErrorBox,
         [](const Stage& s) { EXPECT_FALSE(fs::exists(s.Ini())); }},
        {"Latin-1 folder with saved settings and the help file", "tarnwick", kLatin1,
         [](const Stage& s) {
             WriteFileBytes(s.Ini(), Record(6, 1));
             GiveToOrdinaryUser(s.Ini());
         },
         Shows::HelpWithoutError,
         [](const Stage& s) { EXPECT_EQ(Contents(s.Ini()), Record(6, 1)) << "the saved settings stay"; }},
        {"Setup in a Latin-1 folder", "setup", kLatin1, nullptr, Shows::Installed,
         [](const Stage& s) {
             for (const char* f : {"tarnwick", "tarnwick.hlp", "Readme.txt"})
                 EXPECT_EQ(Text(s.start + "/rel/dir/" + f), Text(s.File(f))) << f;
         }},
        {"a relative folder typed into Setup", "setup", "dist", nullptr, Shows::Installed,
         [](const Stage& s) {
             const std::string full = s.start + "/rel/dir";
             for (const char* f : {"tarnwick", "tarnwick.hlp", "Readme.txt"})
                 EXPECT_EQ(Text(full + "/" + f), Text(s.File(f))) << f;
             // The menu items name the folder in full, as the box showed it.
             const std::string entry = Text(s.home + "/.local/share/applications/tarnwick-v4-2-tarnwick-v4-2.desktop");
             EXPECT_NE(entry.find("\nExec=\"" + full + "/tarnwick\"\nPath=" + full + "\n"), std::string::npos) << entry;
             EXPECT_FALSE(fs::exists("/rel/dir"));
         }},
        {"tarnwick without a display", "tarnwick", "prog", nullptr, Shows::Exit1, nullptr, "unserved",
         "tarnwick: cannot open display \"" + unserved + "\"\n"},
        {"Setup without a display", "setup", "dist", nullptr, Shows::Exit1, nullptr, "",
         "setup: cannot open a display: DISPLAY is not set\n"},
    };

    ScratchDir scratch;
    ::chmod(scratch.Path().c_str(), 0755);
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        s.root = scratch.File(std::to_string(++row));
        s.folder = s.root + "/" + c.folderName;
        s.start = s.root + "/start";
        s.home = s.root + "/home";
        s.errors = s.root + "/errors.txt";
        for (const std::string& d : {s.root, s.folder, s.start, s.home}) {
            fs::create_directories(d);
            GiveToOrdinaryUser(d);
        }
        const bool isSetup = std::string(c.program) == "setup";
        const std::vector<std::string> shipped = isSetup ? std::vector<std::string>{"setup", "tarnwick", "tarnwick.hlp", "Readme.txt"}
                                                         : std::vector<std::string>{"tarnwick", "tarnwick.hlp"};
        for (const std::string& f : shipped) fs::copy_file(kDist + "/" + f, s.File(f));
        if (c.stage) c.stage(s);

        const std::string shownOn = c.display == "own" ? display.Name() : c.display == "unserved" ? unserved : "";
        auto program = StartProgram(s.File(c.program), {.folder = s.start,
                                                        .display = shownOn,
                                                        .home = s.home,
                                                        .ordinaryUser = true,
                                                        .errorOutput = s.errors});
        ASSERT_TRUE(program);
        switch (c.shows) {
            case Shows::ErrorBox:
                EXPECT_TRUE(display.WaitForWindow(kErrorBox, *program)) << "no error box: " << display.Windows();
                EXPECT_NE(display.Windows().find(kLauncher), std::string::npos);
                break;
            case Shows::HelpWithoutError:
                ASSERT_TRUE(display.WaitForWindow(kLauncher, *program)) << Text(s.errors);
                EXPECT_TRUE(display.KeysTo("Tarnwick 4.2", "key F1"));
                EXPECT_TRUE(display.WaitForWindow(kHelpViewer, *program)) << display.Windows();
                EXPECT_EQ(display.Windows().find(kErrorBox), std::string::npos);
                EXPECT_EQ(display.Windows().find(kHelpMissing), std::string::npos);
                break;
            case Shows::Installed:
                ASSERT_TRUE(display.WaitForWindow("\"Tarnwick v4.2 Setup\": (", *program)) << Text(s.errors);
                EXPECT_TRUE(display.KeysTo("Tarnwick v4.2 Setup", "key ctrl+a type rel/dir"));
                EXPECT_TRUE(display.KeysTo("Tarnwick v4.2 Setup", "key Return"));
                EXPECT_TRUE(display.WaitForWindow("\"Almost Finished\": (", *program)) << display.Windows();
                // Yes; Setup may end before the key is let go, which xdotool reports as a failure.
                display.KeysTo("Almost Finished", "key Return");
                EXPECT_EQ(program->Wait(30), 0) << display.Windows();
                break;
            case Shows::Exit1:
                EXPECT_EQ(program->Wait(30), 1);
                EXPECT_EQ(Text(s.errors), c.expectedError);
                break;
        }
        program->Stop();
        if (c.check) c.check(s);
        ::chmod(s.folder.c_str(), 0755);  // for the clean-up by an ordinary user
    }
}
