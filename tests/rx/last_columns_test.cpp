// The last columns of a picture hold the picture: natural photos from the independent generator
// at 48 kHz, received with default settings, compared column by column with the photo (the
// receiver once scanned the table's 319 columns, leaving column 319 black and 318 dim). The
// standard lines in the receiver keep the mode's line period.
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

// A mode whose last columns are checked: the rows it sends and how they are shown.
struct LastColumnsCase {
  int mode;
  const char* name;
  int rows;          // received rows compared (less 8 at top and bottom)
  bool doubled;      // each line shown on two rows: received row y holds the photo's row y / 2
  bool monochrome;   // compared with the photo's luminance
};

// The photo's pixel that received row y of the case shows, in the case's colours.
Rgb sentPixel(const TestPicture& photo, const LastColumnsCase& k, int x, int y) {
  const Rgb& p = photo.at(x, k.doubled ? y / 2 : y);
  if (!k.monochrome) return p;
  const auto l = static_cast<uint8_t>(std::lround(0.299 * p.r + 0.587 * p.g + 0.114 * p.b));
  return {l, l, l};
}

// Mean absolute difference (0-255, over the three channels) of column x of `got` against what
// was sent, over the rows less 8 at top and bottom.
double columnError(const TestPicture& got, const TestPicture& photo, const LastColumnsCase& k, int x) {
  double sum = 0;
  for (int y = kEdgeRows; y < k.rows - kEdgeRows; ++y) {
    const Rgb& a = got.at(x, y);
    const Rgb b = sentPixel(photo, k, x, y);
    sum += std::abs(int{a.r} - b.r) + std::abs(int{a.g} - b.g) + std::abs(int{a.b} - b.b);
  }
  return sum / (3.0 * (k.rows - 2 * kEdgeRows));
}

// The modes with a published line of 320 columns.
const LastColumnsCase kCases[] = {
    {0, "M1", 256, false, false},        {11, "S1", 256, false, false},     {15, "DX", 256, false, false},
    {10, "SC-2 180", 256, false, false}, {22, "R36", 240, false, false},    {23, "R72", 240, false, false},
    {17, "R12 b/w", 240, true, true},    {18, "R24 b/w", 240, false, true}, {19, "R36 b/w", 240, false, true},
};

// A black column lies 40 to 210 levels off on these photos; the blur of the separator or sync
// after the last column leaves at most about 28.
TEST(LastColumns, HoldThePicture) {
  for (const LastColumnsCase& k : kCases)
    for (const char* name : {"chelsea", "ihc", "rocket"}) {
      const TestPicture photo = testPhoto(name);
      resetStation(k.mode);
      PictureCollector c = receiveSamples(sstvSignal(k.mode, photo, SignalOptions{kRate}), kRate);
      ASSERT_EQ(c.pictures().size(), 1u) << k.name << ", " << name;
      const TestPicture got = receivedRgb(c.pictures()[0]);
      for (int x : {317, 318, 319})
        EXPECT_LE(columnError(got, photo, k, x), 32) << k.name << ", " << name << ", column " << x;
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

// The Robot and SC-2 180 scans: 320 columns at the published pixel time, the separators as
// published, and the gap and the rest after the last scan making up the table's line.
TEST(RobotAndSc2Scans, StandardScansFillTheLinePeriodWithTheirPublishedLengths) {
  struct Case {
    int mode;
    int scans, differences;
    double scanMs;
  };
  for (const Case& k : {Case{17, 1, 0, 93}, Case{18, 1, 0, 88}, Case{19, 1, 0, 138}, Case{22, 1, 1, 88},
                        Case{23, 1, 2, 138}, Case{10, 3, 0, 235}}) {
    resetStation(k.mode);
    const ModeDescriptor& mode = modeDescriptor(k.mode);
    const StandardScan s = k.mode == 10 ? sc2Scan(k.mode, mode, true) : robotScan(k.mode, mode, true);
    ASSERT_EQ(s.columns, 320) << k.mode;
    const uint32_t scan = uint32_t{s.columns} * s.pixelTime + (s.columns - s.stretchColumn);
    const uint32_t difference = uint32_t{s.pixelTime} * s.columns / 2 + (s.columns - s.stretchColumn) / 2;
    const uint32_t line = modeLinePeriod(k.mode).receivedCounts;
    EXPECT_EQ(k.scans * scan + k.differences * (s.separator + difference) + s.lineEnd +
                  uint32_t{s.gapSlots} * mode.syncSlotTime,
              line)
        << k.mode;
    EXPECT_LT(s.lineEnd, mode.syncSlotTime) << k.mode;
    const double countsPerMs = line / modeLinePeriod(k.mode).publishedMs;
    EXPECT_NEAR(scan / countsPerMs, k.scanMs, 0.001) << k.mode;
    if (k.differences > 0) {
      EXPECT_NEAR(s.separator / countsPerMs, 6.0, 0.001) << k.mode;
    }
    // A table whose pixels a clock calibration made a count longer: the line as much longer.
    ModeDescriptor calibrated = mode;
    ++calibrated.pixelTime;
    const StandardScan c = k.mode == 10 ? sc2Scan(k.mode, calibrated, true) : robotScan(k.mode, calibrated, true);
    const auto longer = static_cast<uint32_t>(std::lround((k.scans + k.differences / 2.0) * mode.pixelCount));
    EXPECT_EQ(k.scans * (uint32_t{c.columns} * c.pixelTime + (c.columns - c.stretchColumn)) +
                  k.differences * (c.separator + uint32_t{c.pixelTime} * c.columns / 2 + (c.columns - c.stretchColumn) / 2) +
                  c.lineEnd + uint32_t{c.gapSlots} * mode.syncSlotTime,
              line + longer)
        << k.mode;
    // With on_air = original the station's own line.
    const StandardScan own = k.mode == 10 ? sc2Scan(k.mode, mode, false) : robotScan(k.mode, mode, false);
    EXPECT_FALSE(own.standard) << k.mode;
    EXPECT_EQ(own.columns, 319) << k.mode;
  }
  // Robot 8 b/w (no published timing) and SC-2 120 (green at twice the rate) keep the own line.
  resetStation(16);
  EXPECT_FALSE(robotScan(16, modeDescriptor(16), true).standard);
  resetStation(9);
  EXPECT_FALSE(sc2Scan(9, modeDescriptor(9), true).standard);
}

}  // namespace
}  // namespace quelm::testing
