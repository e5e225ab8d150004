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

struct DisplaySurface {
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes from the start of one row to the next
  SurfaceLayout layout = SurfaceLayout::Bgrx32;
  std::vector<uint8_t> pixels;  // empty while no graphics mode is set
  bool changed = false;         // set by every write, cleared when the window shows it
};

DisplaySurface& displaySurface();

// Gives the surface a new, cleared memory (a mode switch) or takes it away (text mode).
void openDisplaySurface(int width, int height, int pitch, SurfaceLayout layout);
void closeDisplaySurface();

// Writes the surface as a PNG picture; false with a reason in `error` when it cannot.
bool saveDisplayPng(const std::string& path, std::string& error);

}  // namespace quelm::platform
