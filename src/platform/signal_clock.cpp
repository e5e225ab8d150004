#include "platform/signal_clock.h"

#include <chrono>

namespace quelm::platform {

namespace {

bool scripted = false;
long long scriptedMicros = 0;

}  // namespace

long long signalMicros() {
  if (scripted) return scriptedMicros;
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void useScriptedClock() { scripted = true; }

void advanceScriptedClock(double seconds) { scriptedMicros += static_cast<long long>(seconds * 1e6); }

}  // namespace quelm::platform
