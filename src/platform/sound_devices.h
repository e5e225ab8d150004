// The sound devices the sound system offers, by the names QUELM.INI's audio_input_device and
// audio_output_device take.
#pragma once

#include <string>
#include <vector>

namespace quelm::platform {

enum class SoundDirection { Capture, Playback };

// The names of the devices of that direction, in the sound system's order; empty, with the
// reason in `error`, when there is no sound system.
std::vector<std::string> soundDeviceNames(SoundDirection direction, std::string& error);

}  // namespace quelm::platform
