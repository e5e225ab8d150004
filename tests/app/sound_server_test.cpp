// The station on a real sound server (a private PulseAudio with a null sink) and keying a real
// rig daemon (rigctld's dummy rig): transmission into the sink received live from its monitor,
// and reception surviving the server's end.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "child_process.h"
#include "core/station_config.h"
#include "gfx/screen_geometry.h"
#include "picture_match.h"
#include "private_sound_server.h"
#include "rig_daemon.h"
#include "temp_dir.h"
#include "tool_run.h"

namespace quelm::testing {
namespace {

namespace fs = std::filesystem;

// Robot 36: the shortest colour mode stations use today (36 s of real time a picture), and its
// short colour-difference pixels show any sample lost or doubled on the way through the server.
constexpr int kRobot36 = 22;

// A station folder: mode_def.cfg in Robot 36 with a callsign (no first-start prompt) and the load
// screen in `photos/`, which holds one natural photo; QUELM.INI as given.
void prepareStation(const fs::path& folder, const std::string& settings) {
  fs::create_directories(folder / "photos");
  fs::copy_file(QUELM_TEST_DATA "/photos/chelsea.png", folder / "photos" / "chelsea.png");
  StationConfig config = defaultStationConfig();
  std::strcpy(config.callsign.data(), "DL0TST");
  config.fields.currentMode = kRobot36;
  std::strcpy(config.fields.loadPath.data(), (folder / "photos").c_str());
  const auto bytes = encodeStationConfig(config);
  writeBytes(folder / kConfigFileName, std::string(bytes.begin(), bytes.end()));
  writeBytes(folder / "QUELM.INI", settings);
}

// The TX window as a screenshot shows it.
std::vector<uint32_t> txWindow(const Png& screen) {
  std::vector<uint32_t> window;
  for (int y = 0; y < kWindowHeight; ++y)
    for (int x = 0; x < kWindowWidth; ++x) window.push_back(screen.at(kTxWindowX + x, pictureScreenRow(y)));
  return window;
}

std::string toolPath() { return QUELM_TOOL_PATH; }

std::string logOf(const fs::path& file) { return readBytes(file); }

class SoundServerTest : public ::testing::Test {
 protected:
  InTempDir dir;
  PrivateSoundServer server;
  RigDaemon rig;

  std::string playbackSettings() const {
    return std::string("audio_input = none\naudio_output = playback\naudio_output_device = ") + kAirPlayback +
           "\nptt = hamlib\nhamlib_model = 2\nhamlib_device = " + rig.address() + "\n";
  }
  ChildProcess start(const std::vector<std::string>& argv, const std::string& log) const {
    return ChildProcess(argv, dir.path().string(), server.environment(), (dir.path() / log).string());
  }
};

// T through the sound server in real time, the rig keyed before the first tone and released
// after the last; decode --live on the sink's monitor gets the picture within 1 dB of the same
// transmission written into a WAV file and decoded, and ends cleanly on SIGINT.
TEST_F(SoundServerTest, TransmissionThroughTheServerComesBackWithinOneDecibelOfTheWavPath) {
  prepareStation(dir.path(), playbackSettings());
  writeBytes("send.txt", "key L\nkey Down\nkey Down\nkey Return\nshot sent.png\nkey T\n");

  ChildProcess live = start({toolPath(), "decode", "--live", "--device", kAirCapture, "-o", "live"}, "live.log");
  ASSERT_TRUE(eventually(10, [&] { return commandOutput(server.shellPrefix() + "pactl list short source-outputs").size() > 0; }))
      << logOf("live.log");
  ChildProcess station = start({toolPath(), "script", "send.txt", "--shots", "shots"}, "station.log");
  EXPECT_TRUE(eventually(20, [&] { return rig.ptt() == 1; })) << "not keyed during T\n" << logOf("station.log");
  ASSERT_EQ(station.waitForExit(90), 0) << logOf("station.log");
  EXPECT_EQ(rig.ptt(), 0) << "still keyed after T";
  std::this_thread::sleep_for(std::chrono::seconds(2));
  live.signal(SIGINT);
  ASSERT_EQ(live.waitForExit(15), 0) << logOf("live.log");

  std::string output;
  ASSERT_EQ(runTool(dir.path(), "script send.txt --audio-out tx.wav", output), 0) << output;
  ASSERT_EQ(runTool(dir.path(), "decode tx.wav -o wav", output), 0) << output;

  const std::vector<uint32_t> sent = txWindow(readPng("shots/sent.png"));
  const Png viaServer = readPng("live/rx_001.png"), viaWav = readPng("wav/rx_001.png");
  ASSERT_GT(viaServer.width, 0) << logOf("live.log");
  EXPECT_FALSE(fs::exists("live/rx_002.png")) << logOf("live.log");
  const Match throughServer = bestMatch(viaServer, sent, 20, 230, false);
  const Match throughWav = bestMatch(viaWav, sent, 20, 230, false);
  std::printf("PSNR through the sound server %.2f dB, through a WAV file %.2f dB\n", throughServer.psnr, throughWav.psnr);
  EXPECT_GT(throughWav.psnr, 20);
  EXPECT_NEAR(throughServer.psnr, throughWav.psnr, 1.0) << logOf("station.log") << logOf("live.log");
}

// The server goes away in the middle of a picture: the station says so, keeps the rows it has
// received, and goes on (its key script runs to the end and it leaves normally).
TEST_F(SoundServerTest, ServerStoppedMidReceptionIsToldAndThePictureSoFarKept) {
  std::string output;
  ASSERT_EQ(runTool(dir.path(), "encode " QUELM_TEST_DATA "/photos/chelsea.png -m R36 -o tx.wav", output), 0) << output;
  prepareStation(dir.path(), std::string("audio_input = capture\naudio_input_device = ") + kAirCapture + "\n");
  writeBytes("receive.txt", "key R\nsleep 25\nshot lost.png\n");

  ChildProcess station = start({toolPath(), "script", "receive.txt", "--shots", "shots"}, "station.log");
  ASSERT_TRUE(eventually(10, [&] { return commandOutput(server.shellPrefix() + "pactl list short source-outputs").size() > 0; }))
      << logOf("station.log");
  ChildProcess play = start({"paplay", "-d", "air", "tx.wav"}, "paplay.log");
  std::this_thread::sleep_for(std::chrono::seconds(20));
  server.stop();
  ASSERT_EQ(station.waitForExit(60), 0) << logOf("station.log");
  EXPECT_NE(logOf("station.log").find("went away"), std::string::npos) << logOf("station.log");

  // About half the picture had come: its top rows are there, its bottom rows are not.
  const Png lost = readPng("shots/lost.png");
  ASSERT_GT(lost.width, 0);
  auto rowIsGrey = [&](int row) {
    for (int x = kRxWindowX + 10; x < kRxWindowX + kWindowWidth - 10; ++x)
      if (lost.at(x, pictureScreenRow(row)) != 0x808080) return false;
    return true;
  };
  EXPECT_FALSE(rowIsGrey(40));
  EXPECT_TRUE(rowIsGrey(240));
}

}  // namespace
}  // namespace quelm::testing
