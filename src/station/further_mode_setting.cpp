#include "station/further_mode_setting.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/station_config.h"
#include "modes/further_modes.h"
#include "modes/mode_short_names.h"
#include "platform/settings.h"

namespace quelm {

void takeFurtherModeSetting() {
  const platform::PlatformSettings& s = platform::platformSettings();
  if (s.currentFurtherMode.empty() || !platform::onAirStandard(s)) return;
  const int m = parseModeArgument(s.currentFurtherMode);
  if (!isFurtherMode(m)) {
    std::fprintf(stderr, "quelm: %s: current_further_mode \"%s\" names no PD mode; keeping mode_def.cfg's\n",
                 platform::kSettingsFileName, s.currentFurtherMode.c_str());
    return;
  }
  workingConfig().currentMode = static_cast<uint16_t>(m);
}

void keepFurtherModeSetting() {
  platform::PlatformSettings& s = platform::platformSettings();
  const int m = workingConfig().currentMode;
  const std::string value = isFurtherMode(m) ? modeShortName(m) : "";
  std::error_code ec;
  if (value == s.currentFurtherMode || !std::filesystem::is_regular_file(platform::kSettingsFileName, ec)) return;
  std::string error;
  if (platform::updateSettingsKey(platform::kSettingsFileName, "current_further_mode", value, error))
    s.currentFurtherMode = value;
  else
    std::fprintf(stderr, "quelm: the current mode was not kept: %s\n", error.c_str());
}

}  // namespace quelm
