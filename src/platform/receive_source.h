// The receive input chosen in the platform settings, opened once when reception starts.
#pragma once

#include <memory>
#include <string>

#include "platform/audio_source.h"
#include "platform/settings.h"

namespace quelm::platform {

// The configured source. When it cannot be opened (no capture device, an unreadable
// recording), the station gets silence instead and `message` says why; otherwise `message` is
// empty.
std::unique_ptr<AudioSource> openReceiveSource(const PlatformSettings& settings, std::string& message);

}  // namespace quelm::platform
