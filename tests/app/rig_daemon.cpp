/*
 * Starts rigctld on a loopback port and polls it with rigctl until it answers, so that a
 * constructor returning without a test failure leaves it listening.
 */
#include "rig_daemon.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace quelm::testing {

RigDaemon::RigDaemon() {
  // A port taken by another program makes rigctld end at once: the next one is tried.
  for (int attempt = 0; attempt < 20; ++attempt) {
    // Ports stay within 20000 to 49999: process id 5000 tries 25000, then 25911.
    port_ = 20000 + static_cast<int>((getpid() * 7 + attempt * 911) % 30000);
    daemon_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"rigctld", "-m", "1", "-P", "RIG", "-T", "127.0.0.1", "-t", std::to_string(port_)},
        dir_.path().string(), std::vector<std::string>{"HOME=" + dir_.path().string()}, dir_.path().string() + "/rigctld.log");
    // An answer could come from another rigctld on this port, so our own child must still be
    // running too.
    if (eventually(5, [&] { return ptt() >= 0 || !daemon_->running(); }) && daemon_->running()) return;
  }
  ADD_FAILURE() << "rigctld did not start";
}

std::string RigDaemon::address() const { return "127.0.0.1:" + std::to_string(port_); }

int RigDaemon::ptt() const {
  int code = -1;
  const std::string answer = commandOutput("rigctl -m 2 -r " + address() + " t 2>/dev/null", &code);
  if (code != 0 || answer.empty()) return -1;
  // Any other first character counts as no answer.
  return answer[0] == '1' ? 1 : answer[0] == '0' ? 0 : -1;
}

}  // namespace quelm::testing
