// The receive options the function keys switch and the main screen shows.
#pragma once

#include <cstdint>

namespace quelm {

// The VIS switch as F4 toggles it, mirrored in stationFlags. (F-Run is the stationFlags bit
// itself, which the receiver changes too; fast save is the configured save option.)
struct ReceiveOptions {
  uint8_t vis = 0;
};

ReceiveOptions& receiveOptions();
void resetReceiveOptions();

}  // namespace quelm
