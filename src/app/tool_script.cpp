// quelm-tool script: the whole station headless, driven by a key file, writing screenshots.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "app/key_script.h"
#include "app/station_folder.h"
#include "app/tool_commands.h"
#include "frame/startup.h"
#include "platform/display_surface.h"
#include "platform/display_window.h"
#include "platform/idle.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/receive_poll.h"
#include "platform/recording_source.h"
#include "platform/settings.h"
#include "platform/signal_clock.h"
#include "reception/receive_control.h"
#include "station/exit_path.h"

namespace quelm {

namespace {

// Signal time that passes on one idle wait of a scripted run.
constexpr double kIdleStepSeconds = 0.01;
// wait-input gives up this long after the input is used up: a picture running free has ended
// by then in every mode.
constexpr double kLongestPictureSeconds = 300;

// A pointer on its way to where a mouse-move step sends it, one step a poll.
struct PointerGlide {
  int fromX = 0, fromY = 0, toX = 0, toY = 0;
  int steps = 0, taken = 0;
  bool moving() const { return taken < steps; }
  void next() {
    ++taken;
    platform::moveScriptedPointer(fromX + (toX - fromX) * taken / steps, fromY + (toY - fromY) * taken / steps);
  }
};

struct ScriptRun {
  std::vector<ScriptStep> steps;
  std::size_t next = 0;
  double waitLeft = 0;
  bool sleeping = false;  // waitLeft is real time
  bool waitingForInput = false;
  double waitedAfterInput = 0;
  bool haveAudioIn = false;
  PointerGlide pointer;
  std::filesystem::path shots = ".";
  bool shotLost = false;  // a screenshot could not be written: the run ends with code 1
};

ScriptRun run;

void takeShot(const ScriptStep& step) {
  std::string error;
  const auto path = run.shots / step.file;
  if (platform::saveDisplayPng(path.string(), error)) return;
  std::fprintf(stderr, "quelm-tool script: line %d: cannot write %s: %s\n", step.line, path.c_str(), error.c_str());
  run.shotLost = true;
}

// The station leaves with code 0; a run that lost a screenshot says so with code 1.
[[noreturn]] void endRun(int code) {
  std::fflush(stdout);
  std::exit(code == 0 && run.shotLost ? 1 : code);
}

// wait-input: until the recording is used up and its last picture finished and stacked.
bool waitingForInput() {
  if (!run.waitingForInput || receptionFinished()) return false;
  if (platform::receiveInputUsedUp()) run.waitedAfterInput += kIdleStepSeconds;
  return run.waitedAfterInput < kLongestPictureSeconds;
}

// One idle wait of the station: the script's next step.
void scriptStep() {
  if (run.waitLeft > 0 || waitingForInput()) {
    if (run.sleeping) std::this_thread::sleep_for(std::chrono::duration<double>(kIdleStepSeconds));
    run.waitLeft -= kIdleStepSeconds;
    platform::advanceScriptedClock(kIdleStepSeconds);
    return;
  }
  run.waitingForInput = false;
  if (run.pointer.moving()) {
    run.pointer.next();
    return;
  }
  while (run.next < run.steps.size()) {
    const ScriptStep& step = run.steps[run.next++];
    switch (step.kind) {
      case ScriptStep::Kind::Key:
        if (step.key == std::vector<uint8_t>{0, 0}) {
          platform::pressCtrlBreak();  // the empty key is Ctrl-Break's
          return;
        }
        for (uint8_t b : step.key) platform::pressKey({b});
        return;
      case ScriptStep::Kind::Wait:
      case ScriptStep::Kind::Sleep:
        run.waitLeft = step.seconds;
        run.sleeping = step.kind == ScriptStep::Kind::Sleep;
        return;
      case ScriptStep::Kind::WaitInput:
        run.waitingForInput = run.haveAudioIn;
        run.waitedAfterInput = 0;
        return;
      case ScriptStep::Kind::Shot:
        takeShot(step);
        break;
      case ScriptStep::Kind::PointerMove:
        run.pointer = {run.pointer.toX, run.pointer.toY, step.x, step.y, step.steps, 0};
        run.pointer.next();
        return;
      case ScriptStep::Kind::PointerButton:
        platform::setScriptedButton(step.button, step.down);
        return;
    }
  }
  exitStation();
}

constexpr const char* kUsage = "usage: quelm-tool script KEYFILE [--audio-in FILE] [--audio-out FILE] [--shots DIR]\n";

// The name as seen from the current folder; false, with a message, when there is none (the
// folder was deleted, the name is too long).
bool absoluteName(const std::string& name, std::filesystem::path& absolute) {
  std::error_code ec;
  absolute = std::filesystem::absolute(name, ec);
  if (!ec) return true;
  std::fprintf(stderr, "quelm-tool script: \"%s\" cannot be found from the current folder: %s\n", name.c_str(),
               ec.message().c_str());
  return false;
}

}  // namespace

int runScriptCommand(std::span<char*> args) {
  const char* keyFile = nullptr;
  const char* audioIn = nullptr;
  const char* audioOut = nullptr;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (std::strcmp(args[i], "--help") == 0 || std::strcmp(args[i], "-h") == 0) {
      std::printf("%s\n%s", kUsage, keyScriptHelp().c_str());
      return 0;
    }
    if (std::strcmp(args[i], "--shots") == 0 && i + 1 < args.size()) {
      if (!absoluteName(commandLinePath(args[++i]), run.shots)) return 2;
    } else if (std::strcmp(args[i], "--audio-in") == 0 && i + 1 < args.size()) {
      audioIn = args[++i];
    } else if (std::strcmp(args[i], "--audio-out") == 0 && i + 1 < args.size()) {
      audioOut = args[++i];
    } else if (!keyFile && args[i][0] != '-') {
      keyFile = args[i];
    } else {
      std::fprintf(stderr, "quelm-tool script: unexpected argument \"%s\"\n", args[i]);
      return 2;
    }
  }
  if (!keyFile) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  std::ifstream in(commandLinePath(keyFile));
  if (!in) {
    std::fprintf(stderr, "quelm-tool script: cannot open %s: %s\n", keyFile, std::strerror(errno));
    return 2;
  }
  std::string error;
  if (!parseKeyScript(in, keyFile, run.steps, error)) {
    std::fprintf(stderr, "quelm-tool script: %s\n", error.c_str());
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(run.shots, ec);
  if (audioIn && !platform::RecordingSource::open(commandLinePath(audioIn), error)) {
    std::fprintf(stderr, "quelm-tool script: cannot read \"%s\": %s\n", audioIn, error.c_str());
    return 2;
  }
  std::filesystem::path audioInPath, audioOutPath;
  if ((audioIn && !absoluteName(commandLinePath(audioIn), audioInPath)) ||
      (audioOut && !absoluteName(commandLinePath(audioOut), audioOutPath)))
    return 2;
  platform::loadPlatformSettings();
  if (audioIn) {
    platform::platformSettings().audioInput = "file";
    platform::platformSettings().audioInputFile = audioInPath.string();
    run.haveAudioIn = true;
  }
  if (audioOut) {
    platform::platformSettings().audioOutput = "file";
    platform::platformSettings().audioOutputFile = audioOutPath.string();
  }
  platform::useScriptedClock();
  platform::useHeadlessDisplay();
  platform::setIdleDriver(scriptStep);
  platform::setTerminateHandler(endRun);
  const char* const argv[] = {"quelm"};
  return stationMain(1, argv);
}

}  // namespace quelm
