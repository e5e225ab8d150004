// JPEG pictures decoded with libjpeg one row at a time: grey, YCbCr and RGB pictures, and CMYK
// or YCCK ones as photo editors store them (the inks inverted when an Adobe marker says so).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace quelm {

// Receives each row, top row first, as `width` blue, green, red triples.
using JpegRow = std::function<void(const uint8_t* row)>;

// Decodes the JPEG of width x height pixels in `data`: 1, kImageErrorDamaged when libjpeg
// refuses it or its size is another, kImageErrorNoMemory.
int decodeJpeg(const uint8_t* data, std::size_t size, int width, int height, const JpegRow& row);

}  // namespace quelm
