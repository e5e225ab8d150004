// The VIS header in deep noise (on_air = standard): found by its tones over whole bit times, in
// Martin M1, Scottie S1 and Robot 36, with the receiver waiting in Robot 36 b/w.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/station_config.h"
#include "decode_helpers.h"
#include "test_photos.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 11025;

int headersFound(int mode, double snrDb, const TestPicture& photo) {
  int found = 0;
  for (unsigned seed = 1; seed <= 10; ++seed) {
    resetStation(19);
    receiveSamples(headerInNoise(mode, photo, kRate, snrDb, seed), kRate);
    found += workingConfig().currentMode == mode;
  }
  return found;
}

TEST(VisInDeepNoise, FoundAtZeroDecibelsNineTimesInTenAndAtThreeEveryTime) {
  const TestPicture photo = testPhoto("chelsea");
  for (int mode : {0, 11, 22}) {
    const int atZero = headersFound(mode, 0, photo), atThree = headersFound(mode, 3, photo);
    std::printf("mode %d: %d of 10 at 0 dB, %d of 10 at 3 dB\n", mode, atZero, atThree);
    EXPECT_GE(atZero, 9) << "mode " << mode;
    EXPECT_EQ(atThree, 10) << "mode " << mode;
  }
}

}  // namespace
}  // namespace quelm::testing
