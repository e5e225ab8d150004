// A program the test starts in the background and always stops: killed when the test ends,
// however it ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace quelm::testing {

class ChildProcess {
 public:
  // Starts `argv` in `folder` with the environment given as "NAME=value" added to the test's
  // own; its standard output and error go to `log`.
  ChildProcess(const std::vector<std::string>& argv, const std::string& folder, const std::vector<std::string>& environment,
               const std::string& log);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  void signal(int sig) const;
  // Waits up to `seconds` for the end; the exit code, 128 + the signal that ended it, or -1 when
  // it still runs.
  int waitForExit(double seconds);

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

// Runs a shell command line and gives its standard output; `code` takes its exit code.
std::string commandOutput(const std::string& command, int* code = nullptr);

// Polls `condition` every tenth of a second for up to `seconds`; whether it came true.
template <typename Condition>
bool eventually(double seconds, Condition condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace quelm::testing
