// PNG files written whole or not at all: the picture is encoded in memory, then written under a
// temporary name that takes the file's name only when every byte reached the disk.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/new_file.h"

namespace quelm::platform {

// True when the file is complete; otherwise nothing of it is left and `error` says why.
bool writePngFile(SDL_Surface* picture, const std::string& path, std::string& error);

// The same under the first free name of a series, replacing nothing: the path written, or empty
// with `error`.
std::string writeNewPngFile(SDL_Surface* picture, const NameSeries& name, std::string& error);

// A PNG file of at most `maxBytes` as rows of red, green, blue bytes. False, with `error`, when
// it cannot be read or is no PNG picture.
bool readPngFile(const std::string& path, std::size_t maxBytes, int& width, int& height, std::vector<uint8_t>& rgb,
                 std::string& error);

}  // namespace quelm::platform
