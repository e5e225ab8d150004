// Scottie lines in today's structure (on_air = standard): the receiver's scans keep the mode's
// line period and take the standard's lengths, and a standard signal comes out with its three
// colours on top of one another and in place, whether the picture begins with a VIS header or
// the receiver locks to its syncs.
#include <gtest/gtest.h>

#include <cmath>

#include "core/mode_records.h"
#include "decode_helpers.h"
#include "modes/mode_line_periods.h"
#include "modes/mode_table.h"
#include "rx/standard_scan.h"

namespace quelm::testing {
namespace {

constexpr int kScottieModes[] = {11, 12, 13, 14, 15};

TEST(StandardScan, StandardScansFillTheLinePeriodWithTheirPublishedLengths) {
  const double publishedScanMs[] = {138.24, 88.064, 138.24, 88.064, 345.6};
  for (int i = 0; i < 5; ++i) {
    const int m = kScottieModes[i];
    resetStation(m);
    const ModeDescriptor& mode = modeDescriptor(m);
    const StandardScan own = scottieScan(m, mode, false);
    EXPECT_EQ(own.pixelTime, mode.pixelTime) << m;
    EXPECT_EQ(own.stretchColumn, mode.stretchColumn) << m;
    EXPECT_EQ(own.separator + own.porch, 0) << m;

    const StandardScan s = scottieScan(m, mode, true);
    EXPECT_EQ(s.columns, mode.pixelCount == 319 ? 320 : mode.pixelCount) << m;
    const uint32_t scan = uint32_t{s.columns} * s.pixelTime + (s.columns - s.stretchColumn);
    const uint32_t line = modeLinePeriod(m).receivedCounts;
    EXPECT_EQ(s.porch + 3 * scan + 2 * s.separator + gapCounts(mode), line) << m;
    const double countsPerMs = line / modeLinePeriod(m).publishedMs;
    EXPECT_NEAR(scan / countsPerMs, publishedScanMs[i], 0.002) << m;
    EXPECT_NEAR(s.separator / countsPerMs, 1.5, 0.001) << m;
  }
  // A table too short to hold the standard line keeps the station's own scans (no pixel of 0).
  ModeDescriptor broken = modeDescriptor(11);
  broken.pixelTime = broken.syncSlotTime = 0;
  EXPECT_FALSE(scottieScan(11, broken, true).standard);
}

// Colour bars from the test signal generator, received with F-Run: the red, green and blue
// edges lie within a third of a scan pixel of one another (S2 and S4 send a pixel for two
// columns), and the picture within a few columns of where it was sent.
TEST(ScottieLines, ColoursOnTopOfOneAnotherAndInPlace) {
  for (int m : kScottieModes) {
    for (bool vis : {true, false}) {
      resetStation(m);
      SignalOptions o{11025};
      o.vis = vis;
      PictureCollector c = receiveSamples(sstvSignal(m, colourBars(), o), 11025);
      ASSERT_EQ(c.pictures().size(), 1u) << m;
      const ReceivedPicture& p = c.pictures()[0];
      const double apart = 0.35 * 320 / modeDescriptor(m).pixelCount;
      for (int y : {60, 128, 200}) {
        const double red = barEdgePosition(p, y, false, 0), green = barEdgePosition(p, y, false, 1),
                     blue = barEdgePosition(p, y, false, 2);
        const auto where = ::testing::Message() << "mode " << m << (vis ? " after VIS" : " locked") << ", row " << y
                                                << ": red " << red << ", green " << green << ", blue " << blue;
        EXPECT_NEAR(red, green, apart) << where;
        EXPECT_NEAR(blue, green, apart) << where;
        EXPECT_NEAR(barEdgePosition(p, y, false), 159, 3.5) << where;
      }
    }
  }
}

}  // namespace
}  // namespace quelm::testing
