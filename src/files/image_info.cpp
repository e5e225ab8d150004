// ImageInfo: format and size from the file's header.
#include <vector>

#include "files/image_file.h"
#include "files/image_layout.h"
#include "files/imaging.h"

namespace quelm {

ImageFileInfo ImageInfo(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  const int read = readImageFile(fileName, bytes);
  if (read < 1) return {read, 0, 0, 0};
  return checkLayout(readImageLayout(bytes.data(), bytes.size()));
}

}  // namespace quelm
