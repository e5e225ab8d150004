// The transmit output chosen in the platform settings, opened for each transmission.
#pragma once

#include <memory>
#include <string>

#include "platform/audio_sink.h"
#include "platform/settings.h"

namespace quelm::platform {

// The configured sink: a playback device or a WAV file; null for "none", which sends nothing as
// fast as the transmitter goes. When the configured one cannot be opened `message` says why
// (otherwise it is empty) and null is returned: the transmitter refuses to key the radio without
// its playback device, and sends into nothing when a WAV file cannot be written.
std::unique_ptr<AudioSink> openTransmitSink(const PlatformSettings& settings, std::string& message);

}  // namespace quelm::platform
