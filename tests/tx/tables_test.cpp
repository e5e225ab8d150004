// The tone table, the square-root table and the divisor blend built on it.
#include <cmath>

#include "tx/blend_divisor.h"
#include "tx/sqrt_table.h"
#include "tx/tone_divisors.h"

#include <gtest/gtest.h>

namespace quelm {
namespace {

TEST(ToneTable, FollowsTheToneOfEachBrightnessAndNeverRises) {
  EXPECT_EQ(toneDivisors[0], 795);
  EXPECT_EQ(toneDivisors[128], 628);
  EXPECT_EQ(toneDivisors[255], 519);
  for (int v = 0; v < 256; ++v) {
    EXPECT_NEAR(toneDivisors[v], std::round(1193180.0 / (1500 + 800.0 * v / 255)), 1) << v;
    if (v > 0) {
      EXPECT_LE(toneDivisors[v], toneDivisors[v - 1]) << v;
    }
  }
}

TEST(SqrtTable, HundredTimesTheRootRounded) {
  for (int i = 0; i <= 100; ++i) EXPECT_EQ(sqrtTable[i], std::lround(100 * std::sqrt(i))) << i;
  EXPECT_EQ(sqrtTable[2], 141);
  EXPECT_EQ(sqrtTable[99], 995);
}

TEST(BlendDivisor, TimeWeightedMeanOfBothTonesLoweredByTheTableRoot) {
  EXPECT_EQ(blendDivisor(795, 994, 0), 992);
  EXPECT_EQ(blendDivisor(795, 994, 795), 795);
  EXPECT_EQ(blendDivisor(795, 994, 5000), 795);
  const uint16_t tones[] = {519, 560, 627, 628, 700, 795, 917, 994, 1084};
  for (uint16_t a : tones)
    for (uint16_t b : tones)
      for (uint32_t c = 0; c < a; c += 37) {
        const double exact = (b + std::sqrt(static_cast<double>(b) * b - 4.0 * c * (b - a))) / 2;
        const int d = blendDivisor(a, b, c);
        EXPECT_LE(d, exact + 0.5) << a << " " << b << " " << c;
        // The table root is coarse in its upper ranges (R in steps of 10,000 and 40,000): a blend
        // next to the old tone can come out up to about 33 counts low.
        EXPECT_GE(d, exact - 35) << a << " " << b << " " << c;
      }
}

}  // namespace
}  // namespace quelm
