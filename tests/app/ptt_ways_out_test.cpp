// A radio left transmitting is the worst fault a station can make: whatever way a transmission
// ends, the rig keyed through rigctld (its dummy rig) is released. Each case keys the rig with
// T in real time into a private sound server's sink and ends the transmission another way.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <filesystem>

#include "child_process.h"
#include "core/station_config.h"
#include "private_sound_server.h"
#include "rig_daemon.h"
#include "temp_dir.h"

namespace quelm::testing {
namespace {

namespace fs = std::filesystem;

class PttWaysOut : public ::testing::Test {
 protected:
  InTempDir dir;
  PrivateSoundServer server;
  RigDaemon rig;

  // A station in Martin M1 (the picture takes minutes: every end here comes early), playing into
  // the private server and keying the rig.
  void SetUp() override {
    StationConfig config = defaultStationConfig();
    std::strcpy(config.callsign.data(), "DL0TST");
    const auto bytes = encodeStationConfig(config);
    writeBytes(kConfigFileName, std::string(bytes.begin(), bytes.end()));
    writeBytes("QUELM.INI", std::string("audio_input = none\naudio_output = playback\naudio_output_device = ") +
                                kAirPlayback + "\nptt = hamlib\nhamlib_model = 2\nhamlib_device = " + rig.address() + "\n");
  }
  std::string log() const { return readBytes(dir.path() / "station.log"); }
  bool keyed() const { return rig.ptt() == 1; }
  bool released() const { return rig.ptt() == 0; }
};

// The headless station, asked to end by the system or by Ctrl-C in the middle of T, or losing its
// playback device: the rig is released, and the station leaves normally or goes on.
struct Ending {
  const char* name;
  int signal;  // 0: the sound server stops instead
};

void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

class PttReleasedHeadless : public PttWaysOut, public ::testing::WithParamInterface<Ending> {};

TEST_P(PttReleasedHeadless, TheRigIsReleased) {
  const Ending e = GetParam();
  writeBytes("keys.txt", "key T\nsleep 20\n");
  ChildProcess station({QUELM_TOOL_PATH, "script", "keys.txt"}, dir.path().string(), server.environment(),
                       (dir.path() / "station.log").string());
  ASSERT_TRUE(eventually(20, [&] { return keyed(); })) << log();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  if (e.signal != 0) {
    station.signal(e.signal);
    EXPECT_TRUE(eventually(10, [&] { return released(); })) << log();
    EXPECT_EQ(station.waitForExit(20), 0) << log();
    return;
  }
  server.stop();
  EXPECT_TRUE(eventually(10, [&] { return released(); })) << log();
  // The station goes on: the error window waits for its key (the script's end answers it).
  EXPECT_EQ(station.waitForExit(40), 0) << log();
  EXPECT_NE(log().find("playback device went away"), std::string::npos) << log();
}

INSTANTIATE_TEST_SUITE_P(Endings, PttReleasedHeadless,
                         ::testing::Values(Ending{"SIGTERM", SIGTERM}, Ending{"SIGINT", SIGINT}, Ending{"SIGHUP", SIGHUP},
                                           Ending{"PlaybackGone", 0}),
                         [](const ::testing::TestParamInfo<Ending>& p) { return std::string(p.param.name); });

// "PTT Control: OFF" (a VOX interface): the transmission sounds, and the rig is never keyed.
TEST_F(PttWaysOut, PttControlOffKeysNothing) {
  StationConfig config = defaultStationConfig();
  std::strcpy(config.callsign.data(), "DL0TST");
  config.fields.stationFlags &= static_cast<uint16_t>(~kFlagRtsKeying);
  const auto bytes = encodeStationConfig(config);
  writeBytes(kConfigFileName, std::string(bytes.begin(), bytes.end()));
  writeBytes("keys.txt", "key T\nsleep 20\n");
  ChildProcess station({QUELM_TOOL_PATH, "script", "keys.txt"}, dir.path().string(), server.environment(),
                       (dir.path() / "station.log").string());
  ASSERT_TRUE(eventually(20, [&] {
    return commandOutput(server.shellPrefix() + "pactl list short sink-inputs").find("protocol-native") != std::string::npos;
  })) << "no sound\n" << log();
  EXPECT_FALSE(eventually(3, [&] { return keyed(); }));
  station.signal(SIGTERM);
  EXPECT_EQ(station.waitForExit(20), 0) << log();
}

// The station in a real window under Xvfb; keys typed into it during T.
struct KeyEnding {
  const char* name;
  const char* keys;  // xdotool key names, one key after another
  bool leaves;       // the station ends (Alt-X answered Yes)
};

void PrintTo(const KeyEnding& e, std::ostream* out) { *out << e.name; }

class PttReleasedByKey : public PttWaysOut, public ::testing::WithParamInterface<KeyEnding> {};

TEST_P(PttReleasedByKey, TheRigIsReleased) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the X11 libraries report their own leaks under the sanitizers";
#endif
  const KeyEnding e = GetParam();
  // The display's number alone in its file; the server's messages in a log of their own.
  ChildProcess xvfb({"sh", "-c", "exec Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>display"},
                    dir.path().string(), {}, (dir.path() / "xvfb.log").string());
  ASSERT_TRUE(eventually(30, [&] { return readBytes(dir.path() / "display").find('\n') != std::string::npos; }));
  std::string display = readBytes(dir.path() / "display");
  display = "DISPLAY=:" + display.substr(0, display.find('\n'));
  std::vector<std::string> environment = server.environment();
  environment.insert(environment.end(), {display, "SDL_VIDEODRIVER=x11"});
  ChildProcess station({QUELM_PATH}, dir.path().string(), environment, (dir.path() / "station.log").string());

  const std::string xdotool = display + " xdotool ";
  std::string window;
  ASSERT_TRUE(eventually(60, [&] {
    window = commandOutput(xdotool + "search --onlyvisible --name '^QUELM$' 2>/dev/null | head -1");
    return !window.empty();
  })) << log();
  window.pop_back();
  commandOutput(xdotool + "windowfocus --sync " + window + " 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  commandOutput(xdotool + "key --window " + window + " T");
  ASSERT_TRUE(eventually(20, [&] { return keyed(); })) << log();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  for (const char* key = e.keys; *key; key += std::strlen(key) + 1) {
    commandOutput(xdotool + "key --window " + window + " " + key + " 2>/dev/null");
    std::this_thread::sleep_for(std::chrono::seconds(2));
  }
  EXPECT_TRUE(eventually(10, [&] { return released(); })) << log();
  if (e.leaves) {
    EXPECT_EQ(station.waitForExit(20), 0) << log();
  } else {
    EXPECT_TRUE(station.running()) << log();
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, PttReleasedByKey,
                         ::testing::Values(KeyEnding{"Escape", "Escape\0", false}, KeyEnding{"Hold", "h\0", false},
                                           KeyEnding{"AltX", "alt+x\0Return\0", true}),
                         [](const ::testing::TestParamInfo<KeyEnding>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace quelm::testing
