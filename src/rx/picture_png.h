// Writing a received picture (rows of 1280 bytes in the screen format, or the whole picture of a
// mode with a size of its own) as a PNG file.
#pragma once

#include <string>

#include "platform/new_file.h"
#include "rx/picture_collector.h"

namespace quelm {

// True when written; otherwise `error` says why.
bool writePicturePng(const ReceivedPicture& picture, const std::string& path, std::string& error);

// Written under the first free name of the series, never replacing a file: the path written, or
// empty with `error`.
std::string writeNewPicturePng(const ReceivedPicture& picture, const platform::NameSeries& name, std::string& error);

}  // namespace quelm
