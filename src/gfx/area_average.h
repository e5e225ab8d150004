// Scaling a picture of 3-byte pixels by area averaging: every target pixel is the mean of the
// source area it covers, partly covered source pixels counting by the part they cover.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quelm {

// Scales srcWidth x srcHeight pixels to dstWidth x dstHeight. Strides are in bytes; a negative
// dstStride (with dst at the last row's memory) stores the rows bottom row first. Returns false
// when the working memory cannot be had.
bool areaAverage(const uint8_t* src, int srcWidth, int srcHeight, std::ptrdiff_t srcStride, uint8_t* dst, int dstWidth,
                 int dstHeight, std::ptrdiff_t dstStride);

// The same for the target rows [firstRow, firstRow + rowCount) only; dst holds row firstRow.
// Every row comes out as the whole scaling gives it.
bool areaAverageRows(const uint8_t* src, int srcWidth, int srcHeight, std::ptrdiff_t srcStride, uint8_t* dst,
                     int dstWidth, int dstHeight, std::ptrdiff_t dstStride, int firstRow, int rowCount);

// How many source rows (from the top) target row `row` takes.
int areaAverageRowsNeeded(int srcHeight, int dstHeight, int row);

}  // namespace quelm
