// Encoding a bitmap of triples into the bytes of a JPEG (SDL2_image) or CMP (libwebp) file.
#pragma once

#include <cstdint>
#include <vector>

#include "files/imaging.h"

namespace quelm {

// `quality` is the encoder's 1 to 100. False when the encoder fails.
bool encodeJpeg(const Bitmap& bitmap, int quality, std::vector<uint8_t>& out);
bool encodeCmp(const Bitmap& bitmap, int quality, std::vector<uint8_t>& out);

}  // namespace quelm
