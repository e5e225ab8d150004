#include "screen/timing_correction.h"

#include <cstdlib>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "modes/further_modes.h"
#include "modes/mode_table.h"

namespace quelm {

namespace {

constexpr int kPictureModes = 24;  // modes 24 to 26 send no picture and keep their timing

// The slant in counts, pixelTime x d, turned into counts per scan of `mode`: a window column
// is one sample (two in the half-width modes), and the window's 256 rows hold 256 lines, or
// about 128 lines shown twice, each line having one to four scans.
// A further mode's picture is fitted into the window: a column is width / 319 pixels, and the
// window's rows hold its lines of four scans each.
uint32_t scanAmount(int mode, uint32_t slant) {
  if (isFurtherMode(mode)) {
    const ModeDescriptor& m = modeDescriptor(mode);
    return static_cast<uint32_t>(uint64_t{slant} * m.pixelCount / (319u * 4u * m.lineCount));
  }
  switch (mode) {
    case 1: case 12: return slant / 1536;
    case 2: case 13: case 20: case 22: return slant * 2 / 768;
    case 4: case 6: case 7: case 16: case 18: case 19: case 21: return slant >> 8;
    case 5: case 17: return slant >> 7;
    case 8: case 9: case 23: return slant >> 9;  // SC-2 120: measured along a green edge
    default: return slant / 768;
  }
}

// Scans in a line of mode i, as the main calibration counts them.
uint32_t lineFactor(int i, const ModeDescriptor& m) {
  switch (m.scanType) {
    case kScanRgb: return i == 7 || i == 8 ? 2 : i == 9 ? 4 : 3;
    case kScanMartin:
    case kScanScottie: return 3;
    case kScanRobotBoth: return 2;
    default: return 1;
  }
}

// What the line of mode i has beyond its scans and its gap: the Robot colour modes' chroma
// scans at half length and their separators.
uint32_t lineExtra(const ModeDescriptor& m) {
  switch (m.scanType) {
    case kScanRobotAlt: return (scanCounts(m) >> 1) + static_cast<uint32_t>(m.separatorSlots) * m.syncSlotTime;
    case kScanRobotBoth: return 2u * m.separatorSlots * m.syncSlotTime;
    default: return 0;
  }
}

}  // namespace

void correctModeTiming(int mode, bool shorten, uint32_t amount, uint16_t h) {
  ModeDescriptor& m = modeDescriptor(mode);
  uint32_t p = m.pixelTime, s = m.stretchColumn, f = amount;
  if (shorten) {
    for (; f > h; f -= h) --p;
    if (s + f > h) {
      --p;
      s = s + f - h;
    } else {
      s += f;
    }
  } else {
    for (; f > h; f -= h) ++p;
    if (s > f) {
      s -= f;
    } else {
      ++p;
      s = s + h - f;
    }
  }
  if (s == 0) s = 1;
  m.pixelTime = static_cast<uint16_t>(p);
  m.stretchColumn = static_cast<uint16_t>(s);
}

void calibrateThisMode(int top, int bottom) {
  if (top == bottom) return;
  const int mode = workingConfig().currentMode;
  const ModeDescriptor& m = modeDescriptor(mode);
  const uint32_t d = static_cast<uint32_t>(std::abs(top - bottom));
  correctModeTiming(mode, bottom < top, scanAmount(mode, m.pixelTime * d), m.pixelCount);
}

void calibrateAllModes(int top, int bottom) {
  if (top == bottom) return;
  const bool shorten = bottom < top;
  const uint32_t d = static_cast<uint32_t>(std::abs(top - bottom));
  const ModeDescriptor& ref = modeDescriptor(workingConfig().currentMode);
  const uint32_t e = (d * ref.pixelTime) >> 4;
  const uint32_t lineBy16 = (957u * ref.pixelTime + gapCounts(ref) + 3u * (319u - ref.stretchColumn)) >> 4;
  for (int i = 0; i < kPictureModes; ++i) {
    const ModeDescriptor& m = modeDescriptor(i);
    const uint32_t v = lineFactor(i, m);
    const uint32_t line = v * scanCounts(m) + gapCounts(m) + lineExtra(m);
    const uint32_t shift = 16 * (((line >> 4) * e) / lineBy16);
    const uint32_t amount = m.scanType == kScanRobotAlt ? shift * 2 / 768 : shift / (v * 256);
    correctModeTiming(i, shorten, amount, m.pixelCount);
  }
}

}  // namespace quelm
