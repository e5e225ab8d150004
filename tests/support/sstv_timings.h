// Line structures of the SSTV modes as stations send them, for the test signal generator.
// Written from the published mode timings (sync, porch, separator and scan durations in ms, VIS
// codes), not from the station's own tables or transmitter.
#pragma once

#include <cstdint>
#include <vector>

namespace quelm::testing {

enum class Part : uint8_t {
  Tone,             // a fixed frequency
  Red, Green, Blue, // a colour scan
  Luma,             // luminance scan
  RedDiff, BlueDiff,  // colour-difference scans (Robot)
  AltSeparator,     // Robot 12/36: 1500 Hz before R-Y (even lines), 2300 Hz before B-Y (odd lines)
  AltChroma,        // Robot 12/36: R-Y on even lines, B-Y on odd lines
  // PD, in studio range (luminance 16-235, differences around 128): a line carries rows 2n, 2n + 1
  EvenLuma, OddLuma,            // the luminance of each row
  PairRedDiff, PairBlueDiff,    // R-Y and B-Y, the mean of the two rows
};

struct Segment {
  Part part;
  double ms;
  double hz = 0;  // for Tone
};

struct SstvTiming {
  int mode;                         // the station's mode number (PD: 27 to 33)
  uint8_t visCode;                  // 7 bits; parity added when sent
  int lines;                        // lines sent (PD: half the picture's rows)
  int pixels;                       // pixels per scan as sent
  std::vector<Segment> beforeFirstLine;
  std::vector<Segment> line;
  bool published;                   // false: no published timing was at hand (see the table)
};

// The timing of station mode m (0 to 23, and the PD modes 27 to 33).
const SstvTiming& sstvTiming(int m);

// The PD modes: 50, 90, 120, 160, 180, 240, 290 as modes 27 to 33.
inline constexpr int kPdFirst = 27;
inline constexpr int kPdCount = 7;
// Picture rows per line: 2 for PD, else 1.
int rowsPerLine(const SstvTiming& t);

}  // namespace quelm::testing
