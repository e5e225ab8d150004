// rigctld with its dummy rig (model 1, PTT through the rig), listening on the loopback address
// only, on a free port; stopped when the test ends, however it ends.
#pragma once

#include <memory>
#include <string>

#include "child_process.h"
#include "temp_dir.h"

namespace quelm::testing {

class RigDaemon {
 public:
  RigDaemon();  // listening, or the test fails
  // host:port for QUELM.INI's hamlib_device with hamlib_model = 2.
  std::string address() const;
  // The rig's PTT as rigctld reports it: 1 keyed, 0 not, -1 no answer.
  int ptt() const;

 private:
  TempDir dir_;
  int port_ = 0;
  std::unique_ptr<ChildProcess> daemon_;
};

}  // namespace quelm::testing
