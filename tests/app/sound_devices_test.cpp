// Sound devices by name on a private sound server: listed by quelm-tool devices, a missing one
// told and survived, another chosen from the configuration dialog's list in force at once.
#include <gtest/gtest.h>

#include <cstring>

#include "child_process.h"
#include "core/station_config.h"
#include "private_sound_server.h"
#include "temp_dir.h"
#include "tool_run.h"

namespace quelm::testing {
namespace {

TEST(SoundDevices, ListedByTheNamesQuelmIniTakes) {
  InTempDir dir;
  PrivateSoundServer server;
  int code = -1;
  const std::string listing = commandOutput(server.shellPrefix() + QUELM_TOOL_PATH " devices", &code);
  EXPECT_EQ(code, 0);
  EXPECT_NE(listing.find("capture (audio_input_device):\n  Air-monitor\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("playback (audio_output_device):\n  Air\n"), std::string::npos) << listing;
}

// QUELM.INI names a capture device that does not exist (and has a misspelt key): both are told
// on screen and on standard error, the station runs on; the device chosen from the list in the
// configuration dialog (H, F2, S) is written into its one line of QUELM.INI, and R receives from it.
TEST(SoundDevices, AMissingDeviceIsToldAndAnotherChosenFromTheList) {
  InTempDir dir;
  PrivateSoundServer server;
  StationConfig config = defaultStationConfig();
  std::strcpy(config.callsign.data(), "DL0TST");
  const auto bytes = encodeStationConfig(config);
  writeBytes(kConfigFileName, std::string(bytes.begin(), bytes.end()));
  const std::string settings = "# my interface\naudio_input = capture\naudio_input_device = Nowhere\n; kept\nwindow_scal = 2\n";
  writeBytes("QUELM.INI", settings);
  // Past the unknown key's window, R meets the missing device; the list offers the default
  // first, then Air-monitor.
  writeBytes("keys.txt",
             "shot unknown.png\nkey Return\nkey R\nshot missing.png\nkey Return\n"
             "key H\nkey F2\nkey S\nshot list.png\nkey Down\nkey Return\nkey Escape\nkey R\nsleep 6\n");
  ChildProcess station({QUELM_TOOL_PATH, "script", "keys.txt", "--shots", "shots"}, dir.path().string(),
                       server.environment(), (dir.path() / "station.log").string());
  EXPECT_TRUE(eventually(30, [&] {
    return commandOutput(server.shellPrefix() + "pactl list short source-outputs").find("protocol-native") != std::string::npos;
  })) << "no reception from the device chosen";
  ASSERT_EQ(station.waitForExit(30), 0);
  const std::string log = readBytes(dir.path() / "station.log");
  EXPECT_NE(log.find("unknown key \"window_scal\""), std::string::npos) << log;
  EXPECT_NE(log.find("\"Nowhere\""), std::string::npos) << log;
  std::string expected = settings;
  expected.replace(expected.find("Nowhere"), 7, "Air-monitor");
  EXPECT_EQ(readBytes("QUELM.INI"), expected);
}

}  // namespace
}  // namespace quelm::testing
