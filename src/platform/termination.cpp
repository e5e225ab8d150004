/*
 * Turns a signal into a flag that checkTermination later acts on, outside the handler.
 */
#include "platform/termination.h"

#include <csignal>
#include <initializer_list>

namespace quelm::platform {

namespace {

volatile std::sig_atomic_t requested = 0;
void (*leaveHandler)() = nullptr;

void noteSignal(int) { requested = 1; }

}  // namespace

void onTerminationSignal(void (*leave)()) {
  leaveHandler = leave;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, noteSignal);
}

void checkTermination() {
  if (requested && leaveHandler) {
    // Cleared before the call, so a signal that arrives during it is kept for the next poll.
    requested = 0;
    leaveHandler();
  }
}

}  // namespace quelm::platform
