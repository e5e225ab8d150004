/*
 * Decodes a TIFF from an SDL stream into a 32-bit surface, with libtiff doing its input through
 * the small callbacks here. An error handler counts into a local of decodeTiff, and that count is
 * consulted both before the surface is created and after the pixels are read.
 */
#include "files/tiff_decode.h"

#include <SDL2/SDL.h>
#include <tiffio.h>

namespace quelm {

namespace {

SDL_RWops* stream(thandle_t handle) { return static_cast<SDL_RWops*>(handle); }

// With an element size of 1, SDL_RWread returns a byte count, which is what libtiff expects.
tmsize_t readBytes(thandle_t handle, void* data, tmsize_t size) {
  return static_cast<tmsize_t>(SDL_RWread(stream(handle), data, 1, static_cast<std::size_t>(size)));
}
tmsize_t writeNothing(thandle_t, void*, tmsize_t) { return 0; }
// SDL numbers its seek origins like the C library, so whence passes through unchanged.
toff_t seekTo(thandle_t handle, toff_t offset, int whence) {
  const Sint64 at = SDL_RWseek(stream(handle), static_cast<Sint64>(offset), whence);
  return at < 0 ? static_cast<toff_t>(-1) : static_cast<toff_t>(at);
}
// The stream stays open after TIFFClose; it still belongs to the caller.
int closeNothing(thandle_t) { return 0; }
toff_t sizeOf(thandle_t handle) {
  const Sint64 size = SDL_RWsize(stream(handle));
  return size < 0 ? 0 : static_cast<toff_t>(size);
}
// Returning 0 refuses memory mapping, so libtiff reads through readBytes; the "m" in the open mode
// asks for the same.
int mapNothing(thandle_t, void**, toff_t*) { return 0; }
void unmapNothing(thandle_t, void*, toff_t) {}

// Counts the errors of one file instead of printing them; warnings are dropped.
int countError(TIFF*, void* errors, const char*, const char*, va_list) {
  // The nonzero return tells libtiff that the message has been dealt with.
  ++*static_cast<int*>(errors);
  return 1;
}
int dropWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

}  // namespace

SDL_Surface* decodeTiff(SDL_RWops* in) {
  int errors = 0;
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return nullptr;
  TIFFOpenOptionsSetErrorHandlerExtR(options, countError, &errors);
  TIFFOpenOptionsSetWarningHandlerExtR(options, dropWarning, nullptr);
  TIFF* tiff = TIFFClientOpenExt("picture", "rm", in, readBytes, writeNothing, seekTo, closeNothing, sizeOf, mapNothing,
                                 unmapNothing, options);
  // The open call has copied the handlers, so the options can go even when opening failed.
  TIFFOpenOptionsFree(options);
  if (!tiff) return nullptr;
  uint32_t width = 0, height = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
  char why[1024];
  SDL_Surface* picture = nullptr;
  // Errors met while reading the directory already rule the picture out. A 32-bit surface has rows
  // of width * 4 bytes without padding, matching the contiguous raster libtiff fills.
  if (errors == 0 && width > 0 && height > 0 && TIFFRGBAImageOK(tiff, why))
    picture = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                             SDL_PIXELFORMAT_RGBA32);
  // Stop at the first error: a strip that does not decode is damage, not a band to fill.
  if (picture && (!TIFFReadRGBAImageOriented(tiff, width, height, static_cast<uint32_t*>(picture->pixels),
                                              ORIENTATION_TOPLEFT, 1) ||
                  errors > 0)) {
    SDL_FreeSurface(picture);
    picture = nullptr;
  }
  TIFFClose(tiff);
  return picture;
}

}  // namespace quelm
