// The PD modes: sync 20 ms at 1200 Hz, porch 2.08 ms at 1500 Hz, then four scans of the picture
// width (luminance of an even row, R-Y and B-Y of the row pair, luminance of the odd row); a line
// carries two rows. Published figures (VIS code, size, pixel time): PD 50 93, 320 x 256, 0.286 ms;
// PD 90 99, 320 x 256, 0.532 ms; PD 120 95, 640 x 496, 0.190 ms; PD 160 98, 512 x 400, 0.382 ms;
// PD 180 96, 640 x 496, 0.286 ms; PD 240 97, 640 x 496, 0.382 ms; PD 290 94, 800 x 616, 0.286 ms.
//
// In timer counts: the pixel time rounded down, the pixels from the stretch column on one count
// longer, so that a scan lasts the published width x pixel time to the count; sync and porch
// together are the gap, slots of about a pixel time (so the VIS decoder's grid holds there too).
// The per-mode clock makes the line (4 scans + gap) last the published period exactly.
#include "modes/further_modes.h"

#include <array>

#include "platform/settings.h"

namespace quelm {

namespace {

constexpr uint8_t kScanPdType = kScanPd;

// clang-format off
const std::array<FurtherMode, kFurtherModeCount> kFurtherModes = {{
//   pixelTime stretch syncSlot lines pixels scan half slots porch minSync freeRun perCorr phaseGain stAfter ctrAfter gapAfter searchLine sep halfRB dblG window filtered
//   VIS: byte startOffset bitSamples stateAfter counterAfter minBits minSamples
    {{682, 160, 684, 128, 320, kScanPdType, 0, 77, 70, 38, 0, 0, 80, 6, 376, 4, 1280, 0, 0, 0, 56, 0},
     {221, 10, 105, 4, 9, 9, 840}, " 50 col PD     ", "PD50", 320, 256, {926268, 926268, 388.16}, -85, 20, 2.08, 24.654},
    {{1269, 146, 1255, 128, 320, kScanPdType, 0, 42, 38, 20, 0, 0, 80, 6, 350, 1, 1280, 0, 0, 0, 30, 0},
     {99, 10, 56, 4, 12, 9, 448}, " 90 col PD     ", "PD90", 320, 256, {1677726, 1677726, 703.04}, -634, 20, 2.08, 28.464},
    {{453, 379, 454, 248, 640, kScanPdType, 0, 116, 105, 58, 0, 0, 80, 6, 704, 8, 2560, 0, 0, 0, 64, 0},
     {95, 10, 158, 4, 5, 9, 1264}, "120 col PD     ", "PD120", 640, 496, {1213388, 1213388, 508.48}, -113, 20, 2.08, 23.030},
    {{911, 210, 908, 200, 512, kScanPdType, 0, 58, 53, 29, 0, 0, 80, 6, 555, 2, 2048, 0, 0, 0, 42, 0},
     {226, 10, 79, 4, 11, 9, 632}, "160 col PD     ", "PD160", 512, 400, {1919600, 1919600, 804.416}, 0, 20, 2.08, 26.282},
    {{682, 321, 684, 248, 640, kScanPdType, 0, 77, 70, 38, 0, 0, 80, 6, 696, 4, 2560, 0, 0, 0, 56, 0},
     {96, 10, 105, 4, 9, 9, 840}, "180 col PD     ", "PD180", 640, 496, {1799864, 1799864, 754.24}, -85, 20, 2.08, 24.654},
    {{911, 263, 908, 248, 640, kScanPdType, 0, 58, 53, 29, 0, 0, 80, 6, 683, 2, 2560, 0, 0, 0, 42, 0},
     {225, 10, 79, 4, 11, 9, 632}, "240 col PD     ", "PD240", 640, 496, {2386332, 2386332, 1000.0}, 0, 20, 2.08, 26.282},
    {{682, 401, 684, 308, 800, kScanPdType, 0, 77, 70, 38, 0, 0, 80, 6, 856, 4, 3200, 0, 0, 0, 56, 0},
     {222, 10, 105, 4, 9, 9, 840}, "290 col PD     ", "PD290", 800, 616, {2236664, 2236664, 937.28}, -85, 20, 2.08, 24.654},
}};
// clang-format on

}  // namespace

bool isFurtherMode(int m) { return m >= kFurtherModeFirst && m < kAllModeCount; }

const FurtherMode& furtherMode(int m) { return kFurtherModes[static_cast<std::size_t>(m - kFurtherModeFirst)]; }

int knownModeCount() { return platform::onAirStandard(platform::platformSettings()) ? kAllModeCount : kModeCount; }

int modePictureWidth(int m) { return isFurtherMode(m) ? furtherMode(m).width : 320; }

int modePictureHeight(int m) { return isFurtherMode(m) ? furtherMode(m).height : 256; }

}  // namespace quelm
