// quelm-tool modes: the mode catalogue as the station's working table has it.
#include <cstdio>

#include "app/tool_commands.h"
#include "core/station_config.h"
#include "modes/mode_short_names.h"
#include "modes/mode_table.h"

namespace quelm {

int runModesCommand(std::span<char*> args) {
  if (!args.empty()) {
    std::fprintf(stderr, "quelm-tool modes: takes no arguments\n");
    return 2;
  }
  loadConfig();
  std::printf(" #  short    name             VIS  lines  line period (counts)\n");
  for (int m = 0; m < kModeCount; ++m) {
    const ModeDescriptor& d = modeDescriptor(m);
    int scans = d.scanType == kScanRgb || d.scanType == kScanMartin || d.scanType == kScanScottie ? 3 : 1;
    std::printf("%2d  %-7s  %s  %3u  %5u  %u\n", m, modeShortName(m), modeName(m), visEntry(m).visCode,
                d.lineCount, scans * scanCounts(d) + gapCounts(d));
  }
  return 0;
}

}  // namespace quelm
