// QUELM.INI: any text gives settings within their ranges and a report of the bad lines.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/settings.h"

using namespace quelm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream errors;
  platform::readPlatformSettings(in, "QUELM.INI", errors);
  const platform::PlatformSettings& s = platform::platformSettings();
  if (s.windowScale < 1 || s.windowScale > 8 || s.audioOutputRate < 8000) std::abort();
  return 0;
}
