/*
 * Blanks a picture block in extended memory by preparing one grey row and storing it at each row's
 * offset.
 */
#include "gfx/picture_block.h"

#include <array>

#include "gfx/gfx_state.h"

namespace quelm {

int ClearPictureBlock(XmsHandle handle) {
  const DisplayInfo& d = gfxState().display;
  const PixelFormat format = formatOf(d.vesaMode, d.bytesPerPixel);
  const int bpp = d.bytesPerPixel;
  std::array<uint8_t, kPictureRowPixels * 4> row{};
  for (int i = 0; i < kPictureRowPixels; ++i)
    storePixel(format, row.data() + i * bpp, kPictureBlockGrey, kPictureBlockGrey, kPictureBlockGrey, true);
  for (int r = 0; r < kPictureRows; ++r)
    if (int e = XmsStore(handle, pictureRowOffset(r, bpp), row.data(), pictureRowBytes(bpp))) return e;
  // The first 50 pixels of the same row serve here. Thumbnail rows start at pixel 81920 = 256 x
  // 320, right behind the last picture row.
  for (int k = 0; k < kThumbnailHeight; ++k)
    if (int e = XmsStore(handle, thumbnailRowOffset(k, bpp), row.data(), thumbnailRowBytes(bpp))) return e;
  return 0;
}

}  // namespace quelm
