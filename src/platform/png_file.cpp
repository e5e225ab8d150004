#include "platform/png_file.h"

#include <SDL_image.h>
#include <png.h>
#include <zlib.h>

#include <cstring>

#include "platform/dos_file.h"

namespace quelm::platform {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

void noFlush(png_structp) {}

// The picture as an 8-bit RGB PNG in memory, compressed for speed: each byte less the one above
// it, then only runs of the same byte looked for (photos repeat no longer strings, and a flat
// area's differences are such runs). A received PD 120 photo comes out a few percent smaller than
// with zlib's fastest level in two thirds of its time; a drawn screen twice as large, a few
// dozen kilobytes.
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
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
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

std::string writeNewPngFile(SDL_Surface* picture, const NameSeries& name, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!encodePng(picture, bytes, error) || bytes.empty()) {
    error = "the picture could not be encoded: " + error;
    return {};
  }
  return writeNewFile(name, bytes, error);
}

bool readPngFile(const std::string& path, std::size_t maxBytes, int& width, int& height, std::vector<uint8_t>& rgb,
                 std::string& error) {
  auto bytes = readFileStart(path, maxBytes + 1);
  if (!bytes || bytes->empty()) {
    error = "missing or unreadable";
    return false;
  }
  if (bytes->size() > maxBytes) {
    error = "too large";
    return false;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  SDL_Surface* loaded = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
  SDL_Surface* rows = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!rows) {
    error = std::string("damaged: ") + IMG_GetError();
    return false;
  }
  width = rows->w;
  height = rows->h;
  rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    std::memcpy(rgb.data() + static_cast<std::size_t>(y) * width * 3, static_cast<const uint8_t*>(rows->pixels) + y * rows->pitch,
                static_cast<std::size_t>(width) * 3);
  SDL_FreeSurface(rows);
  return true;
}

}  // namespace quelm::platform
