/*
 * Keys a transmitter through hamlib: a rig handle is made, configured and connected, then switched
 * between sending and receiving until the object goes. An object is handed out only once its
 * connection is open, so keying and closing need no check of the handle.
 */
#include "platform/hamlib_rig.h"

#include "platform/hamlib_library.h"

namespace quelm::platform {

namespace {

RIG* asRig(void* rig) { return static_cast<RIG*>(rig); }

std::string describe(int model, const std::string& device) {
  return "the rig (hamlib model " + std::to_string(model) + ") at \"" + device + "\"";
}

}  // namespace

std::unique_ptr<HamlibRig> HamlibRig::open(int model, const std::string& device, int speed, std::string& error) {
  const HamlibLibrary* hamlib = hamlibLibrary(error);
  if (!hamlib) return nullptr;
  // The library's own chatter on standard error would bury the station's messages.
  hamlib->setDebug(RIG_DEBUG_NONE);
  RIG* rig = hamlib->init(static_cast<rig_model_t>(model));
  if (!rig) {
    error = "hamlib knows no rig model " + std::to_string(model);
    return nullptr;
  }
  // These settings must precede the connection below; an empty device or a speed of 0 or less
  // leaves hamlib's default.
  if (!device.empty()) hamlib->setConf(rig, hamlib->tokenLookup(rig, "rig_pathname"), device.c_str());
  if (speed > 0) hamlib->setConf(rig, hamlib->tokenLookup(rig, "serial_speed"), std::to_string(speed).c_str());
  if (const int status = hamlib->open(rig); status != RIG_OK) {
    error = "cannot reach " + describe(model, device) + ": " + hamlib->error(status);
    // A handle that never opened is freed without being closed.
    hamlib->cleanup(rig);
    return nullptr;
  }
  std::unique_ptr<HamlibRig> opened(new HamlibRig());
  opened->hamlib_ = hamlib;
  opened->rig_ = rig;
  opened->device_ = describe(model, device);
  return opened;
}

HamlibRig::~HamlibRig() {
  // The cleanup frees the handle, so the close has to come first.
  hamlib_->close(asRig(rig_));
  hamlib_->cleanup(asRig(rig_));
}

bool HamlibRig::setPtt(bool on, std::string& error) {
  const int status = hamlib_->setPtt(asRig(rig_), RIG_VFO_CURR, on ? RIG_PTT_ON : RIG_PTT_OFF);
  if (status == RIG_OK) return true;
  // Reads, for example: cannot key the rig (hamlib model 1) at "/dev/ttyUSB0": and hamlib's
  // reason.
  error = "cannot " + std::string(on ? "key " : "unkey ") + device_ + ": " + hamlib_->error(status);
  return false;
}

}  // namespace quelm::platform
