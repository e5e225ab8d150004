// Where a sound file's header says its sound data ends. The library that reads recordings
// shortens the length to what the file holds, so a file cut short (a copy broken off) would
// read as a whole one; comparing this end with the file's size tells the two apart.
#pragma once

#include <cstdint>
#include <optional>

namespace quelm::platform {

// The byte offset just past the sound data that the header of the file open at `fd` declares:
// WAV (RIFF and RIFX), RF64, W64, AIFF (and AIFF-C) and AU. Nothing for other containers, or
// where the header leaves the length open (a stream written without knowing its end).
std::optional<uint64_t> declaredSoundEnd(int fd);

}  // namespace quelm::platform
