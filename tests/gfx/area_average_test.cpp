// Exact weights of partly covered pixels, rounding, and rows stored bottom row first.
#include "pixels/area_average.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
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

// Every target pixel as the exact mean of the area it covers, summed over every source pixel
// (the overlap of the two along each axis), rounded to the nearest level.
std::vector<uint8_t> exactMeans(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh) {
  const auto overlap = [](int64_t t, int64_t from, int64_t s, int64_t to) {
    return std::max<int64_t>(0, std::min((t + 1) * from, (s + 1) * to) - std::max(t * from, s * to));
  };
  std::vector<uint8_t> out(static_cast<std::size_t>(dw) * dh * 3);
  const int64_t total = int64_t{sw} * sh;
  for (int ty = 0; ty < dh; ++ty)
    for (int tx = 0; tx < dw; ++tx)
      for (int c = 0; c < 3; ++c) {
        int64_t sum = 0;
        for (int sy = 0; sy < sh; ++sy)
          for (int sx = 0; sx < sw; ++sx)
            sum += overlap(tx, sw, sx, dw) * overlap(ty, sh, sy, dh) * src[(static_cast<std::size_t>(sy) * sw + sx) * 3 + c];
        out[(static_cast<std::size_t>(ty) * dw + tx) * 3 + c] = static_cast<uint8_t>((sum + total / 2) / total);
      }
  return out;
}

// Down, up and both at once, by whole and by odd factors (a PD picture into the RX window's view
// among them): every pixel the exact mean, for pictures of noise.
TEST(AreaAverage, EveryPixelIsTheExactMeanOfItsArea) {
  struct Case {
    int sw, sh, dw, dh;
  };
  std::mt19937 noise(3);
  for (const Case c : {Case{64, 50, 32, 25}, {64, 50, 31, 26}, {80, 62, 32, 26}, {5, 3, 17, 11}, {40, 7, 9, 20}, {1, 1, 3, 2},
                       {9, 9, 9, 9}}) {
    SCOPED_TRACE(::testing::Message() << c.sw << " x " << c.sh << " into " << c.dw << " x " << c.dh);
    std::vector<uint8_t> src(static_cast<std::size_t>(c.sw) * c.sh * 3);
    for (uint8_t& b : src) b = static_cast<uint8_t>(noise() % 4 == 0 ? 255 : noise());
    std::vector<uint8_t> got(static_cast<std::size_t>(c.dw) * c.dh * 3);
    ASSERT_TRUE(areaAverage(src.data(), c.sw, c.sh, c.sw * 3, got.data(), c.dw, c.dh, c.dw * 3));
    EXPECT_EQ(got, exactMeans(src, c.sw, c.sh, c.dw, c.dh));
  }
}

TEST(AreaAverage, NegativeStrideStoresTheBottomRowFirst) {
  const std::vector<uint8_t> rows = {10, 20, 30, 40, 50, 60, 70, 80, 90};  // three rows of one pixel
  std::vector<uint8_t> out(9);
  ASSERT_TRUE(areaAverage(rows.data(), 1, 3, 3, out.data() + 6, 1, 3, -3));
  EXPECT_EQ(out, (std::vector<uint8_t>{70, 80, 90, 40, 50, 60, 10, 20, 30}));
}

}  // namespace
}  // namespace quelm
