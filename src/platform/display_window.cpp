/*
 * Shows the display surface in an SDL window, enlarged by whole pixels, or does without when none
 * is wanted or none can be opened. Writers grow the surface's changed rectangle, and
 * presentDisplay() draws it no more often than the display refreshes. An event watch asks for the
 * whole picture when the desktop has lost it. The window's state is shared by all functions here,
 * and the changed rectangle is cleared only after a successful draw.
 */
#include "platform/display_window.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/display_surface.h"

namespace quelm::platform {

namespace {

constexpr int kFallbackRefreshHz = 60;

struct DisplayWindow {
  // Cleared when opening fails, so later mode switches do not try again and repeat the message.
  bool wanted = false;
  // Whether this window holds a start of SDL's video that destroyWindow() must give back.
  bool videoStarted = false;
  int scale = 2;
  SDL_Window* window = nullptr;
  Uint64 framePeriodMs = 1000 / kFallbackRefreshHz;  // the display's refresh period
  Uint64 lastPresent = 0;
  bool wholeWindow = true;  // the desktop lost the window's picture (exposed, resized)
  // Pictures shown since the window was opened; destroying it starts the count again.
  int frames = 0;
};

DisplayWindow state;

// Runs as the desktop's events arrive: a window the desktop uncovered needs its whole picture.
int watchWindowEvents(void*, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT && state.window && event->window.windowID == SDL_GetWindowID(state.window)) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SIZE_CHANGED: state.wholeWindow = true; break;
      default: break;
    }
  }
  // SDL ignores what an event watch returns, so the event is queued regardless.
  return 1;
}

void destroyWindow() {
  // The watch goes before the window it asks about, and the window before the video system. With
  // the fields reset, a second call does nothing.
  if (state.window) {
    SDL_DelEventWatch(watchWindowEvents, nullptr);
    SDL_DestroyWindow(state.window);
  }
  if (state.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  state.videoStarted = false;
  state.window = nullptr;
  state.frames = 0;
}

// The station handles SIGINT and SIGTERM itself (it saves its settings on the way out).
void leaveSignalsToTheStation() { SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }

bool createWindow() {
  leaveSignalsToTheStation();
  // The window's own memory, handed to the desktop a rectangle at a time: a texture renderer
  // would draw and present the whole window for every change.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "quelm: no display for the station window (%s); running without a window\n", SDL_GetError());
    return false;
  }
  state.videoStarted = true;
  // SDL may return null here, which a std::string cannot be built from.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy")
    std::fprintf(stderr, "quelm: no display found (video driver \"%s\"); the station window is not visible\n",
                 driver.c_str());
  const DisplaySurface& s = displaySurface();
  state.window = SDL_CreateWindow("QUELM", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width * state.scale,
                                  s.height * state.scale, SDL_WINDOW_SHOWN);
  if (!state.window || !SDL_GetWindowSurface(state.window)) {
    std::fprintf(stderr, "quelm: cannot open the station window (%s); running without a window\n", SDL_GetError());
    destroyWindow();
    return false;
  }
  SDL_DisplayMode mode{};
  // A rate of 0 means the display does not tell it. The period is in whole milliseconds: 60 Hz
  // gives 16.
  const int hz = SDL_GetWindowDisplayMode(state.window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate
                                                                                               : kFallbackRefreshHz;
  state.framePeriodMs = static_cast<Uint64>(1000 / hz);
  state.wholeWindow = true;
  SDL_AddEventWatch(watchWindowEvents, nullptr);
  return true;
}

// Copies what changed (or everything, when the desktop asks for it) into the window, scaled by
// whole pixels, and hands only that rectangle to the desktop.
void draw() {
  DisplaySurface& s = displaySurface();
  // Fetched for each draw, because a resize makes the earlier window surface invalid.
  SDL_Surface* target = SDL_GetWindowSurface(state.window);
  if (!target) return;
  const SurfaceChange& c = s.changed;
  SDL_Rect from{0, 0, s.width, s.height};
  // The corners are inclusive, hence the + 1. A change from (10, 20) to (19, 29) is 10 x 10
  // pixels, and at scale 2 it lands at (20, 40) as 20 x 20.
  if (!state.wholeWindow) from = {c.x0, c.y0, c.x1 - c.x0 + 1, c.y1 - c.y0 + 1};
  SDL_Rect to{from.x * state.scale, from.y * state.scale, from.w * state.scale, from.h * state.scale};
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(s.pixels.data(), s.width, s.height,
                                                         bytesPerPixelOf(s.layout) * 8, s.pitch,
                                                         sdlPixelFormatOf(s.layout));
  if (!view) return;
  const bool copied = SDL_BlitScaled(view, &from, target, &to) == 0;
  SDL_FreeSurface(view);
  // On failure the change and the time of the last picture stay as they were, so the next
  // presentDisplay() tries the same area again.
  if (!copied || SDL_UpdateWindowSurfaceRects(state.window, &to, 1) != 0) return;
  s.changed = SurfaceChange{};
  state.wholeWindow = false;
  state.lastPresent = SDL_GetTicks64();
  ++state.frames;
}

}  // namespace

