/*
 * Measures how far a bar edge drifts down a received picture, for each listed mode under two
 * StationClock settings, and prints both slants side by side without asserting on them.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "decode_helpers.h"
#include "modes/mode_table.h"
namespace quelm::testing {
TEST(Scratch, Slant) {
  for (int mode : {0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 22, 23}) {
    double s[2];
    for (int k = 0; k < 2; ++k) {
      resetStation(mode);
      workingConfig().stationFlags |= kFlagFreeRun;
      PictureCollector c = receiveSamples(sstvSignal(mode, colourBars(), SignalOptions{11025}), 11025, StationClock{144.5, k == 1});
      // NAN keeps the mode's printed row and avoids indexing an empty list.
      if (c.pictures().empty()) { s[k] = NAN; continue; }
      const ReceivedPicture& p = c.pictures()[0];
      const bool mono = modeDescriptor(mode).scanType == kScanLuminance;
      int first = 30, last = 230;
      double top = 0, bottom = 0;
      for (int y = first; y < first + 4; ++y) top += barEdgePosition(p, y, mono) / 4;
      for (int y = last - 4; y < last; ++y) bottom += barEdgePosition(p, y, mono) / 4;
      // The averaged rows centre on 31.5 and 227.5, 196 apart, so 1.96 columns of drift become
      // 2.56 per 256 rows.
      s[k] = (bottom - top) * 256.0 / (last - first - 4);
    }
    std::printf("SLANT %d %.1f %.1f\n", mode, s[0], s[1]);
  }
}
}
