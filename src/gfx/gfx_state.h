// Everything the graphics toolkit keeps between calls, in one record.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/xms.h"
#include "gfx/big_text.h"
#include "gfx/display_info.h"
#include "gfx/row_buffer.h"
#include "gfx/text.h"
#include "pixels/pixel_format.h"
#include "platform/display_surface.h"

namespace quelm {

// The display memory as the pixel operations reach it; base is null while no mode is set,
// which makes every pixel operation do nothing.
struct ScreenAccess {
  uint8_t* base = nullptr;
  platform::SurfaceChange* changed = nullptr;
  int pitch = 0;
  int bytesPerPixel = 0;
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::None;
};

struct SavedRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The pixels under one rectangle outline: top row, bottom row, right and left columns.
struct SavedOutline {
  std::unique_ptr<uint8_t[]> pixels;  // null when nothing is saved
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct GfxState {
  DisplayInfo display;
  ScreenAccess screen;
  std::array<uint8_t, kRowBufferBytes> rowBuffer{};
  std::vector<SavedRect> savedRects;  // innermost last
  SavedOutline outline;
  TextCursor cursor;
  BigTextColours bigColours;
};

GfxState& gfxState();

// Back to the state before DetectVesa: no mode, empty stacks, cursor and colours cleared.
// The emulated card and its surface are reset too.
void resetGfx();

}  // namespace quelm
