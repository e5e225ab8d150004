// Robot colour pictures received with every row in its place: each row of the picture sent has
// its own grey, far from its neighbours', and comes out at its own row number.
#include <gtest/gtest.h>

#include "decode_helpers.h"
#include "modes/mode_table.h"

namespace quelm::testing {
namespace {

uint8_t rowGrey(int y) { return static_cast<uint8_t>((y * 97) % 256); }

TestPicture greyRows() {
  TestPicture p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.at(x, y) = {rowGrey(y), rowGrey(y), rowGrey(y)};
  return p;
}

// The mean green of row y over the middle of the picture.
double rowLevel(const ReceivedPicture& p, int y) {
  double sum = 0;
  for (int x = 40; x < 280; ++x) sum += decodedPixel(p, x, y).g;
  return sum / 240;
}

TEST(RobotRows, EveryRowInItsPlace) {
  for (int mode : {22, 23}) {
    resetStation(mode);
    PictureCollector c = receiveSamples(sstvSignal(mode, greyRows(), SignalOptions{11025}), 11025);
    ASSERT_EQ(c.pictures().size(), 1u) << "mode " << mode;
    const ReceivedPicture& p = c.pictures()[0];
    EXPECT_EQ(p.rows, 240) << "mode " << mode;
    int misplaced = 0;
    for (int y = 0; y < 240; ++y) {
      const bool inPlace = std::abs(rowLevel(p, y) - rowGrey(y)) < 6;
      misplaced += !inPlace;
      EXPECT_TRUE(inPlace) << "mode " << mode << " row " << y << ": " << rowLevel(p, y) << " for " << int{rowGrey(y)};
      if (misplaced > 5) break;
    }
  }
}

}  // namespace
}  // namespace quelm::testing
