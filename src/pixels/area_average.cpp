#include "pixels/area_average.h"

#include <algorithm>
#include <new>

namespace quelm {

AreaAverager::Spans::Spans(int from, int to) {
  first.reserve(to), count.reserve(to), offset.reserve(to);
  for (int64_t t = 0; t < to; ++t) {
    const int64_t begin = t * from, end = (t + 1) * from;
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
      row_(static_cast<std::size_t>(dstWidth) * 3),
      // A source row lies in at most this many target rows at once.
      sums_(static_cast<std::size_t>(dstHeight / srcHeight + 2), std::vector<uint64_t>(row_.size())) {}

void AreaAverager::addRow(const uint8_t* line) {
  const int sy = sourceRow_++;
  for (int x = 0; x < dstWidth_; ++x) {
    uint32_t b = 0, g = 0, r = 0;
    const uint32_t* w = &across_.weights[across_.offset[x]];
    const uint8_t* px = line + static_cast<std::ptrdiff_t>(across_.first[x]) * 3;
    for (int i = 0; i < across_.count[x]; ++i, px += 3) b += w[i] * px[0], g += w[i] * px[1], r += w[i] * px[2];
    row_[x * 3] = b, row_[x * 3 + 1] = g, row_[x * 3 + 2] = r;
  }
  for (int y = nextTarget_; y < dstHeight_ && down_.first[y] <= sy; ++y) {
    std::vector<uint64_t>& sum = sums_[static_cast<std::size_t>(y) % sums_.size()];
    const int k = sy - down_.first[y];
    if (k == 0) std::fill(sum.begin(), sum.end(), 0);
    const uint64_t weight = down_.weights[down_.offset[y] + k];
    for (std::size_t i = 0; i < row_.size(); ++i) sum[i] += weight * row_[i];
    if (k + 1 < down_.count[y]) continue;
    uint8_t* out = dst_ + y * dstStride_;
    for (std::size_t i = 0; i < sum.size(); ++i) out[i] = static_cast<uint8_t>((sum[i] + total_ / 2) / total_);
    nextTarget_ = y + 1;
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
