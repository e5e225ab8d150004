// The first row of a picture received after its VIS header holds the picture in every column:
// natural photos from the independent generator at 48 kHz, default settings, row 0 compared
// with the photo's row 0 in groups of 16 columns (the picture quality tests leave 8 rows out at
// each edge, so a row 0 whose first columns were never scanned passed them).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "decode_helpers.h"
#include "test_photos.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 48000;
constexpr int kGroup = 16;

// Mean absolute difference (0-255, over the three channels) of columns [x, x + 16) of row y.
double groupError(const TestPicture& got, const TestPicture& photo, int x, int y) {
  double sum = 0;
  for (int c = x; c < x + kGroup; ++c) {
    const Rgb& a = got.at(c, y);
    const Rgb& b = photo.at(c, y);
    sum += std::abs(int{a.r} - b.r) + std::abs(int{a.g} - b.g) + std::abs(int{a.b} - b.b);
  }
  return sum / (3.0 * kGroup);
}

// An unscanned group lies 30 to 100 levels off on these photos; a received one within about 12.
TEST(FirstRow, EveryColumnHoldsThePictureAfterAHeader) {
  struct Case {
    int mode;
    const char* name;
  };
  for (const Case k : {Case{0, "M1"}, Case{11, "S1"}, Case{15, "DX"}, Case{10, "SC-2 180"}, Case{22, "R36"},
                       Case{23, "R72"}})
    for (const char* name : {"chelsea", "ihc", "rocket"}) {
      const TestPicture photo = testPhoto(name);
      resetStation(k.mode);
      PictureCollector c = receiveSamples(sstvSignal(k.mode, photo, SignalOptions{kRate}), kRate);
      ASSERT_EQ(c.pictures().size(), 1u) << k.name << ", " << name;
      const TestPicture got = receivedRgb(c.pictures()[0]);
      for (int x = 0; x < 320; x += kGroup)
        EXPECT_LE(groupError(got, photo, x, 0), 20)
            << k.name << ", " << name << ", columns " << x << " to " << x + kGroup - 1;
    }
}

}  // namespace
}  // namespace quelm::testing
