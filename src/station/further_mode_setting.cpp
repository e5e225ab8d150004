/*
 * Carries the current further mode and the timing of those modes from the settings into the
 * working state at the start, and back at exit. The shared PlatformSettings object holds the
 * values last read or written, and the way out compares with it so that only changed ones go to
 * the file.
 */
#include "station/further_mode_setting.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/station_config.h"
#include "core/further_mode_timing.h"
#include "modes/further_modes.h"
#include "modes/mode_short_names.h"
#include "platform/settings.h"

namespace quelm {

namespace {

// Writes one key's line of QUELM.INI when its value has changed.
void keepSetting(const char* key, std::string platform::PlatformSettings::*field, const std::string& value,
                 const char* what) {
  platform::PlatformSettings& s = platform::platformSettings();
  std::error_code ec;
  // Without an existing file nothing is written, so none is created here; the error code keeps a
  // failed check from throwing.
  if (value == s.*field || !std::filesystem::is_regular_file(platform::kSettingsFileName, ec)) return;
  std::string error;
  // The value in memory changes only after a successful write, so after a failure it still counts
  // as changed.
  if (platform::updateSettingsKey(platform::kSettingsFileName, key, value, error))
    s.*field = value;
  else
    std::fprintf(stderr, "quelm: %s was not kept: %s\n", what, error.c_str());
}

}  // namespace

void takeFurtherModeSetting() {
  const platform::PlatformSettings& s = platform::platformSettings();
  if (!platform::onAirStandard(s)) return;
  std::string unusable;
  takeFurtherModeTiming(s.furtherModeTiming, unusable);
  if (!unusable.empty())
    std::fprintf(stderr, "quelm: %s: further_mode_timing: left out %s\n", platform::kSettingsFileName, unusable.c_str());
  if (s.currentFurtherMode.empty()) return;
  const int m = parseModeArgument(s.currentFurtherMode);
  // A name that parses as one of the station's own modes is turned down here too, not only an
  // unknown one.
  if (!isFurtherMode(m)) {
    std::fprintf(stderr, "quelm: %s: current_further_mode \"%s\" names no PD mode; keeping mode_def.cfg's\n",
                 platform::kSettingsFileName, s.currentFurtherMode.c_str());
    return;
  }
  workingConfig().currentMode = static_cast<uint16_t>(m);
}

void keepFurtherModeSetting() {
  const int m = workingConfig().currentMode;
  keepSetting("current_further_mode", &platform::PlatformSettings::currentFurtherMode,
              isFurtherMode(m) ? modeShortName(m) : "", "the current mode");
  if (platform::onAirStandard(platform::platformSettings()))
    keepSetting("further_mode_timing", &platform::PlatformSettings::furtherModeTiming, furtherModeTimingText(),
                "the PD modes' calibration");
}

}  // namespace quelm
