#include "platform/display_window.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/display_surface.h"

namespace quelm::platform {

namespace {

constexpr Uint64 kFrameMilliseconds = 16;  // about 60 pictures a second

struct DisplayWindow {
  bool wanted = false;
  bool videoStarted = false;
  int scale = 2;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  Uint32 textureFormat = 0;
  Uint64 lastPresent = 0;
  int frames = 0;
};

DisplayWindow state;

void destroyWindow() {
  if (state.texture) SDL_DestroyTexture(state.texture);
  if (state.renderer) SDL_DestroyRenderer(state.renderer);
  if (state.window) SDL_DestroyWindow(state.window);
  if (state.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  state.videoStarted = false;
  state.texture = nullptr;
  state.renderer = nullptr;
  state.window = nullptr;
  state.textureFormat = 0;
  state.frames = 0;
}

bool createWindow() {
  // The station handles SIGINT and SIGTERM itself (it saves its settings on the way out).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "quelm: no display for the station window (%s); running without a window\n", SDL_GetError());
    return false;
  }
  state.videoStarted = true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy")
    std::fprintf(stderr, "quelm: no display found (video driver \"%s\"); the station window is not visible\n",
                 driver.c_str());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  const DisplaySurface& s = displaySurface();
  state.window = SDL_CreateWindow("QUELM", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width * state.scale,
                                  s.height * state.scale, SDL_WINDOW_SHOWN);
  if (state.window) state.renderer = SDL_CreateRenderer(state.window, -1, 0);
  if (!state.renderer) {
    std::fprintf(stderr, "quelm: cannot open the station window (%s); running without a window\n", SDL_GetError());
    destroyWindow();
    return false;
  }
  SDL_RenderSetLogicalSize(state.renderer, s.width, s.height);
  return true;
}

void draw() {
  const DisplaySurface& s = displaySurface();
  const Uint32 format = sdlPixelFormatOf(s.layout);
  if (!state.texture || state.textureFormat != format) {
    if (state.texture) SDL_DestroyTexture(state.texture);
    state.texture = SDL_CreateTexture(state.renderer, format, SDL_TEXTUREACCESS_STREAMING, s.width, s.height);
    state.textureFormat = format;
    if (!state.texture) return;
  }
  SDL_UpdateTexture(state.texture, nullptr, s.pixels.data(), s.pitch);
  SDL_RenderClear(state.renderer);
  SDL_RenderCopy(state.renderer, state.texture, nullptr, nullptr);
  SDL_RenderPresent(state.renderer);
  displaySurface().changed = false;
  state.lastPresent = SDL_GetTicks64();
  ++state.frames;
}

}  // namespace

void useDisplayWindow(int scale) {
  state.wanted = true;
  state.scale = scale < 1 ? 1 : scale;
  if (!displaySurface().pixels.empty()) showDisplaySurface();
}

void useHeadlessDisplay() {
  state.wanted = false;
  destroyWindow();
}

void showDisplaySurface() {
  if (!state.wanted) return;
  if (!state.window && !createWindow()) {
    state.wanted = false;
    return;
  }
  draw();
}

void hideDisplaySurface() { destroyWindow(); }

void presentDisplay() {
  if (!state.renderer || displaySurface().pixels.empty() || !displaySurface().changed) return;
  if (SDL_GetTicks64() - state.lastPresent < kFrameMilliseconds) return;
  draw();
}

std::optional<WindowPointer> windowPointer() {
  if (!state.renderer) return std::nullopt;
  int x = 0, y = 0;
  const Uint32 buttons = SDL_GetMouseState(&x, &y);
  float screenX = 0, screenY = 0;
  SDL_RenderWindowToLogical(state.renderer, x, y, &screenX, &screenY);
  return WindowPointer{static_cast<int>(std::floor(screenX)), static_cast<int>(std::floor(screenY)),
                       (buttons & SDL_BUTTON_LMASK) != 0, (buttons & SDL_BUTTON_RMASK) != 0};
}

bool displayWindowOpen() { return state.window != nullptr; }

int presentedFrames() { return state.frames; }

}  // namespace quelm::platform
