// A real serial device standing for the radio interface's serial port: its DTR and RTS lines
// follow what the station writes to the port's modem-control register (bit 0 DTR, bit 1 RTS),
// so that RTS keys a real transmitter.
#pragma once

#include <cstdint>
#include <string>

namespace quelm::platform {

struct SerialDevice {
  std::string path;  // empty: no device
  int fd = -1;
  std::string error;  // what went wrong since the last takeSerialDeviceError
};

SerialDevice& serialDevice();

// Opens `path` (an open device of the same name is kept; an empty path closes it) and sets its
// lines at once from `modemControl`, since opening raises them. False, with the reason in
// `error`, when the device cannot be opened or its lines cannot be set.
bool openSerialDevice(const std::string& path, uint8_t modemControl, std::string& error);
// Sets DTR and RTS of the open device; nothing without one. A failure closes the device and is
// kept for takeSerialDeviceError.
void setSerialModemLines(uint8_t modemControl);
// The failure kept since the last call, then clears it.
std::string takeSerialDeviceError();
void closeSerialDevice();

// Test hook: replaces the ioctl calls that set DTR and RTS of an open device (a
// pseudo-terminal, which has no modem lines, can then stand in for one); null restores them.
using ModemLineSetter = bool (*)(int fd, uint8_t modemControl);
void setModemLineSetter(ModemLineSetter setter);

}  // namespace quelm::platform
