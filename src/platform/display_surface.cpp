/*
 * Holds the single display surface and keeps the window in step with it. Opening allocates cleared
 * memory and shows it at once; closing empties the surface and removes the window. Saving wraps
 * the same pixels for the PNG writer, using the layout's SDL format and pixel size.
 */
#include "platform/display_surface.h"

#include <SDL.h>

#include "platform/display_window.h"
#include "platform/png_file.h"

namespace quelm::platform {

namespace {

DisplaySurface surface;

}  // namespace

uint32_t sdlPixelFormatOf(SurfaceLayout layout) {
  switch (layout) {
    case SurfaceLayout::Xrgb1555: return SDL_PIXELFORMAT_RGB555;
    case SurfaceLayout::Rgb565: return SDL_PIXELFORMAT_RGB565;
    case SurfaceLayout::Bgr24: return SDL_PIXELFORMAT_BGR24;
    // SDL's RGB888 is a 32-bit word with blue lowest, which lies in little-endian memory as blue,
    // green, red, unused.
    case SurfaceLayout::Bgrx32: return SDL_PIXELFORMAT_RGB888;
  }
  return SDL_PIXELFORMAT_UNKNOWN;
}

int bytesPerPixelOf(SurfaceLayout layout) {
  switch (layout) {
    case SurfaceLayout::Xrgb1555:
    case SurfaceLayout::Rgb565: return 2;
    case SurfaceLayout::Bgr24: return 3;
    case SurfaceLayout::Bgrx32: return 4;
  }
  return 0;
}

DisplaySurface& displaySurface() { return surface; }

void openDisplaySurface(int width, int height, int pitch, SurfaceLayout layout) {
  surface.width = width;
  surface.height = height;
  surface.pitch = pitch;
  surface.layout = layout;
  surface.pixels.assign(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height), 0);
  // Emptied first, because add() would otherwise merge in a rectangle of the previous mode that
  // may reach beyond the new surface.
  surface.changed = SurfaceChange{};
  surface.changed.add(0, 0, width - 1, height - 1);
  showDisplaySurface();
}

void closeDisplaySurface() {
  surface = DisplaySurface{};
  hideDisplaySurface();
}

bool saveDisplayPng(const std::string& path, std::string& error) {
  if (surface.pixels.empty()) {
    error = "no graphics mode is set";
    return false;
  }
  // The view borrows the pixels without copying, so freeing it leaves them in place.
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(surface.pixels.data(), surface.width, surface.height,
                                                         bytesPerPixelOf(surface.layout) * 8, surface.pitch,
                                                         sdlPixelFormatOf(surface.layout));
  if (!view) {
    error = SDL_GetError();
    return false;
  }
  const bool ok = writePngFile(view, path, error);
  SDL_FreeSurface(view);
  return ok;
}

}  // namespace quelm::platform
