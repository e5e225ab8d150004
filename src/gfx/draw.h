// Drawing primitives: clearing, lines, filled rectangles, outlines and bevelled grey frames.
// Ranges are inclusive with the smaller coordinate first; a reversed range draws nothing, and
// whatever reaches outside the screen is clipped.
#pragma once

#include <cstdint>

namespace quelm {

// Frame styles of DrawBevelFrame; any other value draws black.
inline constexpr uint8_t kFrameRaised = 1;
inline constexpr uint8_t kFrameSunken = 3;
inline constexpr uint8_t kFrameErase = 5;

struct FrameRecord {
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  uint8_t style = 0;
  uint8_t border = 0;
};

void ClearScreen(uint8_t level);
void DrawHLine(int x0, int x1, int y, uint8_t r, uint8_t g, uint8_t b);
void DrawVLine(int x, int y0, int y1, uint8_t r, uint8_t g, uint8_t b);
void FillRect(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b);
// Top line, left line, right line, bottom line, in that order.
void DrawRectOutline(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b);
void DrawBevelFrame(const FrameRecord& frame);

// A colour given as its red, green and blue components.
struct Rgb {
  uint8_t r, g, b;
};

// The lines of a bevelled frame in any two colours: all top lines, all left, all bottom and
// all right lines, so the bottom-left and top-right corners take the dark colour.
void DrawBevelLines(int x, int y, int x1, int y1, int border, Rgb light, Rgb dark);

}  // namespace quelm
