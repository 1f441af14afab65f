// Drive and directory lists: what they refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/setup/setupcontrols.h"
#include "platform/testing.h"

using namespace testing_platform;

TEST(FolderLists, RefuseWhatCannotBeOpenedAndChangeNothing) {
    TestEnvironment env;
    // SetDirectory changes the folder of the whole process, so the starting one is kept and
    // restored at the end.
    std::string cwd = GetCurrentDir();
    TForm form("Lists");
    auto* dirs = new TDirectoryListBox(&form);
    auto* drives = new TDriveComboBox(&form);
    int changes = 0;
    dirs->OnChange = [&](TObject*) { ++changes; };
    dirs->SetDirectory("/");
    std::string before = dirs->Directory();
    try {
        dirs->SetDirectory("/no/such/folder");
        ADD_FAILURE() << "opened a missing folder";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "File not found");
    }
    EXPECT_EQ(dirs->Directory(), before);
    EXPECT_EQ(GetCurrentDir(), "/");
    // The list opens at the starting folder, so going to "/" counts as a change unless the test
    // began there. The refused folder adds none.
    EXPECT_EQ(changes, cwd == "/" ? 0 : 1);
    EXPECT_THROW(drives->SetDrive("/no/such/drive"), EInOutError);
    EXPECT_EQ(drives->Drives().front(), "/");
    ::chdir(cwd.c_str());
}

TEST(FolderLists, ADriveRemembersItsLastFolder) {
    TestEnvironment env;
    std::string cwd = GetCurrentDir();
    ScratchDir scratch;
    const std::string tmp = scratch.Path();
    std::filesystem::create_directories(tmp + "/usb/photos");
    SetMountedDrivesForTesting({"/", tmp + "/usb"});
    TForm form("Lists");
    auto* dirs = new TDirectoryListBox(&form);
    // On the first visit there is no remembered folder, so the drive's root opens.
    dirs->SetDrive(tmp + "/usb");
    EXPECT_EQ(dirs->Directory(), tmp + "/usb/");
    dirs->SetDirectory("photos");
    dirs->SetDrive("/");
    // With or without the trailing slash it is the same drive, and this time "photos" is
    // remembered.
    dirs->SetDrive(tmp + "/usb/");
    EXPECT_EQ(dirs->Directory(), tmp + "/usb/photos");
    EXPECT_EQ(DriveOfPath(tmp + "/usb/photos"), tmp + "/usb/");
    // The name begins like the drive's but is another folder, so it falls to the root.
    EXPECT_EQ(DriveOfPath(tmp + "/usbx"), "/");
    // The chosen drives are static and would carry over into later tests.
    SetMountedDrivesForTesting({});
    ::chdir(cwd.c_str());
}
