// quelm-tool devices: the sound devices by the names QUELM.INI takes.
#include <cstdio>

#include "app/tool_commands.h"
#include "platform/sound_devices.h"

namespace quelm {

int runDevicesCommand(std::span<char*> args) {
  if (!args.empty()) {
    std::fprintf(stderr, "quelm-tool devices: takes no arguments\n");
    return 2;
  }
  // Shared by both passes: a failure on capture ends the command before playback is listed.
  std::string error;
  for (const auto& [direction, key] : {std::pair{platform::SoundDirection::Capture, "audio_input_device"},
                                       std::pair{platform::SoundDirection::Playback, "audio_output_device"}}) {
    const auto names = platform::soundDeviceNames(direction, error);
    // The error text, not an empty list, marks failure. A direction without devices prints
    // "(none)", and the command still returns 0.
    if (!error.empty()) {
      std::fprintf(stderr, "quelm-tool devices: %s\n", error.c_str());
      return 1;
    }
    // The heading shows the settings key next to the direction, so a name listed below can be
    // matched to its key.
    std::printf("%s (%s):\n", direction == platform::SoundDirection::Capture ? "capture" : "playback", key);
    if (names.empty()) std::printf("  (none)\n");
    for (const std::string& name : names) std::printf("  %s\n", name.c_str());
  }
  return 0;
}

}  // namespace quelm
