// What a picture file's bytes say before any decoding: its format, the size its header declares
// and whether the pixel data it promises is all there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/imaging.h"

namespace quelm {

struct ImageLayout {
  int format = 0;  // an image format code, 0 when not recognised
  int64_t width = 0;
  int64_t height = 0;
  // False when data is missing. JPEG, TGA and PCX are walked and TIFF strips located here
  // because their decoders fill missing data silently; BMP and WebP report it themselves.
  bool complete = false;
  // False for a variant of the format that the decoder does not read (a PCX with four 8-bit
  // planes, for example): refused as not supported rather than as damaged.
  bool supported = true;
  // The EXIF orientation of a JPEG (1 to 8); width and height are those stored.
  int orientation = 1;
};

ImageLayout readImageLayout(const uint8_t* data, std::size_t size);

// The layout as ImageInfo reports it: kImageErrorUnknownFormat, kImageErrorDamaged for a header
// that declares no usable size, kImageErrorTooLarge beyond the size limits, otherwise result 1
// with the size of the upright picture.
ImageFileInfo checkLayout(const ImageLayout& layout);

// The walks of the formats whose decoders do not notice missing data.
ImageLayout readJpegLayout(const uint8_t* data, std::size_t size);
ImageLayout readTgaLayout(const uint8_t* data, std::size_t size);  // format 0 unless plausible
ImageLayout readPcxLayout(const uint8_t* data, std::size_t size);

}  // namespace quelm
