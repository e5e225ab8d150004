#include "platform/idle.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/display_window.h"
#include "platform/keyboard.h"
#include "platform/receive_poll.h"
#include "platform/termination.h"

namespace quelm::platform {

namespace {

std::function<void()> idleDriver;

// How long one idle wait sleeps at most: while a receive input runs, a few milliseconds of its
// signal; otherwise only a termination request can come without an event, and a tenth of a
// second is soon enough for it.
constexpr int kReceivingWaitMs = 5;
constexpr int kIdleWaitMs = 100;

bool eventsRunning() { return SDL_WasInit(SDL_INIT_EVENTS) != 0; }

// Only a desktop's video driver lets SDL sleep until an event comes; without one (no display,
// or SDL's offscreen and dummy drivers) SDL would poll every millisecond, and no key event can
// come anyway.
bool eventsWake() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

void pumpEvents() {
  if (eventsRunning()) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleKeyboardEvent(event);
  }
  presentDisplay();
  checkTermination();
}

void idleWait() {
  if (idleDriver) {
    idleDriver();
    return;
  }
  int waitMs = receiveInput().source ? kReceivingWaitMs : kIdleWaitMs;
  if (const int present = msUntilPresent(); present >= 0 && present < waitMs) waitMs = present > 0 ? present : 1;
  if (eventsRunning() && eventsWake()) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, waitMs)) handleKeyboardEvent(event);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
  }
  pumpEvents();
}

void setIdleDriver(std::function<void()> driver) { idleDriver = std::move(driver); }

}  // namespace quelm::platform
