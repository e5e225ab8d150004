/*
 * Keeps one keying state for the program and routes it to a serial device or a rig. connectPtt
 * chooses the route and closes the other; later register writes are offered to both, and keyRig
 * ignores them while no rig is open. Keying failures wait in the state until takePttError.
 */
#include "platform/ptt.h"

#include <cstdlib>
#include <memory>

#include "platform/hamlib_rig.h"
#include "platform/serial_device.h"

namespace quelm::platform {

namespace {

constexpr uint8_t kModemDtr = 0x01;
constexpr uint8_t kModemRts = 0x02;

struct Ptt {
  std::unique_ptr<HamlibRig> rig;
  int model = 0;
  std::string device;
  int speed = 0;
  bool keyed = false;
  std::string error;
  bool releaseAtExit = false;
};

Ptt ptt;

// A refused keying leaves keyed unchanged, so the next call tries again.
void keyRig(bool on) {
  if (!ptt.rig || on == ptt.keyed) return;
  std::string error;
  if (ptt.rig->setPtt(on, error)) {
    ptt.keyed = on;
    return;
  }
  ptt.error = error;
  // A rig that cannot be unkeyed is closed: the next transmission opens it anew.
  if (!on) ptt.rig.reset();
}

bool connectRig(const PlatformSettings& s, std::string& error) {
  if (ptt.rig && ptt.model == s.hamlibModel && ptt.device == s.hamlibDevice && ptt.speed == s.hamlibSpeed) return true;
  releasePtt();
  ptt.rig = HamlibRig::open(s.hamlibModel, s.hamlibDevice, s.hamlibSpeed, error);
  ptt.model = s.hamlibModel;
  ptt.device = s.hamlibDevice;
  ptt.speed = s.hamlibSpeed;
  // A failed unkeying leaves this true, and keyRig would then skip keying the new rig.
  ptt.keyed = false;
  return ptt.rig != nullptr;
}

}  // namespace

bool connectPtt(const PlatformSettings& settings, const std::string& serialPath, uint8_t modemControl,
                std::string& error) {
  if (!ptt.releaseAtExit) {
    ptt.releaseAtExit = true;
    // ptt already exists here, so at exit this runs before it is destroyed.
    std::atexit(releasePtt);
  }
  if (settings.ptt == "hamlib") {
    closeSerialDevice();
    if (!connectRig(settings, error)) return false;
    keyRig(modemControl & kModemRts);
    return true;
  }
  keyRig(false);
  ptt.rig.reset();
  return openSerialDevice(serialPath, modemControl, error);
}

void followModemControl(uint8_t modemControl) {
  setSerialModemLines(modemControl);
  keyRig(modemControl & kModemRts);
}

void releasePtt() {
  keyRig(false);
  // DTR stays on while RTS drops.
  setSerialModemLines(kModemDtr);
}

std::string takePttError() {
  std::string e = takeSerialDeviceError();
  // A serial failure wins; a rig failure kept beside it is dropped.
  if (e.empty()) e.swap(ptt.error);
  else ptt.error.clear();
  return e;
}

}  // namespace quelm::platform
