/*
 * Gives access to the shared display description and maps a mode to its pixel format.
 */
#include "gfx/display_info.h"

#include "gfx/gfx_state.h"

namespace quelm {

DisplayInfo& displayInfo() { return gfxState().display; }

PixelFormat formatOf(uint16_t vesaMode, uint8_t bytesPerPixel) {
  switch (vesaMode) {
    case kVesaMode15Bit: return PixelFormat::Rgb555;
    case kVesaMode16Bit: return PixelFormat::Rgb565;
    // The mode number alone does not settle the layout here; the pixel size decides.
    case kVesaMode24Bit:
      if (bytesPerPixel == 3) return PixelFormat::Bgr24;
      if (bytesPerPixel == 4) return PixelFormat::Bgrx32;
      return PixelFormat::None;
    default: return PixelFormat::None;
  }
}

}  // namespace quelm
