// What keys the radio: the RTS bit of the station's writes to the radio port's modem-control
// register, carried to the RTS line of the serial device mapped to the port (ptt = serial) or to
// the rig's CAT control (ptt = hamlib). Whatever keys the radio is released on every way a
// transmission ends, the program's exit included.
#pragma once

#include <cstdint>
#include <string>

#include "platform/settings.h"

namespace quelm::platform {

// Connects what `settings` choose, for a radio port whose serial device is `serialPath`, and
// sets its lines at once from `modemControl`. An open device or rig of the same settings is
// kept. False, with the reason in `error`, when it cannot be had (nothing is keyed then).
bool connectPtt(const PlatformSettings& settings, const std::string& serialPath, uint8_t modemControl,
                std::string& error);
// The modem-control register was written: the serial device's DTR and RTS follow it, and its
// RTS bit keys or unkeys the rig. A failure is kept for takePttError.
void followModemControl(uint8_t modemControl);
// Unkeys the radio, whatever keys it (also run at the program's exit).
void releasePtt();
// The failure kept since the last call, then clears it.
std::string takePttError();

}  // namespace quelm::platform
