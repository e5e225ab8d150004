/*
 * Encodes a bitmap's blue-green-red rows directly from its pixel memory into a byte vector. The
 * CMP data is a WebP stream.
 */
#include "files/image_encode.h"

#include <SDL2/SDL_image.h>
#include <webp/encode.h>

#include <new>

#include "platform/memory_stream.h"

namespace quelm {

bool encodeJpeg(const Bitmap& bitmap, int quality, std::vector<uint8_t>& out) {
  // The surface borrows the bitmap's pixels, so freeing it later leaves them in place.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bitmap.pixels.get(), bitmap.width, bitmap.height, 24,
                                                            bitmap.stride(), SDL_PIXELFORMAT_BGR24);
  SDL_RWops* stream = surface ? platform::openVectorStream(out) : nullptr;
  // The argument 1 makes the save call close the stream, so it is not closed again here.
  const bool ok = stream && IMG_SaveJPG_RW(surface, stream, 1, quality) == 0 && !out.empty();
  SDL_FreeSurface(surface);
  return ok;
}

bool encodeCmp(const Bitmap& bitmap, int quality, std::vector<uint8_t>& out) {
  uint8_t* encoded = nullptr;
  const std::size_t size = WebPEncodeBGR(bitmap.pixels.get(), bitmap.width, bitmap.height, bitmap.stride(),
                                         static_cast<float>(quality), &encoded);
  bool ok = false;
  if (size > 0) {
    // Running out of memory is caught so that the encoder's buffer is still freed below and the
    // caller gets false.
    try {
      out.assign(encoded, encoded + size);
      ok = true;
    } catch (const std::bad_alloc&) {
    }
  }
  WebPFree(encoded);
  return ok;
}

}  // namespace quelm
