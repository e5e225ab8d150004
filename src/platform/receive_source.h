// The receive input chosen in the platform settings, opened once when reception starts.
#pragma once

#include <memory>
#include <string>

#include "platform/audio_source.h"
#include "platform/receive_poll.h"
#include "platform/settings.h"

namespace quelm::platform {

// The configured source. When it cannot be opened (no capture device, an unreadable
// recording), the station gets silence instead and `message` says why; otherwise `message` is
// empty.
std::unique_ptr<AudioSource> openReceiveSource(const PlatformSettings& settings, std::string& message);

// The recording `path` played in at real time from now on; null, with the reason in `message`,
// when it cannot be read.
std::unique_ptr<RealTimeSource> openPlayedRecording(const std::string& path, std::string& message);

// How the receiver takes the audio: `on_air = standard` measures its frequency (the better
// receiver in noise and on clean signals), `original` times the comparator's edges.
Demodulator receiveDemodulator(const PlatformSettings& settings);

}  // namespace quelm::platform
