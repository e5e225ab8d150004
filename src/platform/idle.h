// What the station does while it waits with nothing to do: on the desktop, sleep on the event
// queue for a moment and take in keyboard and window events; in a scripted run, let the script
// take its next step.
#pragma once

#include <functional>

namespace quelm::platform {

// One idle wait, until an event comes or something is due (the next picture of the window, the
// next piece of a receive input's signal; a tenth of a second at most); called by every key wait.
void idleWait();

// Takes in pending desktop events without waiting and shows the screen's changes.
void pumpEvents();

// Replaces the desktop idle wait (scripted runs); an empty function restores it.
void setIdleDriver(std::function<void()> driver);

}  // namespace quelm::platform
