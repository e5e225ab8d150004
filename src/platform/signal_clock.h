// How much signal time has passed for the inputs that arrive "at real time" (the silence of
// no input, a recording played in as if from the radio): the wall clock at the desktop, or a
// clock that a scripted run moves on by its waits.
#pragma once

#include <ctime>

namespace quelm::platform {

// Microseconds of signal time since some fixed start.
long long signalMicros();

// The time of day of the signal: the wall clock, or in a scripted run the wall clock at its
// start moved on by the scripted clock.
std::time_t signalTimeNow();

// From now on signal time passes only through advanceScriptedClock (scripted runs).
void useScriptedClock();
void advanceScriptedClock(double seconds);

}  // namespace quelm::platform
