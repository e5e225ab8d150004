#include "files/image_encode.h"

#include <SDL2/SDL_image.h>
#include <webp/encode.h>

#include <new>

namespace quelm {

namespace {

// An SDL stream that appends everything written to a byte vector.
Sint64 SDLCALL vectorSize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
}
Sint64 SDLCALL vectorSeek(SDL_RWops*, Sint64, int) { return SDL_SetError("not seekable"); }
size_t SDLCALL vectorRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t SDLCALL vectorWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
  const auto* bytes = static_cast<const uint8_t*>(data);
  try {
    out->insert(out->end(), bytes, bytes + size * count);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return count;
}
int SDLCALL vectorClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool encodeJpeg(const Bitmap& bitmap, int quality, std::vector<uint8_t>& out) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bitmap.pixels.get(), bitmap.width, bitmap.height, 24,
                                                            bitmap.stride(), SDL_PIXELFORMAT_BGR24);
  SDL_RWops* stream = surface ? SDL_AllocRW() : nullptr;
  bool ok = false;
  if (stream) {
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = vectorSize;
    stream->seek = vectorSeek;
    stream->read = vectorRead;
    stream->write = vectorWrite;
    stream->close = vectorClose;
    stream->hidden.unknown.data1 = &out;
    out.clear();
    ok = IMG_SaveJPG_RW(surface, stream, 1, quality) == 0 && !out.empty();
  }
  SDL_FreeSurface(surface);
  return ok;
}

bool encodeCmp(const Bitmap& bitmap, int quality, std::vector<uint8_t>& out) {
  uint8_t* encoded = nullptr;
  const std::size_t size = WebPEncodeBGR(bitmap.pixels.get(), bitmap.width, bitmap.height, bitmap.stride(),
                                         static_cast<float>(quality), &encoded);
  bool ok = false;
  if (size > 0) {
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
