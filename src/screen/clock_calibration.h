// The PC-clock calibration: the operator lays a red line along a slanted edge of the picture in
// the RX window, and the slot lengths of the mode table are corrected from its slant.
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

inline constexpr int kLastLineColumn = 317;  // the line's ends stay in RX window columns 0 to 317

// One row of the red line: the window column drawn, and the colour (0x00RRGGBB) it covered.
struct TracePoint {
  uint16_t column = 0;
  uint32_t colour = 0;
};

struct ClockCalibration {
  uint16_t lineTop = 50;     // the line's column at the window's first row
  uint16_t lineBottom = 50;  // and at its last row
  std::array<TracePoint, 256> lineTrace{};
  bool lineShown = false;
};

ClockCalibration& clockCalibration();
void resetClockCalibration();

// The F1 command when the station is not receiving. Ctrl-Return corrects the timing and stores
// mode_def.cfg, Ctrl-D restores and stores the default mode table, Escape leaves both alone.
void calibrateClock();

// Draws the line from window column `top` at the first row to `bottom` at the last row,
// keeping what it covers; erasing puts that back.
void drawCalibrationLine(int top, int bottom);
void eraseCalibrationLine();

}  // namespace quelm
