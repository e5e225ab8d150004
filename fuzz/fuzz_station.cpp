/*
 * Gives a fuzz process a folder of its own and a headless screen, then hands it inputs as files
 * there. openFuzzStation has to run first, since a relative name in writeInput lands in the folder
 * it enters.
 */
#include "fuzz_station.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/station_config.h"
#include "core/xms.h"
#include "gfx/gfx_state.h"
#include "gfx/vesa_setup.h"
#include "platform/display_window.h"
#include "platform/settings.h"

namespace quelm::fuzz {

void openFuzzStation() {
  std::string folder = "/tmp/quelm-fuzz-XXXXXX";
  // mkdtemp writes the finished name over the X's in place, so chdir sees the real folder.
  if (!::mkdtemp(folder.data()) || ::chdir(folder.c_str()) != 0) std::abort();
  platform::PlatformSettings& s = platform::platformSettings();
  s = platform::PlatformSettings{};
  s.vbeModes = {0x112};
  s.xmsKilobytes = 16384;
  platform::useHeadlessDisplay();
  resetGfx();
  if (DetectVesa() != 0x112 || SetVesaMode(0x112) != 0) std::abort();
  XmsDetect();
  configRecord() = defaultStationConfig();
  copyOutConfig();
}

void writeInput(const std::string& name, const uint8_t* data, std::size_t size) {
  FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) std::abort();
  // An empty input skips the write and leaves an empty file.
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace quelm::fuzz
