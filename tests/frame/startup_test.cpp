/*
 * Drives the station's start and its way out: the machine checks that refuse to run, the callsign
 * prompt of a first start, the noting of the start folder, and the writing of the configuration.
 * Faults are brought about through process-wide platform state, namely the settings, the write
 * limit and the idle driver, so a test that changes it must put it back for those that follow. In
 * the fixture tests leaving the program shows up as a StationExited exception, which carries the
 * exit code.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/key_input.h"
#include "core/station_config.h"
#include "files/file_screens.h"
#include "frame/startup.h"
#include "gfx/pixel_access.h"
#include "platform/dos_drives.h"
#include "platform/dos_file.h"
#include "platform/idle.h"
#include "platform/key_names.h"
#include "platform/keyboard.h"
#include "platform/settings.h"
#include "station/exit_path.h"
#include "station_fixture.h"
#include "temp_dir.h"
#include "test_display.h"

namespace quelm {
namespace {

using testing::InTempDir;

const std::string kBel(1, '\a');

// Each refusal of the machine checks, with the platform setting that brings it about.
TEST(StartupRefusals, EachCheckPrintsItsTextAndWritesNothing) {
  // A lambda without captures converts to the plain function pointer, so each row can carry its
  // own change of the settings.
  struct Case {
    const char* what;
    void (*setUp)(platform::PlatformSettings&);
    std::string text;
  };
  // The two XMS rows are different refusals: 0 KB gives the text for no extended memory, while
  // 1023 KB, one short of a megabyte, gives the text for too little.
  const Case cases[] = {
      {"conventional memory", [](platform::PlatformSettings& s) { s.conventionalKilobytes = 119; },
       "\nNot enough conventional DOS-memory.\nThis program needs 520K DOS-memory for executable code."},
      {"no VESA BIOS", [](platform::PlatformSettings& s) { s.vbeSignature = ""; },
       kBel + "\nThis program requires a VESA 1.2 or hihger compatible"
              "\nSuperVGA supporting one of the following VESA-modes:"
              "\n     * Mode 272 (640*480  32768 colors),"
              "\n     * Mode 273 (640*480  65536 colors),"
              "\n     * Mode 274 (640*480  16,7 Mio. colors."
              "\nTry installing the Universal VESA VBE for your video card,"
              "\nor contact your video card vendor and ask for a suitable TSR !"},
      {"unusable depth", [](platform::PlatformSettings& s) { s.vbeBits112 = 8; },
       kBel + "\nUnusual video-RAM organisation"},
      {"no XMS", [](platform::PlatformSettings& s) { s.xmsKilobytes = 0; },
       kBel + "\nThe program needs at least 1MB extended memory !"
              "\nBe sure that the HIMEM.SYS driver is inttalled in config.sys."},
      {"little XMS", [](platform::PlatformSettings& s) { s.xmsKilobytes = 1023; },
       kBel + "\nThis program requires at least 1MB extended (XMS) memory. "
              "\nBe sure that HIMEM.SYS is inttalled in config.sys."
              "\nDecrease the size of SMARTDRIVE and/or VDISK."},
  };
  for (const auto& c : cases) {
    // A new folder for each row, so that is_empty below judges this start alone.
    InTempDir dir;
    // Back to the defaults first, so that the setting of the row before cannot trigger its refusal
    // again.
    platform::platformSettings() = platform::PlatformSettings{};
    c.setUp(platform::platformSettings());
    const char* argv[] = {"quelm"};
    ::testing::internal::CaptureStdout();
    // A refusal also returns 0, so it can be told from its printed text but not from the exit
    // code.
    EXPECT_EQ(stationMain(1, argv), 0) << c.what;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.text) << c.what;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.what;
  }
  platform::platformSettings() = platform::PlatformSettings{};

  const char* missing[] = {"quelm", "#273"};
  // Mode 273 is 0x111; the list holds just its neighbours 272 (0x110) and 274 (0x112), so the
  // request is well formed but cannot be met.
  platform::platformSettings().vbeModes = {0x110, 0x112};
  ::testing::internal::CaptureStdout();
  stationMain(2, missing);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), kBel + "\nThe requested VESA-Mode is not supported");
  platform::platformSettings() = platform::PlatformSettings{};
}

class CallsignPrompt : public testing::StationTest {};

TEST_F(CallsignPrompt, AcceptsLettersDigitsAndALateSlashInUpperCase) {
  struct Case {
    const char* typed;
    const char* callsign;
  };
  const Case cases[] = {
      {"dl1abc/p", "DL1ABC/P"},   // six characters, then "/" is taken
      {"d/l1", "DL1"},            // an early "/" is ignored
      {"abcdefghi", "ABCDEFGH"},  // a ninth character is ignored
      {"ab#cd", "ABCD"},          // other keys are ignored
      {"abx\b", "AB"},            // Backspace takes the last one back
  };
  // The prompts run one after another on the same station; "DL1" after "DL1ABC/P" also shows that
  // nothing of the earlier entry is left over.
  for (const auto& c : cases) {
    // Cleared in each round, so the check at the end proves that this prompt set it.
    workingConfig().configSaveForced = 0;
    // The keys are queued before the prompt opens, and it then reads them in order up to the
    // Return.
    for (const char* p = c.typed; *p; ++p) platform::pressKey({static_cast<uint8_t>(*p)});
    press({"Return"});
    firstStartCallsignPrompt();
    EXPECT_STREQ(workingConfig().callsign.data(), c.callsign) << c.typed;
    EXPECT_STREQ(configRecord().callsign.data(), c.callsign) << c.typed;
    EXPECT_EQ(workingConfig().configSaveForced, 1);
  }
}

// Read as characters, these scan codes would fill the eight places as "DHKSGOPL" instead of
// leaving "DL1".
TEST_F(CallsignPrompt, ExtendedKeysAreIgnored) {
  // Their scan codes are the codes of H, K, S, G, O, P and ";".
  press({"d", "Up", "Left", "Del", "Home", "End", "Down", "F1", "l", "1", "Return"});
  firstStartCallsignPrompt();
  EXPECT_STREQ(workingConfig().callsign.data(), "DL1");
}

TEST_F(CallsignPrompt, EmptyEntryKeepsTheBuiltInCallsignAndStillWritesTheFile) {
  press({"Return"});
  firstStartCallsignPrompt();
  EXPECT_STREQ(workingConfig().callsign.data(), kDefaultCallsign);
  // The prompt itself writes nothing; the file appears when the station is left.
  EXPECT_FALSE(std::filesystem::exists(kConfigFileName));
  EXPECT_THROW(exitStation(), testing::StationExited);
  ASSERT_TRUE(std::filesystem::exists(kConfigFileName));
  EXPECT_EQ(std::filesystem::file_size(kConfigFileName), kConfigBytes);
}

}  // namespace
}  // namespace quelm

namespace quelm {
namespace {

class ConfigSaveFailure : public testing::StationTest {};

// The file screens return to the drive and directory the station started in; the start notes
// them, whatever drive letter holds the folder.
TEST(StartPlace, StartNotesTheCurrentDriveAndDirectory) {
  testing::InTempDir dir;
  // The expected path is resolved first, because the temporary folder may be reached through a
  // symbolic link and startDir is compared as text.
  const std::filesystem::path here = std::filesystem::canonical(dir.path());
  std::filesystem::create_directories(here / "station");
  std::filesystem::current_path(here / "station");
  // There is no fixture here, so the test resets the state and opens display and extended memory
  // itself before the start.
  resetConfigState();
  resetFileScreens();
  platform::resetDrives();
  ASSERT_TRUE(testing::openTestDisplay(0x112, 32));
  testing::openTestXms(16384);
  // The folder list counts from 0, so index 3 is D:, while startDrive counts from 1 and must read
  // 4. The mapping has to stand before initialiseStation looks for the current folder.
  platform::platformSettings().driveFolders[3] = here.string();  // D:
  loadConfig();
  initialiseStation();
  EXPECT_EQ(fileScreens().startDrive, 4);
  EXPECT_EQ(fileScreens().startDir, (here / "station").string());
  platform::platformSettings() = platform::PlatformSettings{};
  platform::resetDrives();
}

TEST_F(ConfigSaveFailure, ShowsTheDiskErrorWindowAndGoesOn) {
  // With 0 the very first write fails; -1 further down lifts the limit again.
  platform::failWritesAfter(0);
  const uint32_t underneath = GetPixel(104, 60);
  uint32_t titleBar = 0;
  // Runs while the error window waits for a key: it samples the pixel with the window open, then
  // presses Return so that the wait ends.
  platform::setIdleDriver([&] {
    titleBar = GetPixel(104, 60);
    platform::pressKey({kKeyReturn});
  });
  EXPECT_FALSE(saveConfig());
  // The driver holds references to locals of this test and must not outlive it.
  platform::setIdleDriver(nullptr);
  platform::failWritesAfter(-1);
  EXPECT_EQ(titleBar, 0x50508Cu);             // the window was open
  EXPECT_EQ(GetPixel(104, 60), underneath);   // and has closed again
  EXPECT_FALSE(std::filesystem::exists(kConfigFileName));
}

// The disk fills while mode_def.cfg is written at exit: while the error window waits for its key
// the half-written temporary is already gone (a way out taken there ends the program at once),
// and the station ends with code 1.
TEST_F(ConfigSaveFailure, AtExitLeavesNoTemporaryAndEndsWithCode1) {
  workingConfig().configSaveForced = 1;
  // The limit lets the first 100 bytes through, so the failure comes with part of the file already
  // written.
  platform::failWritesAfter(100);
  // Starts as true, so the test also fails if the error window never opens and the driver never
  // runs.
  bool temporaryDuringWindow = true;
  platform::setIdleDriver([&] {
    temporaryDuringWindow = std::filesystem::exists(std::string(kConfigFileName) + ".tmp");
    // Leaves a second time from inside the first exit, which is still waiting in its error window.
    exitStation();
  });
  // No exit gives -1, so a station that simply returns is not mistaken for one that ended with a
  // code.
  int code = -1;
  try {
    exitStation();
  } catch (const testing::StationExited& exited) {
    code = exited.code;
  }
  platform::setIdleDriver(nullptr);
  platform::failWritesAfter(-1);
  EXPECT_FALSE(temporaryDuringWindow);
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(std::filesystem::exists(std::string(kConfigFileName) + ".tmp"));
  EXPECT_FALSE(std::filesystem::exists(kConfigFileName));
}

}  // namespace
}  // namespace quelm
