// The installer against temporary folders: copies, gauge, errors, the closing
// question, the menu commands and the folder chooser.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/setup/dde.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/testing_files.h"
#include "setup/btnbottomdlg.h"
#include "setup/btnrightdlg.h"
#include "setup/mainform.h"

using namespace testing_platform;
namespace fs = std::filesystem;

namespace {

// The bytes depend on n and seed alone, so a test can call this again with the same arguments to
// get the expected content instead of keeping a copy.
std::vector<std::uint8_t> Bytes(size_t n, unsigned seed) {
    std::vector<std::uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The middle bits are taken because the low bits of such a generator repeat after very few
        // steps.
        v[i] = std::uint8_t(seed >> 16);
    }
    return v;
}

void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) { WriteFileBytes(path, bytes); }

// Holds an environment variable at a value, or unset for a null pointer, until the end of the
// scope. The name is kept as a bare pointer, so it must outlive the object; the callers pass
// literals.
class EnvVar {
public:
    EnvVar(const char* name, const std::string* value) : name_(name) {
        // The old value is copied before setenv can invalidate the pointer from getenv. had_ tells
        // a variable that was unset from one that was empty, so the destructor can restore either.
        if (const char* v = std::getenv(name)) saved_ = v, had_ = true;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (had_) {
            setenv(name_, saved_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::string saved_;
    bool had_ = false;
};

// Fresh windows, a distribution folder of three files (10,000, 6,000 and
// 4,000 bytes), a recording Program Manager, and the home and current folders
// moved into a temporary folder.
class Installer : public ::testing::Test {
protected:
    // Members are built in this order and several need the ones above: tmp needs scratch, dist and
    // home need tmp, homeVar needs home. Moving one up would read a string that does not exist
    // yet.
    TestEnvironment env;
    ScratchDir scratch;
    std::string tmp = scratch.Path();
    std::string dist = tmp + "/dist";
    std::string home = tmp + "/home";
    EnvVar homeVar{"HOME", &home};
    // With both XDG variables unset the desktop menu falls back to folders below HOME, so its
    // files land in the temporary home where the menu tests look for them.
    EnvVar dataVar{"XDG_DATA_HOME", nullptr};
    EnvVar configVar{"XDG_CONFIG_HOME", nullptr};
    std::string savedCwd = GetCurrentDir();
    // Shared with the server registry, so a test can set its behaviour and read its commands while
    // the windows talk to it.
    std::shared_ptr<RecordingDdeServer> progman = std::make_shared<RecordingDdeServer>();
    std::vector<int> readings;
    int quits = 0;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TBtnBottomDlg> bottom;
    std::unique_ptr<TBtnRightDlg> right;

    // Also called by hand between failure cases, so it resets the counters itself. The windows
    // come last: the TForm1 constructor reads HOME for the default folder and opens the
    // conversation, and both must be in place by then.
    void SetUp() override {
        quits = 0;
        readings.clear();
        fs::create_directories(dist);
        fs::create_directories(home);
        // At 8,192 bytes a block, this file takes two reads (8,192 and 1,808) and the other two
        // take one each, which gives the gauge four readings per install.
        Write(dist + "/tarnwick", Bytes(10000, 1));
        ::chmod((dist + "/tarnwick").c_str(), 0755);
        Write(dist + "/tarnwick.hlp", Bytes(6000, 2));
        Write(dist + "/Readme.txt", Bytes(4000, 3));
        Application->SetTitle("Setup");
        // No file named setup is created; InstallApp uses just the folder part of this path to
        // find its sources.
        Surroundings().programPath = [this] { return dist + "/setup"; };
        // Counting replaces the real quit request, so the test goes on after an install and can
        // check that exactly one was made.
        Surroundings().quit = [this] { ++quits; };
        Surroundings().startFolder = [this] { return tmp; };
        RegisterDdeServer("ProgMan", progman);
        // The position in this list is the index the drive box uses: 0 is the root, 1 the
        // temporary drive that the chooser tests select.
        SetMountedDrivesForTesting({"/", tmp + "/drive"});
        fs::create_directories(tmp + "/drive/sub/deeper");
        fs::create_directories(tmp + "/drive/other");
        CreateWindows();
    }

    // Tests call this again after changing the server or the environment, because a window
    // connects while it is being built and would otherwise keep its earlier conversation.
    void CreateWindows() {
        form1 = std::make_unique<TForm1>();
        Form1 = form1.get();
        bottom = std::make_unique<TBtnBottomDlg>();
        BtnBottomDlg = bottom.get();
        right = std::make_unique<TBtnRightDlg>();
        BtnRightDlg = right.get();
        // Attached after construction, so the constructor's own SetProgress(0) is not among the
        // readings. A test may put its own handler here, and then readings stays empty.
        Form1->Gauge1->OnChange = [this](TObject*) { readings.push_back(Form1->Gauge1->Progress()); };
    }

    // The lambdas in Surroundings() hold this fixture's address and the static object outlives the
    // fixture, so they are replaced here. The current folder moves back before tmp is deleted,
    // since the chooser may have left it inside.
    void TearDown() override {
        Form1 = nullptr;
        BtnBottomDlg = nullptr;
        BtnRightDlg = nullptr;
        form1.reset();
        bottom.reset();
        right.reset();
        RegisterDdeServer("ProgMan", nullptr);
        SetMountedDrivesForTesting({});
        Surroundings().programPath = ProgramFilePath;
        Surroundings().quit = [] { Application->Terminate(); };
        Surroundings().startFolder = StartFolder;
        Application->SetTitle("Tarnwick");
        ::chdir(savedCwd.c_str());
        fs::remove_all(tmp);  // a case's leftovers must not reach the next one
    }

    // Must be called before the click that starts an install: ShowModal runs inside that click,
    // and the answer has to be waiting by then.
    void Answer(bool yes) {
        env.AnswerModal(BtnBottomDlg, [yes](TForm& f) {
            auto& d = static_cast<TBtnBottomDlg&>(f);
            Click(yes ? d.YesBtn : d.NoBtn);
        });
    }

    // The whole install, closing question included, runs inside the last click. An exception
    // thrown on the way turns up as a box in env.messages, not in the test.
    void InstallTo(const std::string& folder, bool yes) {
        Answer(yes);
        Enter(Form1->Edit1, folder);
        Click(Form1->BitBtn1);
    }

    // Compares with the sources as they are now, so a file listed here must still exist in dist.
    // Other files in the folder are not noticed, and a failed ASSERT ends this helper but not the
    // calling test.
    void ExpectCopied(const std::string& folder, const std::vector<std::string>& files) {
        for (const auto& f : files) {
            ASSERT_TRUE(FileExists(folder + "/" + f)) << f;
            EXPECT_EQ(ReadFileBytes(folder + "/" + f), ReadFileBytes(dist + "/" + f)) << f;
        }
    }

    // The order matters, since callers compare the whole list. The folder is given without a
    // trailing slash, the form in which InstallApp builds its commands.
    std::vector<std::string> ItemCommands(const std::string& folder) const {
        return {"[CreateGroup(Tarnwick v4.2)]", "[ShowGroup(Tarnwick v4.2,1)]",
                "[AddItem(" + folder + "/tarnwick,Tarnwick v4.2)]",
                "[AddItem(" + folder + "/tarnwick.hlp,Tarnwick v4.2 Help)]",
                "[AddItem(" + folder + "/Readme.txt,Readme)]"};
    }
};

TEST_F(Installer, StartsWithTheDefaultFolderAndAnOpenConversation) {
    EXPECT_EQ(Form1->Caption(), "Tarnwick v4.2 Setup");
    EXPECT_EQ(Form1->Edit1->Text(), home + "/TARNWICK");
    EXPECT_EQ(Form1->InstallFiles, (std::vector<std::string>{"tarnwick", "tarnwick.hlp", "Readme.txt"}));
    EXPECT_EQ(Form1->ItemCaptions, (std::vector<std::string>{"Tarnwick v4.2", "Tarnwick v4.2 Help", "Readme"}));
    // A single topic shows that building the three windows opened one conversation.
    EXPECT_EQ(progman->topics, (std::vector<std::string>{"ProgMan"}));
    EXPECT_TRUE(Form1->DdeClientConv1->Connected());
    EXPECT_EQ(Form1->Gauge1->Progress(), 0);
    EXPECT_EQ(Focused(BtnBottomDlg), BtnBottomDlg->YesBtn);
    EXPECT_EQ(Focused(BtnRightDlg), BtnRightDlg->OKBtn);
}

TEST_F(Installer, YesCopiesIntoTheDefaultFolderAndSendsTheFiveCommandsOneAtATime) {
    // Every command keeps the server busy for a while; a command sent before
    // the last one finished would be refused and missing below.
    progman->busyPolls = 3;
    // The folder is left untouched here, so the copy goes to the default that FormCreate put in
    // the box.
    Answer(true);
    Click(Form1->BitBtn1);

    EXPECT_TRUE(env.messages.empty()) << env.messages[0].text;
    std::string folder = home + "/TARNWICK";
    ExpectCopied(folder, {"tarnwick", "tarnwick.hlp", "Readme.txt"});
    struct stat st {};
    ASSERT_EQ(::stat((folder + "/tarnwick").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR) << "the program stays a program";
    EXPECT_EQ(progman->commands, ItemCommands(folder));
    EXPECT_EQ(quits, 1);
}

TEST_F(Installer, GaugeReadsAfterEveryReadOfAllThreeFiles) {
    InstallTo(tmp + "/out", false);
    // The running totals are 8,192, 10,000, 16,000 and 20,000 of 20,000 bytes: 40.96 rounds to 41,
    // then 50, 80 and 100. A last block shorter than the buffer ends its file without another
    // read.
    EXPECT_EQ(readings, (std::vector<int>{41, 50, 80, 100}));
    EXPECT_EQ(TotalBytes, 20000);
    EXPECT_EQ(CopiedBytes, 20000);
    // Values outside its range leave the gauge as it is.
    Form1->Gauge1->SetProgress(101);
    Form1->Gauge1->SetProgress(-1);
    EXPECT_EQ(Form1->Gauge1->Progress(), 100);
}

// Read from the folder Setup was started in, wherever the current folder has
// moved since, and shown in full in the box before the first byte is copied.
TEST_F(Installer, RelativeFolderIsTakenFromTheStartFolderAndShownInFull) {
    // With the current folder elsewhere, resolving against it would give tmp/drive/rel; the check
    // for that folder further down would catch it.
    ASSERT_EQ(::chdir((tmp + "/drive").c_str()), 0);
    std::string shownWhileCopying;
    // Takes the place of the fixture's handler and keeps the box text of the first gauge change,
    // which comes after the first block and long before the install ends.
    Form1->Gauge1->OnChange = [&](TObject*) {
        if (shownWhileCopying.empty()) shownWhileCopying = Form1->Edit1->Text();
    };
    InstallTo("rel/./dir/", true);
    const std::string full = tmp + "/rel/dir";
    EXPECT_EQ(shownWhileCopying, full);
    EXPECT_EQ(Form1->Edit1->Text(), full);
    ExpectCopied(full, {"tarnwick", "tarnwick.hlp", "Readme.txt"});
    EXPECT_EQ(progman->commands, ItemCommands(full));
    EXPECT_FALSE(fs::exists(tmp + "/drive/rel"));

    // An empty text is the start folder itself.
    CreateWindows();
    // The click asks for the start folder anew, so changing it after the windows exist still
    // counts. An empty text does not begin with a slash and is therefore expanded like a relative
    // one.
    Surroundings().startFolder = [this] { return tmp + "/rel"; };
    // The server is shared by the old and the new windows, so the commands of the first install
    // must go before index 2 can mean the first AddItem of the second.
    progman->commands.clear();
    InstallTo("", true);
    EXPECT_EQ(Form1->Edit1->Text(), tmp + "/rel");
    ExpectCopied(tmp + "/rel", {"tarnwick", "tarnwick.hlp", "Readme.txt"});
    EXPECT_EQ(progman->commands[2], "[AddItem(" + tmp + "/rel/tarnwick,Tarnwick v4.2)]");
}

TEST_F(Installer, NoLeavesTheCopiesAndSendsNothing) {
    // An older, longer copy in the way is replaced without a question.
    fs::create_directories(tmp + "/out");
    // At 9,000 bytes against the new 4,000, an overwrite that failed to shorten the file would
    // leave a tail and fail the comparison.
    Write(tmp + "/out/Readme.txt", Bytes(9000, 9));
    InstallTo(tmp + "/out", false);
    ExpectCopied(tmp + "/out", {"tarnwick", "tarnwick.hlp", "Readme.txt"});
    EXPECT_TRUE(progman->commands.empty());
    // Answering No skips the menu commands but still reaches the quit request at the end of
    // InstallApp.
    EXPECT_EQ(quits, 1);
}

TEST_F(Installer, CancelEndsAndCopiesNothing) {
    Enter(Form1->Edit1, tmp + "/out");
    Click(Form1->BitBtn2);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(fs::exists(tmp + "/out"));
    EXPECT_TRUE(progman->commands.empty());
}

TEST_F(Installer, WithoutAConversationYesStillEndsQuietly) {
    // Set before the windows are rebuilt, because the connection is tried in the constructor.
    // InstallApp still issues its macros afterwards, and its waiting loop ends only if WaitStat
    // reports false without a conversation.
    progman->acceptConnection = false;
    CreateWindows();
    EXPECT_FALSE(Form1->DdeClientConv1->Connected());
    InstallTo(tmp + "/out", true);
    EXPECT_TRUE(env.messages.empty());
    EXPECT_TRUE(progman->commands.empty());
    EXPECT_EQ(quits, 1);
}

// One row of the failure table. The paths are passed in as arguments because they are known only
// at run time, and arrange has to act on the files that SetUp has just written.
struct FailureCase {
    const char* name;
    std::function<void(const std::string& tmp, const std::string& dist)> arrange;
    std::function<std::string(const std::string& tmp, const std::string& dist)> folder;
    // The full text of the box. It ends with a full stop that the exception text thrown in
    // InstallApp or SCopyFile does not have.
    std::function<std::string(const std::string& tmp, const std::string& dist)> message;
    std::vector<std::string> copiedBefore;  // files that land before the failure
};

TEST_F(Installer, FailuresShowASetupBoxAndKeepTheWindowOpen) {
    auto out = [](const std::string& t, const std::string&) { return t + "/out"; };
    auto none = [](const std::string&, const std::string&) {};
    const std::vector<FailureCase> cases = {
        {"missing source", [](auto&, auto& d) { fs::remove(d + "/tarnwick.hlp"); }, out,
         [](auto&, auto& d) { return "Cannot open file " + d + "/tarnwick.hlp."; }, {"tarnwick"}},
        {"source is a folder",
         [](auto&, auto& d) {
             // Opening a folder for reading succeeds on Linux, so it is the S_ISDIR test after
             // fstat that refuses this source. The two files before it have been copied by then.
             fs::remove(d + "/Readme.txt");
             fs::create_directory(d + "/Readme.txt");
         },
         out, [](auto&, auto& d) { return "Cannot open file " + d + "/Readme.txt."; }, {"tarnwick", "tarnwick.hlp"}},
        {"destination cannot be created", [](auto& t, auto&) { fs::create_directories(t + "/out/tarnwick.hlp"); }, out,
         [](auto& t, auto&) { return "Cannot create file " + t + "/out/tarnwick.hlp."; }, {"tarnwick"}},
        {"folder cannot be created", [](auto& t, auto&) { Write(t + "/file", {1}); },
         [](auto& t, auto&) { return t + "/file/sub"; }, [](auto&, auto&) { return std::string("Invalid filename."); },
         {}},
        {"a link to a source in the destination",
         [](auto& t, auto& d) {
             // SameFile follows links, so the check ahead of the copy loop finds the clash
             // although Readme.txt is the last file, and nothing is copied.
             fs::create_directories(t + "/out");
             fs::create_symlink(d + "/Readme.txt", t + "/out/Readme.txt");
         },
         out, [](auto&, auto& d) { return "Cannot copy " + d + "/Readme.txt onto itself."; }, {}},
        {"sizes cancel out",
         [](auto&, auto& d) {
             // The sizes are 1, 0 and -1 for the missing file, so TotalBytes is 0. The first block
             // then divides 1 by 0, and the exception comes before Commit, so no file appears
             // under its final name.
             Write(d + "/tarnwick", {7});
             Write(d + "/tarnwick.hlp", {});
             fs::remove(d + "/Readme.txt");
         },
         out, [](auto&, auto&) { return std::string("Floating point division by zero."); }, {}},
        {"name too long", none, [](auto& t, auto&) { return t + "/" + std::string(300, 'x'); },
         [](auto&, auto&) { return std::string("The destination folder name is too long."); }, {}},
        {"path too long", none,
         [](auto& t, auto&) {
             // Each added name has 200 characters, within the limit for one name, so it is the
             // length of the whole path, at least 4,100 against the 4,096 of Linux, that gets it
             // refused.
             std::string p = t;
             while (p.size() < 4100) p += "/" + std::string(200, 'y');
             return p;
         },
         [](auto&, auto&) { return std::string("The destination folder name is too long."); }, {}},
        {"own folder", none, [](auto&, auto& d) { return d + "/"; },
         [](auto&, auto&) { return std::string("The destination is the folder Setup runs from."); }, {}},
        {"own folder through a link", [](auto& t, auto& d) { fs::create_directory_symlink(d, t + "/link"); },
         [](auto& t, auto&) { return t + "/link"; },
         [](auto&, auto&) { return std::string("The destination is the folder Setup runs from."); }, {}},
        {"own folder as the start folder",
         [](auto&, auto& d) { Surroundings().startFolder = [d = std::string(d)] { return d; }; },
         [](auto&, auto&) { return std::string(); },
         [](auto&, auto&) { return std::string("The destination is the folder Setup runs from."); }, {}},
        {"a source file", none, [](auto&, auto& d) { return d + "/tarnwick.hlp"; },
         [](auto&, auto& d) { return "Cannot copy " + d + "/tarnwick.hlp onto itself."; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once and will run TearDown after the last case, so
        // this order keeps the two paired while each case gets fresh files and windows.
        TearDown();
        SetUp();
        c.arrange(tmp, dist);
        // A missing source counts as empty, so cases that remove one can still be compared before
        // and after.
        auto sources = [&] {
            std::vector<std::vector<std::uint8_t>> v;
            for (auto f : {"tarnwick", "tarnwick.hlp", "Readme.txt"})
                v.push_back(FileExists(dist + "/" + f) ? ReadFileBytes(dist + "/" + f) : std::vector<std::uint8_t>{});
            return v;
        };
        // Taken after arrange, so that the changes made by the case itself do not count as damage
        // done by the installer.
        auto before = sources();
        // env lives as long as the whole test and is not renewed by SetUp, so the box of the
        // previous case must be dropped here.
        env.messages.clear();
        InstallTo(c.folder(tmp, dist), true);
        // An ASSERT, because the next lines read messages[0], which must exist.
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].title, "Setup");
        EXPECT_EQ(env.messages[0].text, c.message(tmp, dist));
        // The exception leaves InstallApp before its last line, so no quit is requested and the
        // user can try another folder.
        EXPECT_EQ(quits, 0);
        EXPECT_TRUE(progman->commands.empty());
        EXPECT_EQ(sources(), before) << "the sources stay intact";
        if (!c.copiedBefore.empty()) ExpectCopied(tmp + "/out", c.copiedBefore);
    }
}

TEST_F(Installer, AnotherTryAfterAFailureStartsTheCountersAfresh) {
    // Moved aside rather than deleted, so the second try finds the same bytes again.
    fs::rename(dist + "/Readme.txt", tmp + "/Readme.txt");
    InstallTo(tmp + "/out", false);
    ASSERT_EQ(env.MessageTexts(), (std::vector<std::string>{"Cannot open file " + dist + "/Readme.txt."}));
    // The last value stays: 16,000 bytes of 15,999, the missing file counting -1.
    EXPECT_EQ(Form1->Gauge1->Progress(), 100);
    fs::rename(tmp + "/Readme.txt", dist + "/Readme.txt");
    readings.clear();
    InstallTo(tmp + "/out", false);
    // Counters carried over from the failed try would begin with 24,192 of 35,999 bytes, a reading
    // of 67 instead of 41.
    EXPECT_EQ(readings, (std::vector<int>{41, 50, 80, 100}));
    EXPECT_EQ(quits, 1);
}

TEST_F(Installer, ALinkInTheDestinationIsReplacedNeverWrittenThrough) {
    const std::string out = tmp + "/out", notes = tmp + "/notes.txt";
    fs::create_directories(out);
    Write(notes, Bytes(3000, 7));
    fs::create_symlink(notes, out + "/Readme.txt");
    // Each write to /dev/full fails for lack of space, so writing through this link would bring up
    // an error box and not pass unnoticed.
    fs::create_symlink("/dev/full", out + "/tarnwick.hlp");
    InstallTo(out, false);
    EXPECT_TRUE(env.messages.empty()) << env.messages[0].text;
    ExpectCopied(out, {"tarnwick", "tarnwick.hlp", "Readme.txt"});
    EXPECT_FALSE(fs::is_symlink(out + "/Readme.txt"));
    EXPECT_FALSE(fs::is_symlink(out + "/tarnwick.hlp"));
    EXPECT_EQ(ReadFileBytes(notes), Bytes(3000, 7)) << "the user's file is untouched";
    // The exact listing also shows that no temporary file of the replacement step stays behind.
    EXPECT_EQ(FolderEntries(out), (std::vector<std::string>{"Readme.txt", "tarnwick", "tarnwick.hlp"}));
}

// The copy of the program stops after its first 8,192 bytes, past a
// file-size limit or on a full disk: the box, the window stays, and the older
// program is as it was, alone in its folder.
TEST_F(Installer, ACopyThatFailsKeepsTheOlderFileAndLeavesNothingElse) {
    const std::vector<std::uint8_t> older = Bytes(5000, 5);
    // Returns one verdict instead of using EXPECT, because it also runs in a child process, whose
    // result comes back as an exit code. The gauge at 41 shows that the first block got through
    // and the second did not.
    auto install = [this](const std::string& out) {
        InstallTo(out, true);
        return env.MessageTexts() == std::vector<std::string>{"Disk full."} && env.messages[0].title == "Setup" &&
               quits == 0 && Form1->Gauge1->Progress() == 41 && progman->commands.empty();
    };
    const std::string out = tmp + "/out";
    fs::create_directories(out);
    Write(out + "/tarnwick", older);
    ::chmod((out + "/tarnwick").c_str(), 0750);
    // The limit applies in the child, so this process can go on writing files. It equals one copy
    // buffer: the first block fits, and the remaining 1,808 bytes do not.
    EXPECT_EQ(RunInChild([&] { return install(out) ? 0 : 1; }, {.fileSizeLimit = 8192}), 0);
    EXPECT_EQ(ReadFileBytes(out + "/tarnwick"), older);
    EXPECT_EQ(FolderEntries(out), std::vector<std::string>{"tarnwick"});

    SmallFileSystem disk;
    // The part above has already been checked when the test is skipped here for want of a small
    // disk.
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    Write(disk.Path() + "/tarnwick", older);
    // Filled after the older program is written, so the space left is for the new copy alone and
    // again runs out at the second block.
    disk.FillLeaving(8192);
    EXPECT_TRUE(install(disk.Path()));
    EXPECT_EQ(ReadFileBytes(disk.Path() + "/tarnwick"), older);
    EXPECT_EQ(FolderEntries(disk.Path()), (std::vector<std::string>{".filler", "tarnwick"}));
}

TEST_F(Installer, WhatAKilledInstallLeftIsClearedByTheNextOne) {
    const std::string out = tmp + "/out";
    int status = RunInChild([&] {
        // SIGKILL cannot be caught, so no destructor runs to tidy up. It strikes at the first
        // gauge change, when one block of the first file is written and nothing is committed.
        Form1->Gauge1->OnChange = [](TObject*) { ::raise(SIGKILL); };
        InstallTo(out, false);
        return 0;
    });
    // The child's death by a signal is reported the way a shell does it, as 128 plus the signal
    // number.
    ASSERT_EQ(status, 128 + SIGKILL);
    ASSERT_EQ(FolderEntries(out).size(), 1u) << "the new file of the first copy";
    // Run in the parent, where the gauge still has its normal handler; the deadly one was set in
    // the child's copy of the window.
    InstallTo(out, false);
    ExpectCopied(out, {"tarnwick", "tarnwick.hlp", "Readme.txt"});
    EXPECT_EQ(FolderEntries(out), (std::vector<std::string>{"Readme.txt", "tarnwick", "tarnwick.hlp"}));
}

// ---------------------------------------------------------------- the folder chooser

TEST_F(Installer, BrowseStartsAtTheRootAndOkAtOnceGivesIt) {
    EXPECT_EQ(BtnRightDlg->DriveComboBox1->Drive(), "/");
    EXPECT_EQ(BtnRightDlg->DirectoryListBox1->Directory(), "/");
    EXPECT_EQ(BtnRightDlg->Label1->Caption(), "/");
    // Building the chooser has already moved the current folder to the root, which is why relative
    // destinations are resolved from the saved start folder.
    EXPECT_EQ(GetCurrentDir(), "/");
    env.AnswerModal(BtnRightDlg, [](TForm& f) { Click(static_cast<TBtnRightDlg&>(f).OKBtn); });
    Click(Form1->BitBtn3);
    EXPECT_EQ(Form1->Edit1->Text(), "/");
}

TEST_F(Installer, BrowseOkTakesTheOpenedFolderAndCancelChangesNothing) {
    std::string drive = tmp + "/drive/";
    env.AnswerModal(BtnRightDlg, [&](TForm& f) {
        auto& d = static_cast<TBtnRightDlg&>(f);
        // Index 1 is the temporary drive from SetUp. Being a drive's root, its directory keeps the
        // trailing slash.
        d.DriveComboBox1->SelectItemAsUser(1);
        EXPECT_EQ(d.DirectoryListBox1->Directory(), drive);
        EXPECT_EQ(d.Label1->Caption(), drive);
        auto items = d.DirectoryListBox1->Items();
        // The first item is the opened folder itself and its subfolders follow by name, so index 2
        // below means "sub".
        ASSERT_EQ(items, (std::vector<std::string>{tmp + "/drive", "other", "sub"}));
        d.DirectoryListBox1->OpenItemAsUser(2);
        EXPECT_EQ(d.Label1->Caption(), drive + "sub");
        // OK hands over the opened folder, not the highlighted one, so the box must end up with
        // "sub" and not "sub/deeper".
        d.DirectoryListBox1->SelectItemAsUser(2);  // "deeper", only highlighted
        EXPECT_EQ(d.DirectoryListBox1->ItemPath(2), drive + "sub/deeper");
        Click(d.OKBtn);
    });
    Click(Form1->BitBtn3);
    EXPECT_EQ(Form1->Edit1->Text(), drive + "sub");
    EXPECT_EQ(GetCurrentDir(), drive + "sub");

    // Cancel: the box keeps its text; the chooser keeps its folder for next time.
    Type(Form1->Edit1, "typed");
    env.AnswerModal(BtnRightDlg, [&](TForm& f) {
        auto& d = static_cast<TBtnRightDlg&>(f);
        EXPECT_EQ(d.DirectoryListBox1->Directory(), drive + "sub");
        // Another folder is opened before Cancel, so the box would change if BitBtn3Click took the
        // directory without checking for mrOk.
        d.DirectoryListBox1->OpenItemAsUser(0);
        Click(d.CancelBtn);
    });
    Click(Form1->BitBtn3);
    EXPECT_EQ(Form1->Edit1->Text(), "typed");

    // A relative folder still lands below the start folder, not the one opened last.
    InstallTo("here", false);
    ExpectCopied(tmp + "/here", {"tarnwick"});
    EXPECT_FALSE(fs::exists(drive + "sub/here"));
}

TEST_F(Installer, TheRootOfADriveDropsItsSlashInTheCommands) {
    std::string drive = tmp + "/drive";
    env.AnswerModal(BtnRightDlg, [&](TForm& f) {
        auto& d = static_cast<TBtnRightDlg&>(f);
        d.DriveComboBox1->SelectItemAsUser(1);
        Click(d.OKBtn);
    });
    Click(Form1->BitBtn3);
    ASSERT_EQ(Form1->Edit1->Text(), drive + "/");
    Answer(true);
    Click(Form1->BitBtn1);
    ExpectCopied(drive, {"tarnwick", "tarnwick.hlp", "Readme.txt"});
    // The box holds the slash, yet InstallApp drops it before building the commands, so each item
    // path has a single slash before the file name.
    EXPECT_EQ(progman->commands, ItemCommands(drive));
}

// ---------------------------------------------------------------- the desktop menu

std::string RunCommand(const std::string& command) {
    // Error output is merged into the result because the caller searches the text for "error". A
    // status other than zero adds "(failed)", so a silent failure is seen too.
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return "cannot run";
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    int rc = pclose(p);
    return rc == 0 ? out : out + " (failed)";
}

std::string ReadText(const std::string& path) {
    auto b = ReadFileBytes(path);
    return std::string(b.begin(), b.end());
}

TEST_F(Installer, MenuEntriesForAnOddFolderNameAreValidAndKeepTheirLines) {
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0) GTEST_SKIP() << "no validator";
    // The recorder must go before the windows are rebuilt, or the new conversation would reach it
    // again.
    RegisterDdeServer("ProgMan", nullptr);  // the real desktop menu, under the temporary home
    CreateWindows();
    ASSERT_TRUE(Form1->DdeClientConv1->Connected());
    // Holds characters with a meaning in a desktop entry or a shell: quotes, a semicolon, a dollar
    // sign, backticks, a percent sign and a backslash. Its line break would start a new line in
    // the file if written as it is.
    std::string folder = tmp + "/My \"Tools\"; it's\nRm -rf $HOME `x` 100% \\ end";
    InstallTo(folder, true);
    ASSERT_TRUE(env.messages.empty()) << env.messages[0].text;
    ExpectCopied(folder, {"tarnwick", "tarnwick.hlp", "Readme.txt"});

    std::string apps = home + "/.local/share/applications/";
    std::string dirs = home + "/.local/share/desktop-directories/";
    std::string menus = home + "/.config/menus/applications-merged/";
    // Group and caption are lowercased, joined by a hyphen, and blanks and dots become hyphens
    // too: "Tarnwick v4.2" with "Readme" gives tarnwick-v4-2-readme.
    const std::vector<std::string> entries = {apps + "tarnwick-v4-2-tarnwick-v4-2.desktop",
                                              apps + "tarnwick-v4-2-tarnwick-v4-2-help.desktop",
                                              apps + "tarnwick-v4-2-readme.desktop", dirs + "tarnwick-v4-2.directory"};
    for (const auto& e : entries) {
        ASSERT_TRUE(FileExists(e)) << e;
        std::string result = RunCommand("desktop-file-validate '" + e + "'");
        EXPECT_EQ(result.find("error"), std::string::npos) << e << ": " << result;
        EXPECT_EQ(result.find("(failed)"), std::string::npos) << e << ": " << result;
    }
    // Exec is escaped twice, first as a quoted argument and then as a string value. A quote
    // becomes backslash quote and then two backslashes and a quote; one backslash ends up as four.
    // The percent sign is doubled, since a single one starts a field code.
    std::string escaped = tmp + "/My \\\\\"Tools\\\\\"; it's\\nRm -rf \\\\$HOME \\\\`x\\\\` 100%% \\\\\\\\ end";
    // Path goes through the string step alone: quotes, dollar and percent signs stay, the
    // backslash is doubled and the line break becomes backslash n.
    EXPECT_EQ(ReadText(entries[0]),
              "[Desktop Entry]\nType=Application\nName=Tarnwick v4.2\nExec=\"" + escaped + "/tarnwick\"\nPath=" +
                  tmp + "/My \"Tools\"; it's\\nRm -rf $HOME `x` 100% \\\\ end" +
                  "\nTerminal=false\nCategories=X-Tarnwick-v4-2;\n");
    EXPECT_NE(ReadText(entries[2]).find("\nExec=xdg-open \"" + escaped + "/Readme.txt\"\n"), std::string::npos);
    EXPECT_EQ(ReadText(entries[3]), "[Desktop Entry]\nType=Directory\nName=Tarnwick v4.2\n");
    std::string menu = ReadText(menus + "tarnwick-v4-2.menu");
    EXPECT_NE(menu.find("<Directory>tarnwick-v4-2.directory</Directory>"), std::string::npos);
    // This category has to match the Categories line of the entries, or the menu would not pick
    // them up.
    EXPECT_NE(menu.find("<Category>X-Tarnwick-v4-2</Category>"), std::string::npos);
}

TEST_F(Installer, UnwritableMenuFoldersCloseTheConversationAndYesStaysQuiet) {
    RegisterDdeServer("ProgMan", nullptr);
    // A plain file stands where a parent folder is needed, so creating anything below it fails
    // whatever the user's permissions, even for root.
    Write(tmp + "/blocked", {1});
    std::string data = tmp + "/blocked/data";
    // Nested inside the fixture's own setting: it is destroyed first, at the end of the test body,
    // and leaves the variable unset again.
    EnvVar blocked{"XDG_DATA_HOME", &data};
    CreateWindows();
    EXPECT_FALSE(Form1->DdeClientConv1->Connected());
    InstallTo(tmp + "/out", true);
    EXPECT_TRUE(env.messages.empty());
    EXPECT_EQ(quits, 1);
    // The configuration folder is not blocked, so this shows that a failure in the data folder
    // also keeps the menu file from being written.
    EXPECT_FALSE(fs::exists(home + "/.config/menus/applications-merged/tarnwick-v4-2.menu"));
}

}  // namespace
