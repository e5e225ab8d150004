// The function-key commands shared by every screen of the station.
#pragma once

#include <cstdint>

namespace quelm {

inline constexpr uint8_t kMainHelpCode = 0x7F;

// The receive options switched by F3 and F4 and the fast-save copy, mirrored in stationFlags.
struct ReceiveOptions {
  uint8_t freeRun = 0;
  uint8_t vis = 0;
  uint8_t fastSave = 0;
};

ReceiveOptions& receiveOptions();
void resetReceiveOptions();

// "This function is not allowed during receiving." at (65, 220), closed by any key.
void showRefusalWindow();

// Carries out the command of one extended key (0x7F: the main help window).
void functionKeyCommand(uint8_t scanCode);

}  // namespace quelm
