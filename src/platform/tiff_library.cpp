// libtiff, loaded when a TIFF picture is first read rather than at every start of the programs:
// with the codecs behind it (zstd, LZMA, LERC, JBIG, deflate) it cost a sixth of an empty run.
// Each function the station calls is defined here with the header's own signature and forwards
// to the library's, looked up once. Without the library no TIFF picture opens (the reason is
// told on standard error) and the station goes on.
#include <tiffio.h>

#include <cstdarg>

#include "platform/late_library.h"

namespace {

using quelm::platform::LateLibrary;

LateLibrary& library() {
  static LateLibrary& library = *new LateLibrary(QUELM_TIFF_SONAME);
  return library;
}

// The functions only open options or an open picture reach: the library is there.
template <typename F>
F pictureFunction(const char* name) {
  return library().requiredFunction<F>(name);
}

}  // namespace

extern "C" {

TIFFOpenOptions* TIFFOpenOptionsAlloc(void) {
  static const auto real = library().function<decltype(&TIFFOpenOptionsAlloc)>("TIFFOpenOptionsAlloc");
  return real ? real() : nullptr;
}

void TIFFOpenOptionsFree(TIFFOpenOptions* options) {
  static const auto real = pictureFunction<decltype(&TIFFOpenOptionsFree)>("TIFFOpenOptionsFree");
  real(options);
}

void TIFFOpenOptionsSetErrorHandlerExtR(TIFFOpenOptions* opts, TIFFErrorHandlerExtR handler,
                                        void* errorhandler_user_data) {
  static const auto real =
      pictureFunction<decltype(&TIFFOpenOptionsSetErrorHandlerExtR)>("TIFFOpenOptionsSetErrorHandlerExtR");
  real(opts, handler, errorhandler_user_data);
}

void TIFFOpenOptionsSetWarningHandlerExtR(TIFFOpenOptions* opts, TIFFErrorHandlerExtR handler,
                                          void* warnhandler_user_data) {
  static const auto real =
      pictureFunction<decltype(&TIFFOpenOptionsSetWarningHandlerExtR)>("TIFFOpenOptionsSetWarningHandlerExtR");
  real(opts, handler, warnhandler_user_data);
}

TIFF* TIFFClientOpenExt(const char* name, const char* mode, thandle_t handle, TIFFReadWriteProc read,
                        TIFFReadWriteProc write, TIFFSeekProc seek, TIFFCloseProc close, TIFFSizeProc size,
                        TIFFMapFileProc map, TIFFUnmapFileProc unmap, TIFFOpenOptions* opts) {
  static const auto real = pictureFunction<decltype(&TIFFClientOpenExt)>("TIFFClientOpenExt");
  return real(name, mode, handle, read, write, seek, close, size, map, unmap, opts);
}

// The tag's values are handed on as the argument list the library's own list form takes.
int TIFFGetField(TIFF* tif, uint32_t tag, ...) {
  static const auto real = pictureFunction<decltype(&TIFFVGetField)>("TIFFVGetField");
  va_list values;
  va_start(values, tag);
  const int got = real(tif, tag, values);
  va_end(values);
  return got;
}

int TIFFRGBAImageOK(TIFF* tif, char why[1024]) {
  static const auto real = pictureFunction<decltype(&TIFFRGBAImageOK)>("TIFFRGBAImageOK");
  return real(tif, why);
}

int TIFFReadRGBAImageOriented(TIFF* tif, uint32_t width, uint32_t height, uint32_t* raster, int orientation,
                              int stop) {
  static const auto real = pictureFunction<decltype(&TIFFReadRGBAImageOriented)>("TIFFReadRGBAImageOriented");
  return real(tif, width, height, raster, orientation, stop);
}

void TIFFClose(TIFF* tif) {
  static const auto real = pictureFunction<decltype(&TIFFClose)>("TIFFClose");
  real(tif);
}

}  // extern "C"
