// A radio keyed through its CAT control with libhamlib: a rig model on a serial device, or
// model 2 (the network rig), a rigctld at host:port.
#pragma once

#include <memory>
#include <string>

namespace quelm::platform {

struct HamlibLibrary;

class HamlibRig {
 public:
  // Opens the rig (`speed` 0: the model's own serial speed), or returns null with the reason
  // in `error`.
  static std::unique_ptr<HamlibRig> open(int model, const std::string& device, int speed, std::string& error);
  ~HamlibRig();
  HamlibRig(const HamlibRig&) = delete;
  HamlibRig& operator=(const HamlibRig&) = delete;

  // Keys (true) or unkeys the transmitter; false with the reason in `error`.
  bool setPtt(bool on, std::string& error);
  const std::string& device() const { return device_; }

 private:
  HamlibRig() = default;
  const HamlibLibrary* hamlib_ = nullptr;
  void* rig_ = nullptr;  // the library's RIG, kept out of this header
  std::string device_;
};

}  // namespace quelm::platform
