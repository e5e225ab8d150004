// PNG files written whole or not at all: the picture is encoded in memory, then written under a
// temporary name that replaces the file only when every byte reached the disk.
#pragma once

#include <SDL.h>

#include <string>

namespace quelm::platform {

// True when the file is complete; otherwise nothing of it is left and `error` says why.
bool writePngFile(SDL_Surface* picture, const std::string& path, std::string& error);

}  // namespace quelm::platform
