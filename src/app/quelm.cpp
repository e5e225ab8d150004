// quelm: the SSTV station in a desktop window.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/build_version.h"
#include "app/station_folder.h"
#include "frame/startup.h"
#include "platform/display_window.h"
#include "platform/settings.h"

namespace {

constexpr const char* kUsage =
    "usage: quelm [header] [#VESA_MODE] [--dir FOLDER | --home]\n"
    "       quelm --help | --version\n"
    "\n"
    "The SSTV station in a desktop window.\n"
    "  header        the text (or callsign) of the transmit header label, up to 32 characters\n"
    "  #VESA_MODE    #272, #273 or #274: the 15-, 16- or 24/32-bit screen (default: chosen)\n"
    "  --dir FOLDER  keep the station's files in FOLDER, which must exist\n"
    "  --home        keep them in $XDG_DATA_HOME/quelm (~/.local/share/quelm), made on first use\n"
    "  --help        print this text\n"
    "  --version     print the version of this build\n"
    "Without --dir or --home the station keeps its files (mode_def.cfg, QUELM.INI, the icon\n"
    "files and the pictures it saves) in the current folder. Without a display, quelm-tool\n"
    "script runs the station headless.\n";

int refuse(const std::string& why) {
  std::fprintf(stderr, "quelm: %s\n%s", why.c_str(), kUsage);
  return 2;
}

// Once the command line and the machine checks have passed: a station needs a display to be
// seen, and the first start leaves a settings file to edit, every key at its default.
bool readyToStart() {
  std::string error;
  if (!quelm::platform::displayAvailable(error)) {
    std::fprintf(stderr, "quelm: no display: %s (quelm-tool script runs the station without one)\n", error.c_str());
    return false;
  }
  if (!quelm::platform::createSettingsFile(quelm::platform::kSettingsFileName, {}, error))
    std::fprintf(stderr, "quelm: %s; starting with the default settings\n", error.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Options beginning with "--" are taken out before the station reads its command line.
  std::vector<char*> args(argv, argv + argc);
  quelm::StationFolder folder;
  std::string error;
  if (!quelm::takeStationFolderOptions(args, folder, error)) return refuse(error);
  std::vector<char*> line;
  for (char* a : args) {
    if (line.empty() || std::strncmp(a, "--", 2) != 0) {
      line.push_back(a);
    } else if (std::strcmp(a, "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (std::strcmp(a, "--version") == 0) {
      std::printf("quelm %s\n", quelm::buildVersion());
      return 0;
    } else {
      return refuse(std::string("unknown option \"") + a + "\"");
    }
  }
  if (!quelm::enterStationFolder(folder, error)) return refuse(error);
  quelm::platform::loadPlatformSettings();
  quelm::platform::useDisplayWindow(quelm::platform::platformSettings().windowScale);
  return quelm::stationMain(static_cast<int>(line.size()), line.data(), readyToStart);
}
