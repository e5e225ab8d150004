// The emulated VESA video card: the answers of its BIOS functions (controller information,
// mode information, set mode, current mode), configured from QUELM.INI. The graphics modes
// 0x110, 0x111 and 0x112 it offers are 640 x 480 with a linear display surface, so window
// positioning is never needed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace quelm::platform {

inline constexpr uint16_t kVbeSuccess = 0x004F;
inline constexpr uint16_t kVbeFailed = 0x014F;
inline constexpr uint16_t kVbeModeListEnd = 0xFFFF;
inline constexpr uint16_t kTextMode = 0x0003;

// Function 4F00h.
struct VbeInfoBlock {
  std::array<char, 4> vbeSignature{};
  std::vector<uint16_t> videoModes;  // ended by kVbeModeListEnd
};

// Function 4F01h: the fields of the mode information the station reads.
struct ModeInfoBlock {
  uint8_t winAAttributes = 0;
  uint8_t winBAttributes = 0;
  uint16_t winGranularity = 0;  // KB
  uint16_t winSize = 0;         // KB
  uint16_t winASegment = 0;
  uint16_t winBSegment = 0;
  uint32_t winFuncPtr = 0;
  uint16_t bytesPerScanLine = 0;
  uint16_t xResolution = 0;
  uint16_t yResolution = 0;
  uint8_t bitsPerPixel = 0;
};

// Each returns the AX value: kVbeSuccess or a failure.
uint16_t vbeReturnInfo(VbeInfoBlock& info);
uint16_t vbeReturnModeInfo(uint16_t mode, ModeInfoBlock& info);
uint16_t vbeSetMode(uint16_t mode);  // bit 15 set: keep the display memory
uint16_t vbeReturnCurrentMode(uint16_t& mode);

// Back to the card of the current platform settings, in text mode, no surface.
void resetVbeCard();

}  // namespace quelm::platform
