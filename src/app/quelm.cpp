// quelm: the SSTV station in a desktop window.
#include "frame/startup.h"
#include "platform/display_window.h"
#include "platform/settings.h"

int main(int argc, char** argv) {
  quelm::platform::loadPlatformSettings();
  quelm::platform::useDisplayWindow(quelm::platform::platformSettings().windowScale);
  return quelm::stationMain(argc, argv);
}
