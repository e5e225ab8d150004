// The 27 SSTV modes, numbered 0 to 26: the built-in mode table, names and VIS table. The
// working mode table is kept in the configuration record (core/mode_records.h).
#pragma once

#include <array>
#include <cstdint>

#include "modes/mode_descriptor.h"

namespace quelm {

inline constexpr int kModeCount = 27;
inline constexpr std::size_t kModeTableBytes = kModeCount * ModeDescriptor::kSize;  // 783

using ModeTable = std::array<ModeDescriptor, kModeCount>;

// How the decoder and the transmitter meet the VIS header of a mode.
struct VisEntry {
  uint8_t visCode;          // 7-bit code, bit 7 even parity; sent least significant bit first
  uint8_t visStartOffset;   // samples of the start bit already gone when it is recognised
  uint8_t visBitSamples;    // samples per 30 ms bit at the mode's pixelTime
  uint8_t stateAfterVis;    // decoder state entered after the header
  uint8_t counterAfterVis;  // sample counter set at that moment
  uint8_t visMinBits;       // least bits seen before an incomplete header may serve as line start
  uint16_t visMinSamples;   // least samples seen for the same
};

// Scan types: the line structure of a mode.
enum ScanType : uint8_t {
  kScanLuminance = 1,   // gap, one luminance scan
  kScanNoPicture = 2,   // SC-1 colour: no picture, the receiver searches the mode
  kScanRgb = 3,         // SC-2: gap, red, green, blue
  kScanMartin = 4,      // gap, green, blue, red
  kScanScottie = 5,     // green, blue, gap, red
  kScanRobotAlt = 6,    // gap, luminance, separator, R-Y or B-Y alternating by line
  kScanRobotBoth = 7,   // gap, luminance, separator, R-Y, separator, B-Y
  kScanPd = 8,          // gap, luminance of an even row, R-Y, B-Y, luminance of the odd row
};

extern const ModeTable kDefaultModeTable;
extern const char kModeNames[kModeCount][16];
extern const VisEntry kVisTable[kModeCount];

// The 16-byte name of mode m (15 characters and a zero); m may be a further mode.
const char* modeName(int m);

// The constant VIS entry of mode m.
const VisEntry& visEntry(int m);

}  // namespace quelm
