/*
 * Writes a PulseAudio script into a temporary folder, runs the server on it as a child process and
 * polls its socket until it replies. Clients reach it through the settings from environment(),
 * which name that same socket. Playback into the null sink comes back through the remapped monitor
 * source, so one program can hear another.
 */
#include "private_sound_server.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

namespace quelm::testing {

PrivateSoundServer::PrivateSoundServer() {
  const std::string folder = dir_.path().string();
  std::ofstream(dir_.path() / "server.pa")
      << "load-module module-native-protocol-unix auth-anonymous=1 socket=" << folder << "/native\n"
      << "load-module module-null-sink sink_name=air rate=48000 channels=1 sink_properties=device.description="
      << kAirPlayback << "\n"
      << "load-module module-remap-source master=air.monitor source_name=air_in source_properties=device.description="
      << kAirCapture << "\n";
  // -n with -F loads this script in place of the default one, and the idle time of -1 keeps the
  // server up while no client is connected.
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"pulseaudio", "-n", "-F", folder + "/server.pa", "--daemonize=no", "--exit-idle-time=-1",
                               "--use-pid-file=no", "--system=no"},
      folder, std::vector<std::string>{"XDG_RUNTIME_DIR=" + folder, "HOME=" + folder, "XDG_CONFIG_HOME=" + folder},
      folder + "/server.log");
  // ADD_FAILURE does not end the test, so its body still runs after a failed start.
  if (!eventually(20, [&] { return answering(); })) ADD_FAILURE() << "the private sound server did not start";
}

PrivateSoundServer::~PrivateSoundServer() { stop(); }

std::vector<std::string> PrivateSoundServer::environment() const {
  // The sanitizer builds' leak check is told of libpulse's own allocation (no effect elsewhere).
  const std::string suppressions = (std::filesystem::path(__FILE__).parent_path() / "lsan_sound.supp").string();
  return {"SDL_AUDIODRIVER=pulseaudio", "PULSE_SERVER=unix:" + dir_.path().string() + "/native",
          "LSAN_OPTIONS=suppressions=" + suppressions};
}

std::string PrivateSoundServer::shellPrefix() const {
  std::string prefix;
  for (const std::string& setting : environment()) prefix += setting + " ";
  return prefix;
}

bool PrivateSoundServer::answering() const {
  // Starts as a failure, so only a reported exit code of 0 counts as an answer.
  int code = -1;
  commandOutput("PULSE_SERVER=unix:" + dir_.path().string() + "/native pactl info >/dev/null 2>&1", &code);
  return code == 0;
}

void PrivateSoundServer::stop() {
  // Makes a second call harmless, such as the destructor's after a test has stopped the server
  // itself.
  if (!server_ || !server_->running()) return;
  server_->signal(SIGTERM);
  if (server_->waitForExit(10) < 0) server_.reset();  // killed
}

}  // namespace quelm::testing
