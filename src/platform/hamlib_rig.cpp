#include "platform/hamlib_rig.h"

#include <hamlib/rig.h>

namespace quelm::platform {

namespace {

RIG* asRig(void* rig) { return static_cast<RIG*>(rig); }

std::string describe(int model, const std::string& device) {
  return "the rig (hamlib model " + std::to_string(model) + ") at \"" + device + "\"";
}

}  // namespace

std::unique_ptr<HamlibRig> HamlibRig::open(int model, const std::string& device, int speed, std::string& error) {
  // The library's own chatter on standard error would bury the station's messages.
  rig_set_debug(RIG_DEBUG_NONE);
  RIG* rig = rig_init(static_cast<rig_model_t>(model));
  if (!rig) {
    error = "hamlib knows no rig model " + std::to_string(model);
    return nullptr;
  }
  if (!device.empty()) rig_set_conf(rig, rig_token_lookup(rig, "rig_pathname"), device.c_str());
  if (speed > 0) rig_set_conf(rig, rig_token_lookup(rig, "serial_speed"), std::to_string(speed).c_str());
  if (const int status = rig_open(rig); status != RIG_OK) {
    error = "cannot reach " + describe(model, device) + ": " + rigerror2(status);
    rig_cleanup(rig);
    return nullptr;
  }
  std::unique_ptr<HamlibRig> opened(new HamlibRig());
  opened->rig_ = rig;
  opened->device_ = describe(model, device);
  return opened;
}

HamlibRig::~HamlibRig() {
  rig_close(asRig(rig_));
  rig_cleanup(asRig(rig_));
}

bool HamlibRig::setPtt(bool on, std::string& error) {
  const int status = rig_set_ptt(asRig(rig_), RIG_VFO_CURR, on ? RIG_PTT_ON : RIG_PTT_OFF);
  if (status == RIG_OK) return true;
  error = "cannot " + std::string(on ? "key " : "unkey ") + device_ + ": " + rigerror2(status);
  return false;
}

}  // namespace quelm::platform
