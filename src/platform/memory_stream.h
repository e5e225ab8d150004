// An SDL stream that appends everything written to a byte vector, so that an encoder's output
// can be checked and written to its file in one step.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace quelm::platform {

// A write-only stream into `out` (emptied first); the stream frees itself when closed. Null
// when SDL cannot allocate it.
SDL_RWops* openVectorStream(std::vector<uint8_t>& out);

}  // namespace quelm::platform
