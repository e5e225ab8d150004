#include "platform/png_file.h"

#include <SDL_image.h>

#include <cstdint>
#include <vector>

#include "platform/dos_file.h"
#include "platform/memory_stream.h"

namespace quelm::platform {

bool writePngFile(SDL_Surface* picture, const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  SDL_RWops* stream = openVectorStream(bytes);
  if (!stream || IMG_SavePNG_RW(picture, stream, 1) != 0 || bytes.empty()) {
    error = std::string("the picture could not be encoded: ") + IMG_GetError();
    return false;
  }
  ReplacingFileWriter file(path);
  if (file.write(bytes.data(), bytes.size()) && file.commit()) return true;
  error = "the file could not be written (is the disk full or the folder read-only?)";
  return false;
}

}  // namespace quelm::platform
