// The settings record and its file, byte for byte.
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/testing_files.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The defaults as the file holds them; 0.04 is the extended real nearest to it.
const Bytes kDefaultRecord = {
    0x04, 0x00,                                                  // ListAccuracy 4
    0x0A, 0xD7, 0xA3, 0x70, 0x3D, 0x0A, 0xD7, 0xA3, 0xFA, 0x3F,  // DefaultKerfIn 0.04
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x3F,  // DefaultKerfMM 1
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x02, 0x40,  // BarLengthFt 10
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x02, 0x40,  // 12
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x03, 0x40,  // 20
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x40,  // BarLengthM 3
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x01, 0x40,  // 4
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x01, 0x40,  // 6
    0x00, 0x00,                                                  // DefaultUnits 0
};

// A missing file reads as empty, so a comparison fails with a plain mismatch and nothing is
// thrown.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Rewrites an existing file in place, so a mode set on it earlier stays.
void WriteAll(const std::string& path, const Bytes& b) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A record unlike the defaults, with values no range check would let through.
TSettings Unusual(std::int16_t listAccuracy) {
    TSettings s;
    s.ListAccuracy = listAccuracy;
    s.DefaultKerfIn = 0.125L;
    s.DefaultKerfMM = -2.5L;
    s.BarLengthFt[0] = 0;
    s.BarLengthFt[1] = 1e300L;
    s.BarLengthFt[2] = 7;
    // These three have no exact binary form, so a detour through a shorter floating type would
    // change their bytes.
    s.BarLengthM[0] = 1.1L;
    s.BarLengthM[1] = 2.2L;
    s.BarLengthM[2] = 3.3L;
    s.DefaultUnits = 7;
    return s;
}

// TSettings has no equality operator, so the tests compare records as bytes, which covers each
// field exactly and leaves out the padding of the reals.
Bytes RecordBytes(const TSettings& s) {
    auto a = SettingsToBytes(s);
    return Bytes(a.begin(), a.end());
}

// Runs fn in a child process without the super-user's right to ignore file modes.
int RunUnprivileged(const std::function<int()>& fn) {
    // What fn does to Settings stays in the child; only files and the returned status reach the
    // parent, so the lambdas do their own comparing and return a number.
    return testing_platform::RunInChild(fn, {.unprivileged = true});
}

// Turns an I/O failure into its code and success into 0; exceptions of other types pass through.
int IOCodeOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const EInOutError& e) {
        return e.ErrorCode;
    }
    return 0;
}

// Gives each test its own folder and a zeroed record. Settings and the program path are globals,
// so both are put back afterwards.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch.Path();
        chmod(dir.c_str(), 0777);  // the unprivileged child works in here too
        SetSettingsProgramPath(dir + "/TARNWICK.EXE");
        ini = dir + "/TARNWICK.INI";
        // An accuracy of 0 is out of range, so a load that finds no file from here falls back to
        // the defaults.
        Settings = TSettings{};
    }
    void TearDown() override {
        SetSettingsProgramPath("");
        Settings = TSettings{};
    }
    testing_platform::ScratchDir scratch;
    std::string dir, ini;
};

}  // namespace

TEST(SettingsRecord, DefaultsAreWrittenByteForByte) {
    TSettings d;
    d.ListAccuracy = 4;
    d.DefaultKerfIn = 0.04L;
    d.DefaultKerfMM = 1;
    d.BarLengthFt[0] = 10, d.BarLengthFt[1] = 12, d.BarLengthFt[2] = 20;
    d.BarLengthM[0] = 3, d.BarLengthM[1] = 4, d.BarLengthM[2] = 6;
    // Fixes the file format: existing settings files depend on these exact bytes.
    EXPECT_EQ(RecordBytes(d), kDefaultRecord);
}

TEST(SettingsRecord, FieldsSitAtTheirOffsetsAndReadBackExactly) {
    // -2 is 0xFFFE, stored low byte first as FE FF.
    TSettings s = Unusual(-2);
    s.DefaultUnits = -1;
    Bytes b = RecordBytes(s);
    ASSERT_EQ(b.size(), 84u);
    EXPECT_EQ(b[0], 0xFE);
    EXPECT_EQ(b[1], 0xFF);
    EXPECT_EQ(b[82], 0xFF);
    EXPECT_EQ(b[83], 0xFF);
    // -2.5 is -1.25 times 2, so the exponent is 16383 + 1 = 0x4000, and the sign bit makes it
    // 0xC000. The real fills bytes 12 to 21, which puts C0 at 21 and 00 at 20.
    EXPECT_EQ(b[21], 0xC0);  // sign and exponent word of -2.5 at offset 12
    EXPECT_EQ(b[20], 0x00);
    TSettings back = SettingsFromBytes(SettingsToBytes(s));
    EXPECT_EQ(back.ListAccuracy, -2);
    EXPECT_EQ(back.DefaultKerfIn, 0.125L);
    EXPECT_EQ(back.DefaultKerfMM, -2.5L);
    EXPECT_EQ(back.BarLengthFt[1], 1e300L);
    EXPECT_EQ(back.BarLengthM[2], 3.3L);
    EXPECT_EQ(back.DefaultUnits, -1);
}

