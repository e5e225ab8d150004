// The display description: the chosen 640 x 480 hi-colour mode and its pixel format,
// filled once by DetectVesa and read everywhere.
#pragma once

#include <cstdint>

#include "pixels/pixel_format.h"

namespace quelm {

inline constexpr uint16_t kVesaMode15Bit = 0x110;  // 1-5-5-5 words
inline constexpr uint16_t kVesaMode16Bit = 0x111;  // 5-6-5 words
inline constexpr uint16_t kVesaMode24Bit = 0x112;  // blue, green, red bytes (3 or 4 per pixel)

struct DisplayInfo {
  uint16_t requestedVesaMode = 0;
  uint16_t vesaMode = 0;
  uint8_t bytesPerPixel = 0;
  uint16_t bytesPerScanLine = 0;
  uint16_t xResolution = 0;
  uint16_t yResolution = 0;
  uint32_t granularity = 0;
  uint32_t windowSize = 0;
  uint32_t windowFunction = 0;
  uint16_t writeWindow = 255;
  uint16_t readWindow = 255;
  uint32_t windowBase = 0;
  uint16_t savedMode = 0;
};

DisplayInfo& displayInfo();

// The pixel format of a VESA mode with that many bytes a pixel.
PixelFormat formatOf(uint16_t vesaMode, uint8_t bytesPerPixel);

}  // namespace quelm
