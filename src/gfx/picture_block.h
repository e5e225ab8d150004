// Pictures in screen format: a picture row of 320 pixels (the windows show pixels 0-318) and
// the extended-memory block of 350 KB that holds a picture of 256 rows and its 50 x 41
// thumbnail.
#pragma once

#include <cstdint>

#include "core/xms.h"

namespace quelm {

inline constexpr int kPictureRowPixels = 320;
inline constexpr int kPictureRows = 256;
inline constexpr int kThumbnailWidth = 50;
inline constexpr int kThumbnailHeight = 41;
inline constexpr uint32_t kPictureBlockKb = 350;
inline constexpr uint8_t kPictureBlockGrey = 90;

constexpr uint32_t pictureRowBytes(int bytesPerPixel) { return uint32_t(kPictureRowPixels) * bytesPerPixel; }
constexpr uint32_t pictureRowOffset(int r, int bytesPerPixel) { return uint32_t(r) * pictureRowBytes(bytesPerPixel); }
constexpr uint32_t thumbnailRowBytes(int bytesPerPixel) { return uint32_t(kThumbnailWidth) * bytesPerPixel; }
constexpr uint32_t thumbnailRowOffset(int k, int bytesPerPixel) {
  return 81920u * bytesPerPixel + uint32_t(k) * thumbnailRowBytes(bytesPerPixel);
}

// Writes every picture row and thumbnail row of the block with grey 90 in the screen format.
// Returns 0, or the first move error.
int ClearPictureBlock(XmsHandle handle);

}  // namespace quelm
