// Exact weights of partly covered pixels, rounding, and rows stored bottom row first.
#include "pixels/area_average.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelm {
namespace {

TEST(AreaAverage, PartlyCoveredPixelsCountByTheirShare) {
  // Three source pixels into two: each target takes one whole pixel and half the middle one.
  const std::vector<uint8_t> three = {0, 0, 0, 90, 90, 90, 255, 255, 255};
  std::vector<uint8_t> two(6);
  ASSERT_TRUE(areaAverage(three.data(), 3, 1, 9, two.data(), 2, 1, 6));
  EXPECT_EQ(two, (std::vector<uint8_t>{30, 30, 30, 200, 200, 200}));  // (2*0+90)/3, (90+2*255)/3

  // Two rows of 100 and 155 into one: 127.5 rounds up.
  const std::vector<uint8_t> column = {100, 0, 255, 155, 1, 0};
  std::vector<uint8_t> one(3);
  ASSERT_TRUE(areaAverage(column.data(), 1, 2, 3, one.data(), 1, 1, 3));
  EXPECT_EQ(one, (std::vector<uint8_t>{128, 1, 128}));
}

TEST(AreaAverage, NegativeStrideStoresTheBottomRowFirst) {
  const std::vector<uint8_t> rows = {10, 20, 30, 40, 50, 60, 70, 80, 90};  // three rows of one pixel
  std::vector<uint8_t> out(9);
  ASSERT_TRUE(areaAverage(rows.data(), 1, 3, 3, out.data() + 6, 1, 3, -3));
  EXPECT_EQ(out, (std::vector<uint8_t>{70, 80, 90, 40, 50, 60, 10, 20, 30}));
}

}  // namespace
}  // namespace quelm
