// A PulseAudio server of the test's own: its runtime folder and socket in a temporary folder,
// no system or user session touched, one null sink ("Air") whose monitor is offered as a
// capture device ("Air-monitor"). Stopped when the test ends, however it ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_dir.h"

namespace quelm::testing {

inline constexpr const char* kAirPlayback = "Air";
inline constexpr const char* kAirCapture = "Air-monitor";

class PrivateSoundServer {
 public:
  PrivateSoundServer();  // started and answering, or the test fails
  ~PrivateSoundServer();

  // What a program under test needs to reach this server and only this one.
  std::vector<std::string> environment() const;
  // The same as a shell prefix.
  std::string shellPrefix() const;
  void stop();
  bool answering() const;

 private:
  TempDir dir_;
  std::unique_ptr<ChildProcess> server_;
};

}  // namespace quelm::testing