TEST(SettingsFileName, IsTheProgramPathWithItsExtensionReplaced) {
    // Only the last dot of the file name counts: a dot in a folder name is left alone,
    // "calc.v2.bin" loses just ".bin", and a name without an extension gains one.
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/tarnwick/TARNWICK.EXE", "/opt/tarnwick/TARNWICK.INI"},
        {"/opt/tarnwick/tarnwick", "/opt/tarnwick/tarnwick.INI"},
        {"/opt/tar.wick/tarnwick", "/opt/tar.wick/tarnwick.INI"},
        {"/opt/tarnwick/calc.v2.bin", "/opt/tarnwick/calc.v2.INI"},
    };
    for (const auto& [program, expected] : cases) {
        SetSettingsProgramPath(program);
        EXPECT_EQ(SettingsFileName(), expected) << program;
    }
    SetSettingsProgramPath("");
    EXPECT_EQ(SettingsFileName(), ChangeFileExt(ProgramFilePath(), ".INI"));
    // Depends on the name of the test program, so renaming that program means changing this line.
    EXPECT_EQ(ExtractFileName(SettingsFileName()), "settings_tests.INI");
}

TEST_F(SettingsFile, FirstStartWithoutAFileCreatesItWithTheDefaults) {
    testing_platform::TestEnvironment env;
    // With no file there is nothing to read; the zeroed record then fails the range check, and
    // LoadSettings fills in the defaults and saves them.
    LoadSettings();
    EXPECT_EQ(ReadAll(ini), kDefaultRecord);
    EXPECT_EQ(Settings.ListAccuracy, 4);
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(SettingsFile, LaterLoadWithTheFileGoneKeepsTheRecordAndWritesNothing) {
    // An accuracy of 5 is in range, so LoadSettings returns before it reaches the defaults and the
    // save.
    Settings = Unusual(5);
    LoadSettings();
    EXPECT_FALSE(fs::exists(ini));
    EXPECT_EQ(RecordBytes(Settings), RecordBytes(Unusual(5)));
}

TEST_F(SettingsFile, ValidRecordIsTakenAndTheFileLeftAlone) {
    // Both ends of the accepted range. The other fields hold odd values such as a negative kerf
    // and units of 7, which must come through because only the accuracy is checked.
    for (std::int16_t accuracy : {3, 6}) {
        Bytes file = RecordBytes(Unusual(accuracy));
        WriteAll(ini, file);
        // Zeroed first, so that a match can only come from the file.
        Settings = TSettings{};
        LoadSettings();
        EXPECT_EQ(RecordBytes(Settings), file) << accuracy;
        EXPECT_EQ(ReadAll(ini), file) << accuracy;
    }
}

TEST_F(SettingsFile, LongerFileIsReadFromItsFirstRecordAndNotShortened) {
    Bytes file = RecordBytes(Unusual(5));
    // Makes a file of 100 bytes. The load reads the first 84 and, as the accuracy is valid, has no
    // reason to write, so the extra bytes stay.
    file.insert(file.end(), 16, 0xEE);
    WriteAll(ini, file);
    LoadSettings();
    EXPECT_EQ(RecordBytes(Settings), RecordBytes(Unusual(5)));
    EXPECT_EQ(ReadAll(ini), file);
}

TEST_F(SettingsFile, InvalidOrShortFileRevertsEveryFieldAndIsRewritten) {
    testing_platform::TestEnvironment env;
    struct Case {
        const char* what;
        Bytes file;
    };
    const Bytes valid = RecordBytes(Unusual(5));
    // An out-of-range record with extra bytes behind it: here the rewrite must also cut the file
    // down to 84 bytes.
    Bytes longInvalid = RecordBytes(Unusual(7));
    longInvalid.insert(longInvalid.end(), 10, 0x11);
    const Case cases[] = {
        {"accuracy 2", RecordBytes(Unusual(2))},
        {"accuracy 7", RecordBytes(Unusual(7))},
        {"accuracy 0", RecordBytes(Unusual(0))},
        {"empty", {}},
        {"one byte", {5}},
        {"83 bytes", Bytes(valid.begin(), valid.end() - 1)},
        {"long, invalid", longInvalid},
    };
    for (const Case& c : cases) {
        WriteAll(ini, c.file);
        Settings = Unusual(5);  // valid in memory: only the file decides
        LoadSettings();
        EXPECT_EQ(RecordBytes(Settings), kDefaultRecord) << c.what;
        // The repair must reach the disk as well, or the next start would meet the same bad file.
        EXPECT_EQ(ReadAll(ini), kDefaultRecord) << c.what;
    }
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(SettingsFile, ReadOnlyFileIsRefusedAtEveryLoadAndKeepsTheRecord) {
    WriteAll(ini, RecordBytes(Unusual(5)));
    chmod(ini.c_str(), 0444);
    int status = RunUnprivileged([&] {
        // Differs from the 5 in the file, so the check can tell a kept record from a loaded one.
        Settings = Unusual(3);
        int code = IOCodeOf(LoadSettings);
        bool kept = RecordBytes(Settings) == RecordBytes(Unusual(3));
        // Code 5 is access denied. LoadSettings opens the file for reading and writing, so the
        // refusal comes before a byte is read and the record stays as it was.
        return code == 5 && kept ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(ini), RecordBytes(Unusual(5)));
}

TEST_F(SettingsFile, DefaultsThatCannotBeWrittenAreStillInMemory) {
    // Without write permission on the folder, no file can be created in it.
    chmod(dir.c_str(), 0555);
    int status = RunUnprivileged([&] {
        int code = IOCodeOf(LoadSettings);
        // LoadSettings assigns the defaults before it saves them, so the program has usable
        // settings even though the save throws.
        return code == 5 && RecordBytes(Settings) == kDefaultRecord ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(ini));
}

TEST_F(SettingsFile, SaveWritesTheWholeRecordOverALongerFile) {
    // More than twice the record's size, so bytes left over from the old file would show.
    WriteAll(ini, Bytes(200, 0x55));
    Settings = Unusual(6);
    SaveSettings();
    EXPECT_EQ(ReadAll(ini), RecordBytes(Unusual(6)));
}

TEST_F(SettingsFile, SaveIntoAReadOnlyFileIsAccessDeniedAndAFolderOnlyWhenTheFileIsReadOnlyToo) {
    WriteAll(ini, kDefaultRecord);
    chmod(ini.c_str(), 0444);
    // The folder is still writable, so a replacement could be moved over the file whatever its
    // mode; the save has to respect the read-only file all the same.
    EXPECT_EQ(RunUnprivileged([] {
                  Settings = Unusual(6);
                  return IOCodeOf(SaveSettings);
              }),
              5);
    // Now neither way is open: the folder takes no replacement, and the file cannot be written in
    // place.
    chmod(dir.c_str(), 0555);
    EXPECT_EQ(RunUnprivileged([] {
                  Settings = Unusual(6);
                  return IOCodeOf(SaveSettings);
              }),
              5);
    EXPECT_EQ(ReadAll(ini), kDefaultRecord);

    // The folder takes no new file, but the file itself may be written: the
    // whole record goes into it, and it keeps its mode.
    chmod(ini.c_str(), 0666);
    // Same folder, but the file may be written, so the save falls back to writing in place and
    // reports no error.
    EXPECT_EQ(RunUnprivileged([] {
                  Settings = Unusual(6);
                  return IOCodeOf(SaveSettings);
              }),
              0);
    EXPECT_EQ(ReadAll(ini), RecordBytes(Unusual(6)));
    struct stat st {};
    ASSERT_EQ(stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(testing_platform::FolderEntries(dir), std::vector<std::string>{"TARNWICK.INI"});
    // Entries can only be removed from a folder that is writable again.
    chmod(dir.c_str(), 0777);
}

// An empty or broken file in a folder the user may not write is repaired at
// the first load, with no message, and taken as it is at the next.
TEST_F(SettingsFile, AWritableFileInAReadOnlyFolderIsRepairedInPlace) {
    // The first two bytes give an accuracy of 0x3333, far above 6, so this file is rejected by its
    // value, while the empty one is rejected by the short read.
    const Bytes longer(120, 0x33);  // longer than a record: cut to one
    for (const Bytes& file : {Bytes{}, longer}) {
        // Reopens the folder that the previous pass closed, so that the next file can be put in
        // place.
        chmod(dir.c_str(), 0777);
        WriteAll(ini, file);
        chmod(ini.c_str(), 0666);
        chmod(dir.c_str(), 0555);
        int status = RunUnprivileged([&] {
            Settings = Unusual(5);
            if (IOCodeOf(LoadSettings) != 0 || RecordBytes(Settings) != kDefaultRecord) return 1;
            // The second load starts from a different valid record, so finding the defaults proves
            // that they were read from the repaired file. The statuses 1 and 2 tell which load
            // went wrong.
            Settings = Unusual(3);
            return IOCodeOf(LoadSettings) == 0 && RecordBytes(Settings) == kDefaultRecord ? 0 : 2;
        });
        EXPECT_EQ(status, 0) << file.size();
        EXPECT_EQ(ReadAll(ini), kDefaultRecord) << file.size();
    }
    chmod(dir.c_str(), 0777);
}

// A pipe, a device or a folder under the settings file's name is refused at
// once as a file that cannot be used, and left as it is.
TEST_F(SettingsFile, ANameThatHoldsNoPlainFileIsAccessDeniedWithoutWaiting) {
    struct Case {
        const char* what;
        // Returns nothing because a gtest ASSERT inside a lambda needs a void return; a failed one
        // leaves only the lambda.
        std::function<void()> make;
        std::function<bool()> untouched;
    };
    const Case cases[] = {
        {"pipe", [&] { ASSERT_EQ(mkfifo(ini.c_str(), 0666), 0); },
         [&] { struct stat st {}; return lstat(ini.c_str(), &st) == 0 && S_ISFIFO(st.st_mode); }},
        {"link to a device", [&] { fs::create_symlink("/dev/zero", ini); },
         [&] { return fs::read_symlink(ini) == "/dev/zero"; }},
        {"link to a pipe", [&] {
             ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0666), 0);
             fs::create_symlink(dir + "/pipe", ini);
         },
         [&] { return fs::is_symlink(ini) && fs::is_fifo(dir + "/pipe"); }},
        {"folder", [&] { fs::create_directory(ini); }, [&] { return fs::is_directory(ini) && fs::is_empty(ini); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a link itself and not what it points to, so the device and the pipe behind the
        // links are not touched here.
        fs::remove_all(ini);
        fs::remove_all(dir + "/pipe");
        c.make();
        // The name is tried for loading and then for saving; 1 or 2 tells which of them
        // misbehaved.
        int status = testing_platform::RunInChild([] {
            alarm(10);  // a wait on a pipe ends the child instead of the test
            Settings = TSettings{};
            // The open fails before anything is read, and the exception leaves LoadSettings ahead
            // of the defaults, so the accuracy must still be 0.
            if (IOCodeOf(LoadSettings) != 5 || Settings.ListAccuracy != 0) return 1;
            Settings = Unusual(6);
            return IOCodeOf(SaveSettings) == 5 ? 0 : 2;
        });
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(c.untouched());
    }
}

// The program's folder named in Latin-1: its saved settings are found by the
// bytes of the name and kept.
TEST_F(SettingsFile, AFolderNamedInAnotherEncodingKeepsItsSettings) {
    // The byte E9 on its own is not valid UTF-8, so a path that was converted or checked as text
    // on the way would miss this folder.
    const std::string folder = dir + "/caf\xe9";
    fs::create_directory(folder);
    SetSettingsProgramPath(folder + "/tarnwick");
    const std::string file = folder + "/tarnwick.INI";
    // Stored under the raw name beforehand; a load that missed it would create a file of defaults
    // instead.
    WriteAll(file, RecordBytes(Unusual(6)));
    LoadSettings();
    EXPECT_EQ(RecordBytes(Settings), RecordBytes(Unusual(6)));
    Settings = Unusual(3);
    SaveSettings();
    EXPECT_EQ(ReadAll(file), RecordBytes(Unusual(3)));
    // A single entry shows that the save replaced the existing file and did not add one under
    // another spelling.
    EXPECT_EQ(testing_platform::FolderEntries(folder), std::vector<std::string>{"tarnwick.INI"});
}

TEST_F(SettingsFile, SaveThatStopsPartWayLeavesTheOldFileWhole) {
    // The program's start-up (here the test environment's) turns the limit
    // into a write error; without it the process would die of SIGXFSZ.
    testing_platform::TestEnvironment env;
    WriteAll(ini, RecordBytes(Unusual(5)));
    int status = testing_platform::RunInChild(
        [] {
            Settings = Unusual(6);
            return IOCodeOf(SaveSettings);
        },
        {.fileSizeLimit = 40});  // the disk "fills up" after 40 bytes of any file
    // 101 is the I/O code for a full disk. The record needs 84 bytes, so the write breaks off at
    // 40.
    EXPECT_EQ(status, 101);
    EXPECT_EQ(ReadAll(ini), RecordBytes(Unusual(5)));
    // The half-written new file has to be removed by the failing save itself, not left for the
    // next start.
    EXPECT_EQ(testing_platform::FolderEntries(dir), std::vector<std::string>{"TARNWICK.INI"});
    // The child's changed record is gone with the child; this load shows that the file on disk
    // still reads as a valid one.
    LoadSettings();
    EXPECT_EQ(RecordBytes(Settings), RecordBytes(Unusual(5)));
}

TEST_F(SettingsFile, SaveKeepsTheFilesModeAndALinkStaysALink) {
    // With this mask a newly created file cannot get mode 0666, so finding 0666 after the save
    // shows that the old file's mode was carried over.
    mode_t savedMask = umask(022);
    WriteAll(ini, kDefaultRecord);
    chmod(ini.c_str(), 0666);
    Settings = Unusual(6);
    SaveSettings();
    EXPECT_EQ(ReadAll(ini), RecordBytes(Unusual(6)));
    struct stat st {};
    ASSERT_EQ(stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666u);

    // The settings kept elsewhere, the program's folder holding a link to them.
    testing_platform::ScratchDir elsewhere;
    const std::string real = elsewhere.File("settings.bin");
    fs::rename(ini, real);
    // From here the settings path is only a link. A save that replaced the name itself would turn
    // it into a plain file and leave the real one out of date.
    fs::create_symlink(real, ini);
    Settings = Unusual(3);
    SaveSettings();
    umask(savedMask);
    EXPECT_TRUE(fs::is_symlink(ini));
    EXPECT_EQ(fs::read_symlink(ini), real);
    EXPECT_EQ(ReadAll(real), RecordBytes(Unusual(3)));
    // Follows the mode to the link's target, where the record was really replaced.
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(testing_platform::FolderEntries(dir), std::vector<std::string>{"TARNWICK.INI"});
    // No new file may remain in the target's folder either.
    EXPECT_EQ(testing_platform::FolderEntries(elsewhere.Path()), std::vector<std::string>{"settings.bin"});
}

TEST_F(SettingsFile, ALinkPlantedBesideTheFileIsNeverFollowed) {
    testing_platform::ScratchDir elsewhere;
    const std::string victim = elsewhere.File("victim");
    WriteAll(victim, Bytes(300, 0x77));
    WriteAll(ini, kDefaultRecord);
    // The link takes a name beside the settings file that ends in ".new~". A save that opened this
    // name for writing would go through the link and destroy the 300 bytes behind it.
    fs::create_symlink(victim, ini + ".new~");
    Settings = Unusual(6);
    SaveSettings();
    EXPECT_EQ(ReadAll(victim), Bytes(300, 0x77));
    // Guards against the link itself being moved into the place of the settings file.
    EXPECT_FALSE(fs::is_symlink(ini));
    EXPECT_EQ(ReadAll(ini), RecordBytes(Unusual(6)));
    // The save must leave the link in place, since it is not a file the save made.
    EXPECT_EQ(fs::read_symlink(ini + ".new~"), victim);
}

TEST_F(SettingsFile, ASaveKilledPartWayLeavesANewFileThatTheNextStartRemoves) {
    WriteAll(ini, RecordBytes(Unusual(5)));
    int status = testing_platform::RunInChild(
        [] {
            signal(SIGXFSZ, SIG_DFL);  // as an old start-up left it: the limit kills
            Settings = Unusual(6);
            SaveSettings();
            return 0;
        },
        {.fileSizeLimit = 40});
    // A child ended by a signal reports 128 plus the signal's number, so this confirms that it was
    // killed and did not fail in the ordinary way.
    ASSERT_EQ(status, 128 + SIGXFSZ);
    EXPECT_EQ(ReadAll(ini), RecordBytes(Unusual(5)));
    // The clean-up check below means something only if the killed save really left a second file.
    ASSERT_EQ(testing_platform::FolderEntries(dir).size(), 2u) << "the killed save's new file";
    // LoadSettings clears leftovers before it looks at the settings file, so the partial record is
    // gone and the older, complete one is loaded.
    LoadSettings();
    EXPECT_EQ(testing_platform::FolderEntries(dir), std::vector<std::string>{"TARNWICK.INI"});
    EXPECT_EQ(RecordBytes(Settings), RecordBytes(Unusual(5)));
}
