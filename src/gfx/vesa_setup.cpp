/*
 * Chooses a display mode from what the card reports, switches it on and opens the pixel operations
 * on its surface. DetectVesa must come before SetVesaMode, because it fills the shared display
 * record from which the pixel format is derived. SetVesaMode notes the mode then current, and
 * RestoreVideoMode goes back to it. The screen record turns the pixel operations on and off: it is
 * filled after the mode is set and cleared before leaving it.
 */
#include "gfx/vesa_setup.h"

#include <cstring>

#include "gfx/gfx_state.h"
#include "platform/display_surface.h"
#include "platform/vbe_card.h"

namespace quelm {

namespace {

// In the VBE window attributes bit 0 says the window is there, bit 1 that it can be read and bit 2
// that it can be written. Value 7 passes both tests, 6 neither.
bool writable(uint8_t attributes) { return (attributes & 5) == 5; }
bool readable(uint8_t attributes) { return (attributes & 3) == 3; }

// Segment in the high half, offset 0: 0xA000 becomes 0xA0000000.
uint32_t farAddress(uint16_t segment) { return uint32_t{segment} << 16; }

// Walks the card's mode list: the requested mode if it is there, else the best of the three.
uint16_t chooseMode(const std::vector<uint16_t>& modes, uint16_t requested) {
  // Stays 0 when a requested mode is not listed. Without a request the 24-bit mode ends the search
  // at once, while of the other two the higher number wins in whatever order the card lists them.
  uint16_t chosen = 0;
  for (uint16_t mode : modes) {
    if (mode == platform::kVbeModeListEnd) break;
    if (requested != 0) {
      if (mode == requested) return mode;
    } else if (mode == kVesaMode24Bit) {
      return mode;
    } else if ((mode == kVesaMode16Bit || mode == kVesaMode15Bit) && chosen < mode) {
      chosen = mode;
    }
  }
  return chosen;
}

uint8_t bytesPerPixelFor(uint16_t mode, uint8_t bits) {
  if (mode == kVesaMode24Bit) return bits == 32 ? 4 : bits == 24 ? 3 : 0;
  if (mode == kVesaMode16Bit) return bits == 16 ? 2 : 0;
  // This mode may be reported as 15 or 16 bits; both take two bytes a pixel.
  if (mode == kVesaMode15Bit) return bits == 15 || bits == 16 ? 2 : 0;
  return 0;
}

// Picks the write and read windows; false when the card's windows cannot be used.
bool chooseWindows(DisplayInfo& d, const platform::ModeInfoBlock& m) {
  const uint8_t a = m.winAAttributes, b = m.winBAttributes;
  d.writeWindow = 255;
  d.readWindow = 255;
  if (writable(a)) {
    d.writeWindow = 0;
    d.windowBase = farAddress(m.winASegment);
    if (readable(a)) {
      d.readWindow = 0;
      return true;
    }
    if (!readable(b)) return false;
    d.readWindow = 1;
    // Only one window base is kept, so separate read and write windows must lie on the same
    // segment.
    return m.winBSegment == m.winASegment;
  }
  if (!writable(b)) return false;
  d.writeWindow = 1;
  d.windowBase = farAddress(m.winBSegment);
  if (readable(b)) {
    d.readWindow = 1;
    return true;
  }
  if (readable(a)) {
    d.readWindow = 0;
    return m.winASegment == m.winBSegment;
  }
  return true;  // no read window: reads go through the write window
}

platform::SurfaceLayout layoutOf(PixelFormat format) {
  switch (format) {
    case PixelFormat::Rgb555: return platform::SurfaceLayout::Xrgb1555;
    case PixelFormat::Rgb565: return platform::SurfaceLayout::Rgb565;
    case PixelFormat::Bgr24: return platform::SurfaceLayout::Bgr24;
    default: return platform::SurfaceLayout::Bgrx32;
  }
}

// Opens the pixel operations on the card's surface when it holds the detected format.
void attachScreen() {
  const DisplayInfo& d = gfxState().display;
  platform::DisplaySurface& s = platform::displaySurface();
  ScreenAccess& screen = gfxState().screen;
  // Clearing first leaves base null on the early return below, so a surface of another layout is
  // not drawn on.
  screen = ScreenAccess{};
  const PixelFormat format = formatOf(d.vesaMode, d.bytesPerPixel);
  if (format == PixelFormat::None || s.pixels.empty() || s.layout != layoutOf(format)) return;
  screen.base = s.pixels.data();
  screen.changed = &s.changed;
  screen.pitch = s.pitch;
  screen.bytesPerPixel = d.bytesPerPixel;
  screen.width = s.width;
  screen.height = s.height;
  screen.format = format;
}

}  // namespace

uint16_t DetectVesa() {
  DisplayInfo& d = gfxState().display;
  // These values stand on the first early returns, which therefore leave no pixel size from an
  // earlier detection.
  d.vesaMode = kVesaNotUsable;
  d.bytesPerPixel = 0;
  platform::VbeInfoBlock vbe;
  if (platform::vbeReturnInfo(vbe) != platform::kVbeSuccess) return d.vesaMode;
  if (std::memcmp(vbe.vbeSignature.data(), "VESA", 4) != 0 && std::memcmp(vbe.vbeSignature.data(), "vesa", 4) != 0)
    return d.vesaMode;

  d.vesaMode = chooseMode(vbe.videoModes, d.requestedVesaMode);
  if (d.vesaMode == 0) return d.vesaMode = d.requestedVesaMode != 0 ? kVesaModeMissing : kVesaNotUsable;

  platform::ModeInfoBlock m;
  if (platform::vbeReturnModeInfo(d.vesaMode, m) != platform::kVbeSuccess) return d.vesaMode = kVesaNotUsable;
  d.granularity = uint32_t{m.winGranularity} * 1024;
  d.bytesPerScanLine = m.bytesPerScanLine;
  d.windowSize = uint32_t{m.winSize} * 1024;
  d.xResolution = m.xResolution;
  d.yResolution = m.yResolution;
  d.windowFunction = m.winFuncPtr;

  d.bytesPerPixel = bytesPerPixelFor(d.vesaMode, m.bitsPerPixel);
  if (d.bytesPerPixel == 0) d.vesaMode = kVesaBadMemory;
  if (!chooseWindows(d, m)) d.vesaMode = kVesaBadMemory;
  return d.vesaMode;
}

uint16_t SetVesaMode(uint16_t mode) {
  DisplayInfo& d = gfxState().display;
  uint16_t current = 0;
  if (platform::vbeReturnCurrentMode(current) != platform::kVbeSuccess) return 1;
  // Must be read before the switch; a second call records the mode set by the first.
  d.savedMode = current;
  if (platform::vbeSetMode(mode) != platform::kVbeSuccess) return 2;
  attachScreen();
  return 0;
}

void RestoreVideoMode() {
  gfxState().screen = ScreenAccess{};
  platform::vbeSetMode(gfxState().display.savedMode);
}

}  // namespace quelm
