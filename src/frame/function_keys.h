// The function-key commands shared by every screen of the station.
#pragma once

#include <cstdint>

namespace quelm {

// Carries out the command of one extended key (0x7F: the main help window).
void functionKeyCommand(uint8_t scanCode);

}  // namespace quelm
