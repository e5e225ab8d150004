// The picture a mode of its own size sends: the TX window scaled to the mode's size by area
// averaging (what the operator sees is sent), or a picture handed over at that size.
#pragma once

#include <cstdint>
#include <vector>

namespace quelm {

// The next transmission in mode m sends `rgb` (width x height 8-bit RGB triples, the mode's
// size) instead of the TX window; used once.
void setFullTransmitPicture(std::vector<uint8_t> rgb, int width, int height);

// The picture to send in mode m, width x height of the mode: the one handed over, or the TX
// window scaled; empty when neither can be had.
std::vector<uint8_t> takeFullTransmitPicture(int mode);

}  // namespace quelm
