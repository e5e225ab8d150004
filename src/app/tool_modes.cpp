// quelm-tool modes: the mode catalogue (the further modes too with on_air = standard) as the station's working table has it, with the line
// period the station sends (on the clock QUELM.INI gives it) and the published one.
#include <cstdio>

#include "app/tool_commands.h"
#include "core/mode_records.h"
#include "core/station_config.h"
#include "modes/further_modes.h"
#include "modes/mode_clock.h"
#include "modes/mode_line_periods.h"
#include "modes/mode_short_names.h"
#include "modes/mode_table.h"
#include "platform/settings.h"
#include "platform/virtual_counter.h"

namespace quelm {

namespace {

// The scans and gap of a line as the table gives them; the difference between the working and
// the default table is what a calibration changed.
double tableLineCounts(const ModeDescriptor& d) {
  const int scans = d.scanType == kScanPd                                                          ? 4
                    : d.scanType == kScanRgb || d.scanType == kScanMartin || d.scanType == kScanScottie ? 3
                                                                                                     : 1;
  return scans * static_cast<double>(scanCounts(d)) + gapCounts(d);
}

const ModeDescriptor& defaultDescriptor(int m) {
  return isFurtherMode(m) ? furtherMode(m).descriptor : kDefaultModeTable[static_cast<std::size_t>(m)];
}

}  // namespace

int runModesCommand(std::span<char*> args) {
  if (!args.empty()) {
    std::fprintf(stderr, "quelm-tool modes: takes no arguments\n");
    return 2;
  }
  platform::loadPlatformSettings();
  loadConfig();
  const StationClock clock = stationClock(platform::platformSettings());
  std::printf(" #  short    name             VIS  lines  line sent (ms)  published (ms)\n");
  for (int m = 0; m < knownModeCount(); ++m) {
    const ModeDescriptor& d = modeDescriptor(m);
    const ModeLinePeriod& p = modeLinePeriod(m);
    std::printf("%2d  %-7s  %s  %3u  %5u", m, modeShortName(m), modeName(m), visEntry(m).visCode, d.lineCount);
    if (p.sentCounts == 0) {
      std::printf("  -               -\n");
      continue;
    }
    // The line sent with the default table, moved by what the calibration changed.
    const double counts = p.sentCounts + tableLineCounts(d) - tableLineCounts(defaultDescriptor(m));
    const double ppm = modeClockCorrectionPpm(m, ClockDirection::Send, clock);
    std::printf("  %14.4f", 1000 * counts / (platform::kCountsPerSecond * (1 + ppm * 1e-6)));
    if (p.publishedMs > 0)
      std::printf("  %14.4f\n", p.publishedMs);
    else
      std::printf("  -\n");
  }
  return 0;
}

}  // namespace quelm
