// quelm: the SSTV station in a desktop window.
#include <cstdio>
#include <string>

#include "frame/startup.h"
#include "platform/display_window.h"
#include "platform/settings.h"

int main(int argc, char** argv) {
  // The first start leaves a settings file to edit, every key at its default.
  std::string error;
  if (!quelm::platform::createSettingsFile(quelm::platform::kSettingsFileName, {}, error))
    std::fprintf(stderr, "quelm: %s; starting with the default settings\n", error.c_str());
  quelm::platform::loadPlatformSettings();
  quelm::platform::useDisplayWindow(quelm::platform::platformSettings().windowScale);
  return quelm::stationMain(argc, argv);
}