bool displayAvailable(std::string& why) {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  // A driver chosen by the user is accepted without a trial, even one that shows nothing.
  if (chosen && *chosen) return true;
  leaveSignalsToTheStation();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return false;
  }
  // Without a desktop SDL falls back to drivers that show nothing.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // Gives back only the start made above, so a window already open keeps its video system. The
  // driver's name was copied before this.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (driver != "offscreen" && driver != "dummy") return true;
  why = "neither DISPLAY nor WAYLAND_DISPLAY names a desktop that answers";
  return false;
}

void useDisplayWindow(int scale) {
  state.wanted = true;
  state.scale = scale < 1 ? 1 : scale;
  // A graphics mode set before this call gets its window now; otherwise openDisplaySurface()
  // brings it up.
  if (!displaySurface().pixels.empty()) showDisplaySurface();
}

void useHeadlessDisplay() {
  // Cleared first so that later mode switches stay without a window; the surface itself keeps its
  // pixels.
  state.wanted = false;
  destroyWindow();
}

void showDisplaySurface() {
  if (!state.wanted) return;
  if (!state.window && !createWindow()) {
    state.wanted = false;
    return;
  }
  // A new mode is drawn whole and at once, without waiting for the refresh period.
  state.wholeWindow = true;
  draw();
}

void hideDisplaySurface() { destroyWindow(); }

void presentDisplay() {
  if (!state.window || displaySurface().pixels.empty()) return;
  if (displaySurface().changed.empty() && !state.wholeWindow) return;
  // Too early: the change stays recorded and grows with further writes until a later call draws it
  // all.
  if (SDL_GetTicks64() - state.lastPresent < state.framePeriodMs) return;
  draw();
}

std::optional<WindowPointer> windowPointer() {
  if (!state.window) return std::nullopt;
  int x = 0, y = 0;
  const Uint32 buttons = SDL_GetMouseState(&x, &y);
  // From window to surface pixels: at scale 2, x = 641 is surface column 320.
  return WindowPointer{x / state.scale, y / state.scale, (buttons & SDL_BUTTON_LMASK) != 0,
                       (buttons & SDL_BUTTON_RMASK) != 0};
}

int msUntilPresent() {
  // The tests match those of presentDisplay(): -1 means nothing waits to be drawn, 0 that a
  // picture is due. With a period of 16 ms and 5 gone, the answer is 11.
  if (!state.window || displaySurface().pixels.empty()) return -1;
  if (displaySurface().changed.empty() && !state.wholeWindow) return -1;
  const Uint64 since = SDL_GetTicks64() - state.lastPresent;
  return since >= state.framePeriodMs ? 0 : static_cast<int>(state.framePeriodMs - since);
}

bool displayWindowOpen() { return state.window != nullptr; }

int presentedFrames() { return state.frames; }

}  // namespace quelm::platform
