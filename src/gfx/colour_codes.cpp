/*
 * Turns a colour character into a level: "7" is 55, and (55 + 5) % 16 = 12 picks 199.
 */
#include "gfx/big_text.h"

namespace quelm {

const std::array<uint8_t, 16> ColourCodes = {1, 0, 255, 0, 0, 2, 28, 57, 85, 114, 142, 170, 199, 227, 254, 254};

uint8_t colourLevel(char code) { return ColourCodes[(static_cast<uint8_t>(code) + 5) % 16]; }

}  // namespace quelm
