/*
 * Shrinks or enlarges a picture by exact integer area weights, in two passes. Spans works out the
 * weights once per axis; addRow then adds each source row, weighted down, to every target row it
 * touches, and finishRow weights a completed row across and divides. Source rows must come in
 * order from the top, since an internal counter places them.
 */
#include "pixels/area_average.h"

#include <algorithm>
#include <new>

namespace quelm {

AreaAverager::Spans::Spans(int from, int to) {
  first.reserve(to), count.reserve(to), offset.reserve(to);
  for (int64_t t = 0; t < to; ++t) {
    const int64_t begin = t * from, end = (t + 1) * from;
    // The end is exclusive, hence end - 1. From 3 to 2, target 0 covers 0 to 3 and takes sources 0
    // and 1 with weights 2 and 1; target 1 takes sources 1 and 2 with 1 and 2. Each target's
    // weights sum to `from`.
    const int64_t s0 = begin / to, s1 = (end - 1) / to;
    first.push_back(static_cast<int>(s0));
    count.push_back(static_cast<int>(s1 - s0 + 1));
    offset.push_back(weights.size());
    for (int64_t s = s0; s <= s1; ++s)
      weights.push_back(static_cast<uint32_t>(std::min(end, (s + 1) * to) - std::max(begin, s * to)));
  }
}

AreaAverager::AreaAverager(int srcWidth, int srcHeight, uint8_t* dst, int dstWidth, int dstHeight,
                           std::ptrdiff_t dstStride)
    : across_(srcWidth, dstWidth),
      down_(srcHeight, dstHeight),
      dst_(dst),
      dstStride_(dstStride),
      dstWidth_(dstWidth),
      dstHeight_(dstHeight),
      total_(static_cast<uint64_t>(srcWidth) * static_cast<uint64_t>(srcHeight)),
      // A source row lies in at most this many target rows at once.
      sums_(static_cast<std::size_t>(dstHeight / srcHeight + 2),
            std::vector<uint32_t>(static_cast<std::size_t>(srcWidth) * 3)) {}

void AreaAverager::addRow(const uint8_t* line) {
  const int sy = sourceRow_++;
  for (int y = nextTarget_; y < dstHeight_ && down_.first[y] <= sy; ++y) {
    std::vector<uint32_t>& sum = sums_[static_cast<std::size_t>(y) % sums_.size()];
    const int k = sy - down_.first[y];
    const uint32_t weight = down_.weights[down_.offset[y] + k];
    // The slot still holds the sums of an earlier target row, so the first source row overwrites
    // them instead of adding.
    if (k == 0)
      for (std::size_t i = 0; i < sum.size(); ++i) sum[i] = weight * line[i];
    else
      for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += weight * line[i];
    // The loop goes on after a finished row as well, because the same source row may also feed the
    // next target. Rows finish in order, so nextTarget_ can simply step forward.
    if (k + 1 < down_.count[y]) continue;
    finishRow(sum, dst_ + y * dstStride_);
    nextTarget_ = y + 1;
  }
}

void AreaAverager::finishRow(const std::vector<uint32_t>& sum, uint8_t* out) const {
  for (int x = 0; x < dstWidth_; ++x) {
    uint64_t b = 0, g = 0, r = 0;
    const uint32_t* w = &across_.weights[across_.offset[x]];
    const uint32_t* column = &sum[static_cast<std::size_t>(across_.first[x]) * 3];
    for (int i = 0; i < across_.count[x]; ++i, column += 3)
      b += uint64_t{w[i]} * column[0], g += uint64_t{w[i]} * column[1], r += uint64_t{w[i]} * column[2];
    // The weights across and down multiply out to total_, so an even area keeps its value; adding
    // half of total_ rounds to nearest.
    out[3 * x] = static_cast<uint8_t>((b + total_ / 2) / total_);
    out[3 * x + 1] = static_cast<uint8_t>((g + total_ / 2) / total_);
    out[3 * x + 2] = static_cast<uint8_t>((r + total_ / 2) / total_);
  }
}

bool areaAverage(const uint8_t* src, int srcWidth, int srcHeight, std::ptrdiff_t srcStride, uint8_t* dst, int dstWidth,
                 int dstHeight, std::ptrdiff_t dstStride) {
  try {
    AreaAverager scaler(srcWidth, srcHeight, dst, dstWidth, dstHeight, dstStride);
    for (int y = 0; y < srcHeight; ++y) scaler.addRow(src + y * srcStride);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace quelm
