// The display memory of the emulated video card: one linear surface holding the pixels of the
// current graphics mode byte for byte, shown in a desktop window or written to PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quelm::platform {

// How a pixel lies in memory.
enum class SurfaceLayout : uint8_t {
  Xrgb1555,  // little-endian word, bit 15 unused, 5 bits each of red, green, blue
  Rgb565,    // little-endian word, 5 bits red, 6 green, 5 blue
  Bgr24,     // bytes blue, green, red
  Bgrx32,    // bytes blue, green, red, unused
};

int bytesPerPixelOf(SurfaceLayout layout);
uint32_t sdlPixelFormatOf(SurfaceLayout layout);  // SDL's name for the same layout

// The part of the surface written since the window last showed it, as one rectangle with
// inclusive corners; empty while x1 < x0.
struct SurfaceChange {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;

  bool empty() const { return x1 < x0; }
  void add(int left, int top, int right, int bottom) {
    if (empty()) {
      x0 = left, y0 = top, x1 = right, y1 = bottom;
      return;
    }
    x0 = left < x0 ? left : x0;
    y0 = top < y0 ? top : y0;
    x1 = right > x1 ? right : x1;
    y1 = bottom > y1 ? bottom : y1;
  }
};

struct DisplaySurface {
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes from the start of one row to the next
  SurfaceLayout layout = SurfaceLayout::Bgrx32;
  std::vector<uint8_t> pixels;  // empty while no graphics mode is set
  SurfaceChange changed;        // grown by every write, emptied when the window shows it
};

DisplaySurface& displaySurface();

// Gives the surface a new, cleared memory (a mode switch) or takes it away (text mode).
void openDisplaySurface(int width, int height, int pitch, SurfaceLayout layout);
void closeDisplaySurface();

// Writes the surface as a PNG picture; false with a reason in `error` when it cannot.
bool saveDisplayPng(const std::string& path, std::string& error);

}  // namespace quelm::platform
