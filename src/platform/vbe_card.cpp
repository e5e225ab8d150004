/*
 * Answers the BIOS calls from the platform settings; the one thing the card itself remembers is
 * the current mode number. Mode information and mode setting accept a graphics mode under the same
 * two conditions, that the settings list it and give it a nonzero depth. Both take the bytes per
 * line from the same layout, so what a caller is told matches the surface it gets. An empty
 * signature setting means no card, and the four functions then fail.
 */
#include "platform/vbe_card.h"

#include <algorithm>

#include "platform/display_surface.h"
#include "platform/settings.h"

namespace quelm::platform {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr uint16_t kWindowKb = 64;
constexpr uint16_t kKeepMemory = 0x8000;

struct VbeCard {
  uint16_t currentMode = kTextMode;
};

VbeCard card;

bool present() { return !platformSettings().vbeSignature.empty(); }

bool offered(uint16_t mode) {
  const auto& modes = platformSettings().vbeModes;
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// The bits per pixel the card reports for one of its graphics modes, 0 for other modes.
int reportedBits(uint16_t mode) {
  const PlatformSettings& s = platformSettings();
  switch (mode) {
    case 0x110: return s.vbeBits110;
    case 0x111: return s.vbeBits111;
    case 0x112: return s.vbeBits112;
    default: return 0;
  }
}

// The memory layout of a mode: 0x110 keeps 1-5-5-5 words whether it reports 15 or 16 bits;
// 0x112 packs 3 bytes a pixel at 24 bits and 4 otherwise.
SurfaceLayout layoutOf(uint16_t mode) {
  if (mode == 0x110) return SurfaceLayout::Xrgb1555;
  if (mode == 0x111) return SurfaceLayout::Rgb565;
  return reportedBits(mode) == 24 ? SurfaceLayout::Bgr24 : SurfaceLayout::Bgrx32;
}

}  // namespace

uint16_t vbeReturnInfo(VbeInfoBlock& info) {
  if (!present()) return kVbeFailed;
  const std::string& signature = platformSettings().vbeSignature;
  // At most four characters are copied; a shorter signature leaves the block's remaining bytes as
  // the caller had them.
  std::copy_n(signature.begin(), std::min<std::size_t>(4, signature.size()), info.vbeSignature.begin());
  info.videoModes = platformSettings().vbeModes;
  info.videoModes.push_back(kVbeModeListEnd);
  return kVbeSuccess;
}

uint16_t vbeReturnModeInfo(uint16_t mode, ModeInfoBlock& info) {
  if (!present() || !offered(mode) || reportedBits(mode) == 0) return kVbeFailed;
  const PlatformSettings& s = platformSettings();
  info = ModeInfoBlock{};
  info.winAAttributes = static_cast<uint8_t>(s.vbeWindowA);
  info.winBAttributes = static_cast<uint8_t>(s.vbeWindowB);
  info.winGranularity = kWindowKb;
  info.winSize = kWindowKb;
  info.winASegment = static_cast<uint16_t>(s.vbeSegmentA);
  info.winBSegment = static_cast<uint16_t>(s.vbeSegmentB);
  // For 0x112 this is 640 * 3 = 1,920 at 24 bits and 640 * 4 = 2,560 at 32.
  info.bytesPerScanLine = static_cast<uint16_t>(kWidth * bytesPerPixelOf(layoutOf(mode)));
  info.xResolution = kWidth;
  info.yResolution = kHeight;
  info.bitsPerPixel = static_cast<uint8_t>(reportedBits(mode));
  return kVbeSuccess;
}

uint16_t vbeSetMode(uint16_t mode) {
  if (!present()) return kVbeFailed;
  // The keep bit is removed before the lookup: 0x8111 is checked, and remembered, as 0x111.
  const uint16_t number = mode & ~kKeepMemory;
  // Numbers below 0x100 are accepted without consulting the settings' mode list.
  if (number < 0x100) {
    closeDisplaySurface();
  } else if (offered(number) && reportedBits(number) != 0) {
    const SurfaceLayout layout = layoutOf(number);
    const DisplaySurface& s = displaySurface();
    // The old pixels stay only if their layout still fits: 0x8111 after 0x111 keeps them, after
    // 0x110 it opens a new surface.
    const bool keep = (mode & kKeepMemory) && s.layout == layout && !s.pixels.empty();
    if (!keep) openDisplaySurface(kWidth, kHeight, kWidth * bytesPerPixelOf(layout), layout);
  } else {
    return kVbeFailed;
  }
  // A refused mode returns before this, leaving the current mode and the surface unchanged.
  card.currentMode = number;
  return kVbeSuccess;
}

uint16_t vbeReturnCurrentMode(uint16_t& mode) {
  if (!present()) return kVbeFailed;
  mode = card.currentMode;
  return kVbeSuccess;
}

void resetVbeCard() {
  card = VbeCard{};
  closeDisplaySurface();
}

}  // namespace quelm::platform
