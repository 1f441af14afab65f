// File names are bytes: a folder named in Latin-1 is found, and a path is
// made absolute byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/testing.h"

namespace fs = std::filesystem;

// Works on a real folder in a scratch directory, while the second test passes strings alone and
// touches no disk.
TEST(FileNames, AFolderNamedInLatin1IsFoundByItsBytes) {
    testing_platform::ScratchDir scratch;
    // The lone byte E9 is not valid UTF-8, so a name passed through QString would come back
    // changed and miss the folder.
    const std::string folder = scratch.File("caf\xe9");
    fs::create_directory(folder);
    WriteFileBytes(folder + "/tarnwick.hlp", {1});
    // A pipe tells NameExists, which takes whatever stat finds, from FileExists, which wants a
    // regular file.
    ASSERT_EQ(::mkfifo((folder + "/pipe").c_str(), 0600), 0);
    EXPECT_TRUE(DirectoryExists(folder));
    EXPECT_TRUE(FileExists(folder + "/tarnwick.hlp"));
    EXPECT_TRUE(NameExists(folder + "/pipe"));
    EXPECT_FALSE(FileExists(folder + "/pipe"));
    EXPECT_FALSE(NameExists(folder + "/missing"));

    // The current folder belongs to the whole process, so it is put back before the scratch folder
    // goes.
    const std::string saved = GetCurrentDir();
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    EXPECT_EQ(GetCurrentDir(), folder);
    EXPECT_EQ(ExpandFileName("TEMP.TXT"), folder + "/TEMP.TXT");
    EXPECT_EQ(ExpandFileName(""), folder);
    ASSERT_EQ(::chdir(saved.c_str()), 0);
}

TEST(FileNames, ARelativePathIsTakenFromTheFolderGiven) {
    struct Case {
        std::string folder, path, expected;
    };
    // In "../../../up" two steps use up opt and start, and the third is dropped at the root,
    // leaving "/up".
    for (const Case& c : {Case{"/opt/start", "rel/dir/", "/opt/start/rel/dir"},
                          Case{"/opt/start", "./a/../b//c", "/opt/start/b/c"},
                          Case{"/opt/start", "", "/opt/start"},
                          Case{"/opt/start", "/abs/./x/", "/abs/x"},
                          Case{"/opt/start", "../../../up", "/up"},
                          Case{"/", "..", "/"}})
        EXPECT_EQ(ExpandFileNameFrom(c.folder, c.path), c.expected) << c.folder << " + " << c.path;
}
