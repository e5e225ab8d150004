#include "platform/png_file.h"

#include <SDL_image.h>

#include <cstring>

#include "platform/dos_file.h"
#include "platform/memory_stream.h"

namespace quelm::platform {

namespace {

bool encodePng(SDL_Surface* picture, std::vector<uint8_t>& bytes, std::string& error) {
  SDL_RWops* stream = openVectorStream(bytes);
  if (!stream || IMG_SavePNG_RW(picture, stream, 1) != 0 || bytes.empty()) {
    error = std::string("the picture could not be encoded: ") + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace

bool writePngFile(SDL_Surface* picture, const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!encodePng(picture, bytes, error)) return false;
  ReplacingFileWriter file(path);
  if (file.write(bytes.data(), bytes.size()) && file.commit()) return true;
  error = "the file could not be written (is the disk full or the folder read-only?)";
  return false;
}

std::string writeNewPngFile(SDL_Surface* picture, const NameSeries& name, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!encodePng(picture, bytes, error)) return {};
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
