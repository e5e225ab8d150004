/*
 * Keeps at most one serial device open and drives its DTR and RTS lines through a replaceable
 * setter. Opening stores the path and descriptor only after the lines have been set, so a failed
 * open leaves no device behind. Later line changes use that descriptor; a failure there closes it,
 * and its message waits in the shared object until it is taken.
 */
#include "platform/serial_device.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quelm::platform {

namespace {

SerialDevice device;

bool setLine(int fd, int line, bool on) {
  return ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0;
}

bool setLinesByIoctl(int fd, uint8_t modemControl) {
  return setLine(fd, TIOCM_DTR, modemControl & 0x01) && setLine(fd, TIOCM_RTS, modemControl & 0x02);
}

ModemLineSetter setLines = setLinesByIoctl;

}  // namespace

SerialDevice& serialDevice() { return device; }

bool openSerialDevice(const std::string& path, uint8_t modemControl, std::string& error) {
  if (device.fd >= 0 && device.path == path) return true;
  closeSerialDevice();
  if (path.empty()) return true;
  // O_NONBLOCK keeps open() from waiting for a carrier signal; O_NOCTTY keeps the port from
  // becoming the process's controlling terminal.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open the serial device \"" + path + "\": " + std::strerror(errno);
    return false;
  }
  if (!setLines(fd, modemControl)) {
    error = "cannot set RTS and DTR of \"" + path + "\": " + std::strerror(errno);
    close(fd);
    return false;
  }
  device.path = path;
  device.fd = fd;
  return true;
}

void setSerialModemLines(uint8_t modemControl) {
  if (device.fd < 0) return;
  if (setLines(device.fd, modemControl)) return;
  // Built before the close, which clears the path and may change errno.
  device.error = "cannot set RTS and DTR of \"" + device.path + "\": " + std::strerror(errno);
  closeSerialDevice();
}

std::string takeSerialDeviceError() {
  std::string e;
  e.swap(device.error);
  return e;
}

void setModemLineSetter(ModemLineSetter setter) { setLines = setter ? setter : setLinesByIoctl; }

void closeSerialDevice() {
  if (device.fd >= 0) close(device.fd);
  device.fd = -1;
  device.path.clear();
}

}  // namespace quelm::platform
