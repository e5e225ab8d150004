/*
 * Tells signal time from the system's clocks until useScriptedClock is called, and from then on
 * from a count of microseconds that advanceScriptedClock moves.
 */
#include "platform/signal_clock.h"

#include <chrono>

namespace quelm::platform {

namespace {

bool scripted = false;
long long scriptedMicros = 0;
std::time_t scriptStart = 0;  // the wall clock when the scripted clock took over

}  // namespace

long long signalMicros() {
  if (scripted) return scriptedMicros;
  // The steady clock does not jump when the wall clock is set.
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void useScriptedClock() {
  scripted = true;
  scriptStart = std::time(nullptr);
}

std::time_t signalTimeNow() { return scripted ? scriptStart + scriptedMicros / 1000000 : std::time(nullptr); }

void advanceScriptedClock(double seconds) { scriptedMicros += static_cast<long long>(seconds * 1e6); }

}  // namespace quelm::platform
