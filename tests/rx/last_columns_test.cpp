// The last columns of a picture hold the picture: natural photos from the independent generator
// at 48 kHz, received with default settings, compared column by column with the photo (the
// receiver once scanned the table's 319 columns, leaving column 319 black and 318 dim). The
// standard Martin line in the receiver keeps the mode's line period.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/mode_records.h"
#include "decode_helpers.h"
#include "modes/mode_line_periods.h"
#include "modes/mode_table.h"
#include "rx/standard_scan.h"
#include "test_photos.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 48000;
constexpr int kEdgeRows = 8;

// Mean absolute difference (0-255, over the three channels) of column x of `got` against the
// photo, over the rows less 8 at top and bottom.
double columnError(const TestPicture& got, const TestPicture& photo, int x, int rows) {
  double sum = 0;
  for (int y = kEdgeRows; y < rows - kEdgeRows; ++y) {
    const Rgb& a = got.at(x, y);
    const Rgb& b = photo.at(x, y);
    sum += std::abs(int{a.r} - b.r) + std::abs(int{a.g} - b.g) + std::abs(int{a.b} - b.b);
  }
  return sum / (3.0 * (rows - 2 * kEdgeRows));
}

// A black column lies 40 to 210 levels off on these photos; the blur of the separator after
// the last column leaves at most about 28.
TEST(LastColumns, HoldThePicture) {
  for (int mode : {0, 11})
    for (const char* name : {"chelsea", "ihc", "rocket"}) {
      const TestPicture photo = testPhoto(name);
      resetStation(mode);
      PictureCollector c = receiveSamples(sstvSignal(mode, photo, SignalOptions{kRate}), kRate);
      ASSERT_EQ(c.pictures().size(), 1u);
      const TestPicture got = receivedRgb(c.pictures()[0]);
      for (int x : {317, 318, 319})
        EXPECT_LE(columnError(got, photo, x, 256), 32) << name << ", mode " << mode << ", column " << x;
    }
}

TEST(MartinScan, StandardScansFillTheLinePeriodWithTheirPublishedLengths) {
  for (int m : {0, 2}) {
    resetStation(m);
    const ModeDescriptor& mode = modeDescriptor(m);
    const StandardScan own = martinScan(m, mode, false);
    EXPECT_EQ(own.columns, 319) << m;
    EXPECT_EQ(own.pixelTime, mode.pixelTime) << m;
    EXPECT_EQ(own.separator + own.porch, 0) << m;

    const StandardScan s = martinScan(m, mode, true);
    ASSERT_EQ(s.columns, 320) << m;
    const uint32_t scan = uint32_t{s.columns} * s.pixelTime + (s.columns - s.stretchColumn);
    const uint32_t line = modeLinePeriod(m).receivedCounts;
    EXPECT_EQ(gapCounts(mode) + s.porch + 3 * scan + 2 * s.separator, line) << m;
    const double countsPerMs = line / modeLinePeriod(m).publishedMs;
    EXPECT_NEAR(scan / countsPerMs, 146.432, 0.002) << m;
    EXPECT_NEAR(s.separator / countsPerMs, 0.572, 0.001) << m;
  }
  // M2 and M4 send a sample for two columns and keep the station's own line.
  resetStation(1);
  EXPECT_FALSE(martinScan(1, modeDescriptor(1), true).standard);
}

}  // namespace
}  // namespace quelm::testing
