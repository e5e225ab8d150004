// Finding the video card's VESA BIOS, choosing one of the three 640 x 480 hi-colour modes,
// switching it on and, at exit, switching the previous mode back.
#pragma once

#include <cstdint>

namespace quelm {

// Results of DetectVesa besides the chosen mode number.
inline constexpr uint16_t kVesaNotUsable = 0;       // no VESA BIOS, or none of the three modes
inline constexpr uint16_t kVesaBadMemory = 1;       // pixel depth or memory windows unusable
inline constexpr uint16_t kVesaModeMissing = 2;     // the requested mode is not offered

// Fills displayInfo(); returns one of the codes above or the chosen mode.
uint16_t DetectVesa();
// 0 done, 1 the current mode could not be read, 2 the mode could not be set.
uint16_t SetVesaMode(uint16_t mode);
void RestoreVideoMode();

}  // namespace quelm
