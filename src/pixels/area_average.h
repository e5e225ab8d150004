// Scaling a picture of 3-byte pixels by area averaging: every target pixel is the mean of the
// source area it covers, partly covered source pixels counting by the part they cover.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quelm {

// Scales srcWidth x srcHeight pixels to dstWidth x dstHeight. Strides are in bytes; a negative
// dstStride (with dst at the last row's memory) stores the rows bottom row first. Returns false
// when the working memory cannot be had.
bool areaAverage(const uint8_t* src, int srcWidth, int srcHeight, std::ptrdiff_t srcStride, uint8_t* dst, int dstWidth,
                 int dstHeight, std::ptrdiff_t dstStride);

// The same scaling for a picture that arrives one row at a time, top row first, so that only
// the rows of the target still being summed are held. Throws std::bad_alloc when its working
// memory cannot be had.
class AreaAverager {
 public:
  AreaAverager(int srcWidth, int srcHeight, uint8_t* dst, int dstWidth, int dstHeight, std::ptrdiff_t dstStride);
  // The next source row: srcWidth pixels.
  void addRow(const uint8_t* row);
  // The target rows finished so far, from the top.
  int finishedRows() const { return nextTarget_; }

 private:
  // For every target pixel along one axis, the source pixels it covers and how much of each, in
  // units where a source pixel is `to` long and a target pixel `from` long.
  struct Spans {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<uint32_t> weights;  // all spans one after the other
    std::vector<std::size_t> offset;
    Spans(int from, int to);
  };

  // A target row whose source rows are all in: its columns' sums scaled across and divided.
  void finishRow(const std::vector<uint32_t>& sum, uint8_t* out) const;

  Spans across_, down_;
  uint8_t* dst_;
  std::ptrdiff_t dstStride_;
  int dstWidth_, dstHeight_;
  uint64_t total_;
  // The target rows being summed, by row modulo their count: the source rows' bytes weighted
  // down (at most srcHeight x 255 each), scaled across only once the row is finished.
  std::vector<std::vector<uint32_t>> sums_;
  int sourceRow_ = 0;
  int nextTarget_ = 0;  // the first target row not yet finished
};

}  // namespace quelm
