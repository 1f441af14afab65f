// A new file written beside the one it replaces and put in its place whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/testing_files.h"

using namespace testing_platform;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Checks that a file is replaced whole: its mode, how links are treated, what an abandoned or
// killed writer leaves behind, and which targets are refused. Each test works in its own
// ScratchDir, writes kOld, goes through a ReplacementFile and then compares contents or the
// folder's listing. The listing matters because the new contents lie in a second file beside the
// target until Commit. kOld has 5000 bytes against the 5 of kNew, so a tail left by writing in
// place would show.
const Bytes kOld(5000, 0x11), kNew{1, 2, 3, 4, 5};

// Uses lstat, so a link is not followed. A missing file gives 0, which fails the comparison with
// an expected mode.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

// A umask set for the test's length.
class Umask {
public:
    // umask() sets the new mask and returns the old one in a single call. The mask belongs to the
    // whole process, so the destructor must put it back or later tests would inherit it.
    explicit Umask(mode_t m) : saved_(::umask(m)) {}
    ~Umask() { ::umask(saved_); }

private:
    mode_t saved_;
};

void Replace(const std::string& path, ReplacementFile::Links links, const Bytes& bytes = kNew) {
    ReplacementFile f(path, links, 0644);
    f.Write(bytes.data(), bytes.size());
    f.Commit();
}

}  // namespace

TEST(ReplacementFile, KeepsTheModeOfTheFileItReplacesAndANewOneTakesTheUmask) {
    ScratchDir dir;
    Umask mask(022);
    const std::string kept = dir.File("kept"), fresh = dir.File("fresh");
    WriteFileBytes(kept, kOld);
    ::chmod(kept.c_str(), 0666);
    Replace(kept, ReplacementFile::ReplaceItsTarget);
    Replace(fresh, ReplacementFile::ReplaceTheLink);
    EXPECT_EQ(ReadFileBytes(kept), kNew);
    // The mask 022 would turn a freshly created 0666 into 0644, so seeing 0666 proves the mode was
    // carried over from the old file.
    EXPECT_EQ(ModeOf(kept), 0666u);
    EXPECT_EQ(ModeOf(fresh), 0644u);
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"fresh", "kept"}));
}

TEST(ReplacementFile, ALinkIsReplacedItselfOrItsTargetAsAsked) {
    ScratchDir dir;
    const std::string target = dir.File("target"), link = dir.File("link");
    WriteFileBytes(target, kOld);
    // The link's text is relative, so it is resolved from the link's own folder.
    fs::create_symlink("target", link);

    Replace(link, ReplacementFile::ReplaceItsTarget);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(target), kNew);

    // The target now holds kNew, so writing kOld through the link tells which of the two files was
    // changed.
    Replace(link, ReplacementFile::ReplaceTheLink, kOld);
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(link), kOld);
    EXPECT_EQ(ReadFileBytes(target), kNew) << "the link's target is untouched";
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"link", "target"}));
}

TEST(ReplacementFile, UnfinishedLeavesTheOlderFileAndNothingElse) {
    ScratchDir dir;
    const std::string path = dir.File("file");
    WriteFileBytes(path, kOld);
    {
        ReplacementFile f(path, ReplacementFile::ReplaceItsTarget, 0644);
        f.Write(kNew.data(), kNew.size());
        // Two entries: the untouched old file and the new one, not yet committed. Leaving the
        // block without Commit must remove the second.
        EXPECT_EQ(FolderEntries(dir.Path()).size(), 2u);
    }
    EXPECT_EQ(ReadFileBytes(path), kOld);
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"file"}));
}

TEST(ReplacementFile, LeftoversOfAKilledWriterGoButAFileBeingWrittenAndTheUsersStay) {
    ScratchDir dir;
    const std::string path = dir.File("file");
    WriteFileBytes(path, kOld);
    // Names of the user's that look alike, a link of that shape, and a killed writer's new file.
    for (const char* name : {".file.keep~", ".file.abcdefghijkl", "file.abcdefghijkl~", ".file.abcdefghij-l~"})
        WriteFileBytes(dir.File(name), kOld);
    // This name has the full shape of a leftover, but it is a link, so it must survive.
    fs::create_symlink("file", dir.File(".file.abcdefghijkl~"));
    // SIGKILL ends the child before the destructor can run, which leaves its new file in the
    // folder.
    EXPECT_EQ(RunInChild([&] {
                  ReplacementFile f(path, ReplacementFile::ReplaceItsTarget, 0644);
                  f.Write(kNew.data(), kNew.size());
                  ::raise(SIGKILL);
                  return 0;
              }),
              128 + SIGKILL);
    auto before = FolderEntries(dir.Path());
    // The old file, four look-alikes, the link and the killed writer's file: 1 + 4 + 1 + 1 = 7.
    ASSERT_EQ(before.size(), 7u);

    // Constructing a writer already sweeps up the dead one's file, so the count stays 7 - 1 + 1 =
    // 7.
    ReplacementFile live(path, ReplacementFile::ReplaceItsTarget, 0644);
    auto during = FolderEntries(dir.Path());
    EXPECT_EQ(during.size(), 7u) << "the leftover went, the live one came";
    RemoveLeftoverReplacements(path, ReplacementFile::ReplaceItsTarget);
    EXPECT_EQ(FolderEntries(dir.Path()), during) << "a file being written stays";
    live.Write(kNew.data(), kNew.size());
    live.Commit();
    EXPECT_EQ(ReadFileBytes(path), kNew);
    EXPECT_EQ(FolderEntries(dir.Path()),
              (std::vector<std::string>{".file.abcdefghij-l~", ".file.abcdefghijkl", ".file.abcdefghijkl~",
                                        ".file.keep~", "file", "file.abcdefghijkl~"}));
}

TEST(ReplacementFile, AFolderOrAFileThatMayNotBeWrittenIsRefusedBeforeAnythingIsMade) {
    ScratchDir dir;
    ::chmod(dir.Path().c_str(), 0777);
    fs::create_directory(dir.File("folder"));
    WriteFileBytes(dir.File("readonly"), kOld);
    ::chmod(dir.File("readonly").c_str(), 0444);
    // Nothing is written or committed here, so a code other than 0 can only come from the
    // constructor.
    auto code = [](const std::string& path) {
        try {
            ReplacementFile f(path, ReplacementFile::ReplaceItsTarget, 0644);
        } catch (const EInOutError& e) {
            return e.ErrorCode;
        }
        return 0;
    };
    EXPECT_EQ(code(dir.File("folder")), 3);
    // Root could write despite mode 0444, so the child drops its privileges. The folder itself is
    // open to everyone, which leaves the file's mode as the reason for the refusal.
    EXPECT_EQ(RunInChild([&] { return code(dir.File("readonly")); }, {.unprivileged = true}), 5);
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"folder", "readonly"}));
}
