/*
 * Builds an SDL_RWops whose callbacks find the target vector through hidden.unknown.data1. The
 * stream holds only the vector's address, so the vector must outlive it and may be read after the
 * close.
 */
#include "platform/memory_stream.h"

#include <new>

namespace quelm::platform {

namespace {

Sint64 SDLCALL vectorSize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
}
Sint64 SDLCALL vectorSeek(SDL_RWops*, Sint64, int) { return SDL_SetError("not seekable"); }
size_t SDLCALL vectorRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t SDLCALL vectorWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
  const auto* bytes = static_cast<const uint8_t*>(data);
  // The caller is SDL's C code, which an exception must not cross; a count of 0 tells it that the
  // write failed.
  try {
    out->insert(out->end(), bytes, bytes + size * count);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return count;
}
int SDLCALL vectorClose(SDL_RWops* rw) {
  // Frees the stream alone; the vector belongs to the caller.
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

SDL_RWops* openVectorStream(std::vector<uint8_t>& out) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = vectorSize;
  stream->seek = vectorSeek;
  stream->read = vectorRead;
  stream->write = vectorWrite;
  stream->close = vectorClose;
  stream->hidden.unknown.data1 = &out;
  out.clear();
  return stream;
}

}  // namespace quelm::platform
