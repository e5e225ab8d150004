// The transmit output chosen in the platform settings, opened for each transmission.
#pragma once

#include <memory>
#include <string>

#include "platform/audio_sink.h"
#include "platform/settings.h"

namespace quelm::platform {

// The configured sink: a playback device or a WAV file; null for "none". When the configured
// one cannot be opened the result is null too and `message` says why; otherwise `message` is
// empty.
std::unique_ptr<AudioSink> openTransmitSink(const PlatformSettings& settings, std::string& message);

}  // namespace quelm::platform
