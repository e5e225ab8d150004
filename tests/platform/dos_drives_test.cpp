// Drive letters on POSIX folders, the directory search and the 8.3 names it gives.
#include "platform/dos_drives.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/directory_search.h"
#include "platform/dos_file.h"
#include "platform/settings.h"
#include "temp_dir.h"

namespace quelm::platform {
namespace {

namespace fs = std::filesystem;
using quelm::testing::InTempDir;

// Drives count from 1 for A:, folders from 0, so D: is drive 4 but driveFolders[3]. The temporary
// folder is a member, so it still exists while TearDown resets the drives.
class Drives : public ::testing::Test {
 protected:
  void SetUp() override {
    platformSettings() = PlatformSettings{};
    resetDrives();
    fs::create_directories(here() / "media" / "pics");
    fs::create_directories(here() / "work" / "sub");
    platformSettings().driveFolders[3] = (here() / "media").string();  // D:
  }
  void TearDown() override {
    platformSettings() = PlatformSettings{};
    resetDrives();
  }
  // Links in the temporary path are resolved, because the tests compare folders as plain strings.
  fs::path here() const { return fs::canonical(dir.path()); }
  InTempDir dir;
};

TEST_F(Drives, EachDriveKeepsItsOwnCurrentDirectory) {
  ASSERT_TRUE(changeDirectory("work/sub"));
  EXPECT_EQ(currentDrive(), kDriveC);
  ASSERT_TRUE(selectDrive(4));
  // D: has not been visited yet, so it starts at its own folder, which counts as its root.
  EXPECT_EQ(currentDirectory(), (here() / "media").string());
  EXPECT_TRUE(atDriveRoot());
  ASSERT_TRUE(changeDirectory("pics"));
  EXPECT_FALSE(atDriveRoot());
  ASSERT_TRUE(selectDrive(kDriveC));
  EXPECT_EQ(currentDirectory(), (here() / "work" / "sub").string());
  ASSERT_TRUE(selectDrive(4));
  EXPECT_EQ(currentDirectory(), (here() / "media" / "pics").string());
}

TEST_F(Drives, DrivesThatCannotBeSelectedAndPathsOutsideADrive) {
  EXPECT_FALSE(selectDrive(5));  // not set up
  platformSettings().driveFolders[4] = (here() / "gone").string();
  EXPECT_FALSE(selectDrive(5));  // its folder does not exist
  EXPECT_FALSE(selectDrive(0));
  EXPECT_FALSE(selectDrive(27));
  EXPECT_EQ(currentDrive(), kDriveC);
  EXPECT_EQ(currentDirectory(), here().string());

  ASSERT_TRUE(selectDrive(4));
  // The parent folder and work both exist, so these two are refused for lying outside D:, while
  // "missing" is refused because it is not there.
  EXPECT_FALSE(changeDirectory(".."));  // above D:'s folder
  EXPECT_FALSE(changeDirectory((here() / "work").string()));
  EXPECT_FALSE(changeDirectory("missing"));
  EXPECT_EQ(currentDirectory(), (here() / "media").string());
}

TEST_F(Drives, TheStartDriveIsTheOneWhoseFolderHoldsTheCurrentDirectory) {
  // This folder lies under both C:, whose folder is "/", and D:; the drive with the narrower
  // folder wins.
  fs::current_path(here() / "media" / "pics");
  resetDrives();
  EXPECT_EQ(currentDrive(), 4);
  // The process moves without changeDirectory or a reset, so currentDrive has to look at the real
  // current directory again.
  fs::current_path(here());
  EXPECT_EQ(currentDrive(), kDriveC);  // the current directory left D:
}

TEST_F(Drives, SettingsNameDriveFoldersButNeverC) {
  std::ostringstream errors;
  std::istringstream in("drive_d = /mnt/usb\ndrive_c = /home\ndrive_e = relative/path\n");
  // The two refused lines are the one for C: and the relative path. The accepted one replaces the
  // folder SetUp gave D:.
  EXPECT_EQ(readPlatformSettings(in, "QUELM.INI", errors), 2);
  EXPECT_EQ(driveFolder(4), "/mnt/usb");
  EXPECT_EQ(driveFolder(kDriveC), "/");
  EXPECT_EQ(driveFolder(5), "");
}

TEST(ShortNames, LongAndUnusualNamesGetNumberedEightThreeForms) {
  // Names that already fit are only put in capitals. The others lose spaces and extra dots, get
  // "_" for "+", and are cut to six characters, a tilde and a number, with three characters of
  // extension: "photo.jpeg" becomes PHOTO~1.JPE. Order matters for clashes: "a.jpg" comes first
  // and takes A.JPG, so the later "A.JPG" has to become A~1.JPG.
  const std::vector<std::string> names = {"AB.BMP",
                                          "sunset over the lake.bmp",
                                          "photo.jpeg",
                                          "x+y.png",
                                          "a.b.c.jpg",
                                          "Holiday Pictures 2023",
                                          "Holiday Pictures 2024",
                                          "a.jpg",
                                          "A.JPG",
                                          "README",
                                          "Makefile.txt"};
  EXPECT_EQ(shortNames(names),
            (std::vector<std::string>{"AB.BMP", "SUNSET~1.BMP", "PHOTO~1.JPE", "X_Y~1.PNG", "ABC~1.JPG", "HOLIDA~1",
                                      "HOLIDA~2", "A.JPG", "A~1.JPG", "README", "MAKEFILE.TXT"}));
}

TEST(DirectorySearch, FindsDirectoriesAndPlainFilesButNoHiddenOnes) {
  InTempDir dir;
  fs::create_directories("Sub Folder");
  fs::create_directories(".hidden");
  quelm::testing::writeBytes("b.jpg", "x");
  quelm::testing::writeBytes(".secret.jpg", "x");
  quelm::testing::writeBytes("A.TXT", "x");
  std::vector<FoundEntry> found;
  ASSERT_TRUE(searchCurrentDirectory(found));
  // Five entries were made and the two starting with a dot are left out. The expected order is
  // that of the long names' bytes, capitals before small letters, so "b.jpg" comes after "Sub
  // Folder".
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].name, "A.TXT");
  EXPECT_EQ(found[1].name, "Sub Folder");
  EXPECT_EQ(found[1].shortName, "SUBFOL~1");
  EXPECT_TRUE(found[1].directory);
  EXPECT_EQ(found[2].shortName, "B.JPG");
  EXPECT_FALSE(found[2].directory);
}

}  // namespace
}  // namespace quelm::platform
