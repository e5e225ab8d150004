/*
 * Shrinks or enlarges pictures with integer arithmetic only. Spans lists, per axis, which source
 * pixels a target pixel covers and with what weight; areaAverageRows applies the horizontal
 * weights to a source row, adds such rows up with the vertical weights and divides once at the
 * end.
 */
#include "gfx/area_average.h"

#include <algorithm>
#include <new>
#include <vector>

namespace quelm {

namespace {

// For every target pixel along one axis, the source pixels it covers and how much of each, in
// units where a source pixel is `to` long and a target pixel `from` long.
struct Spans {
  std::vector<int> first;
  std::vector<int> count;
  std::vector<uint32_t> weights;  // all spans one after the other
  std::vector<std::size_t> offset;

  Spans(int from, int to) {
    first.reserve(to), count.reserve(to), offset.reserve(to);
    for (int64_t t = 0; t < to; ++t) {
      const int64_t begin = t * from, end = (t + 1) * from;
      // The end is exclusive, hence the - 1: a source pixel that is merely touched gets no entry.
      // Scaling 3 to 2, target 0 covers 0 to 3 in source pixels 2 long, giving pixels 0 and 1 the
      // weights 2 and 1. The weights of a span add up to `from`.
      const int64_t s0 = begin / to, s1 = (end - 1) / to;
      first.push_back(static_cast<int>(s0));
      count.push_back(static_cast<int>(s1 - s0 + 1));
      offset.push_back(weights.size());
      for (int64_t s = s0; s <= s1; ++s)
        weights.push_back(static_cast<uint32_t>(std::min(end, (s + 1) * to) - std::max(begin, s * to)));
    }
  }
};

}  // namespace

bool areaAverage(const uint8_t* src, int srcWidth, int srcHeight, std::ptrdiff_t srcStride, uint8_t* dst, int dstWidth,
                 int dstHeight, std::ptrdiff_t dstStride) {
  return areaAverageRows(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, 0, dstHeight);
}

int areaAverageRowsNeeded(int srcHeight, int dstHeight, int row) {
  // One more than the last source row of the span, by the same formula as in Spans: scaling 3 rows
  // to 2, target row 0 needs 2 and row 1 needs 3.
  return static_cast<int>(((static_cast<int64_t>(row) + 1) * srcHeight - 1) / dstHeight + 1);
}

bool areaAverageRows(const uint8_t* src, int srcWidth, int srcHeight, std::ptrdiff_t srcStride, uint8_t* dst,
                     int dstWidth, int dstHeight, std::ptrdiff_t dstStride, int firstRow, int rowCount) {
  try {
    // Both axes are laid out for the whole picture, so src must point at source row 0 even when
    // firstRow is not 0. Sizes must be positive.
    const Spans across(srcWidth, dstWidth), down(srcHeight, dstHeight);
    // One source row scaled across (sums of weight srcWidth), and the weighted sum of such rows.
    std::vector<uint32_t> row(static_cast<std::size_t>(dstWidth) * 3);
    std::vector<uint64_t> sum(row.size());
    // Neighbouring target rows can share a source row, so the last one scaled is kept and not
    // computed again.
    int rowHeld = -1;
    const uint64_t total = static_cast<uint64_t>(srcWidth) * static_cast<uint64_t>(srcHeight);

    for (int y = firstRow; y < firstRow + rowCount; ++y) {
      std::fill(sum.begin(), sum.end(), 0);
      for (int k = 0; k < down.count[y]; ++k) {
        const int sy = down.first[y] + k;
        if (sy != rowHeld) {
          const uint8_t* line = src + sy * srcStride;
          for (int x = 0; x < dstWidth; ++x) {
            uint32_t b = 0, g = 0, r = 0;
            const uint32_t* w = &across.weights[across.offset[x]];
            const uint8_t* px = line + static_cast<std::ptrdiff_t>(across.first[x]) * 3;
            for (int i = 0; i < across.count[x]; ++i, px += 3) b += w[i] * px[0], g += w[i] * px[1], r += w[i] * px[2];
            row[x * 3] = b, row[x * 3 + 1] = g, row[x * 3 + 2] = r;
          }
          rowHeld = sy;
        }
        const uint64_t weight = down.weights[down.offset[y] + k];
        for (std::size_t i = 0; i < row.size(); ++i) sum[i] += weight * row[i];
      }
      uint8_t* out = dst + (y - firstRow) * dstStride;
      // The weights add up to total, and adding half of it rounds to nearest: with total 9, a sum
      // of 40 gives 4 and 41 gives 5.
      for (std::size_t i = 0; i < sum.size(); ++i) out[i] = static_cast<uint8_t>((sum[i] + total / 2) / total);
    }
    return true;
  } catch (const std::bad_alloc&) {
    // The vectors are all allocated before the first row is written, so dst is untouched here.
    return false;
  }
}

}  // namespace quelm
