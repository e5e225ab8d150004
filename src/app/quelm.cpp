// quelm: the SSTV station.
#include <cstdio>
#include <cstring>

#include "frame/station_config.h"
#include "modes/mode_table.h"
#include "platform/settings.h"

int main() {
  using namespace quelm;
  platform::loadPlatformSettings();
  const bool firstStart = loadConfig();
  std::memcpy(workingConfig().callsign.data(), configRecord().callsign.data(), 9);
  copyOutConfig();
  std::printf("QUELM SSTV station\n%s: %s, mode %u%s, callsign %s\n", kConfigFileName,
              firstStart ? "new (defaults)" : "read", workingConfig().currentMode,
              modeName(workingConfig().currentMode), workingConfig().callsign.data());
  commitConfigAtExit();
  return 0;
}
