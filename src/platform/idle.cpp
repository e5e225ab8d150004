#include "platform/idle.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/display_window.h"
#include "platform/keyboard.h"
#include "platform/termination.h"

namespace quelm::platform {

namespace {

std::function<void()> idleDriver;

bool eventsRunning() { return SDL_WasInit(SDL_INIT_EVENTS) != 0; }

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
  constexpr int kWaitMs = 5;
  if (eventsRunning()) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kWaitMs)) handleKeyboardEvent(event);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(kWaitMs));
  }
  pumpEvents();
}

void setIdleDriver(std::function<void()> driver) { idleDriver = std::move(driver); }

}  // namespace quelm::platform
