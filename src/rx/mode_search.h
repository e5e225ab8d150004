// The mode search: measures the distance between sync pulses (sampling at mode 0's pixel time)
// and picks the mode by vote, three matching measurements out of the last twenty.
#pragma once

#include <cstdint>

namespace quelm {

// The decoder step of decoder type 2.
void modeSearchStep();
// The station's mode whose line lasts n samples at mode 0's pixel time, or 255.
uint8_t classifyLinePeriod(uint16_t n);
void startModeSearch();
// Back to the decoder of the current mode.
void resumeSelectedMode();

}  // namespace quelm
