#include "platform/png_file.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "platform/dos_file.h"

namespace quelm::platform {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

void noFlush(png_structp) {}

// The picture as an 8-bit RGB PNG in memory, compressed for speed (pictures of a few hundred
// pixels each way compress nearly as well as with the default level, in a fifth of the time).
bool encodePng(SDL_Surface* picture, std::vector<uint8_t>& bytes, std::string& error) {
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0);
  if (!rgb) {
    error = SDL_GetError();
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &bytes, appendBytes, noFlush);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb->w), static_cast<png_uint_32>(rgb->h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < rgb->h; ++y) png_write_row(png, static_cast<png_const_bytep>(rgb->pixels) + y * rgb->pitch);
    png_write_end(png, nullptr);
    ok = true;
  } else {
    error = "the PNG encoder failed";
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  SDL_FreeSurface(rgb);
  return ok;
}

}  // namespace

bool writePngFile(SDL_Surface* picture, const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!encodePng(picture, bytes, error) || bytes.empty()) {
    error = "the picture could not be encoded: " + error;
    return false;
  }
  ReplacingFileWriter file(path);
  if (file.write(bytes.data(), bytes.size()) && file.commit()) return true;
  error = "the file could not be written (is the disk full or the folder read-only?)";
  return false;
}

}  // namespace quelm::platform
