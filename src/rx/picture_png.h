// Writing a received picture (rows of 1280 bytes in the screen format) as a PNG file.
#pragma once

#include <string>

#include "rx/picture_collector.h"

namespace quelm {

// True when written; otherwise `error` says why.
bool writePicturePng(const ReceivedPicture& picture, const std::string& path, std::string& error);

}  // namespace quelm
