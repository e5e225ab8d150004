// The function-key commands shared by every screen of the station.
#pragma once

#include <cstdint>

namespace quelm {

inline constexpr uint8_t kMainHelpCode = 0x7F;

// The VIS switch as F4 toggles it, mirrored in stationFlags. (F-Run is the stationFlags bit
// itself, which the receiver changes too; fast save is the configured save option.)
struct ReceiveOptions {
  uint8_t vis = 0;
};

ReceiveOptions& receiveOptions();
void resetReceiveOptions();

// "This function is not allowed during receiving." at (65, 220), closed by any key.
void showRefusalWindow();

// Carries out the command of one extended key (0x7F: the main help window).
void functionKeyCommand(uint8_t scanCode);

}  // namespace quelm
