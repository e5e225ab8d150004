/*
 * Turns received levels into pixels, and redraws a picture's earlier rows from the levels the
 * watch has kept. A redraw uses the decision as it stands when it runs, not as it stood when the
 * marker was written.
 */
#include "rx/robot_redraw.h"

#include <array>

#include "rx/line_ring.h"
#include "rx/receiver_state.h"
#include "rx/robot_colour.h"

namespace quelm {

RobotRgb robotPixel(uint8_t y, uint8_t redDifference, uint8_t blueDifference, bool studio) {
  if (receiver().publishedRobotColour) return publishedRobotColour(y, redDifference, blueDifference, studio);
  // The station's own arithmetic takes full-range levels, so studio levels are widened first.
  const uint8_t luminance = studio ? widenLuminance(y) : y;
  const uint8_t red =
      robotRed(luminance, studio ? widenDifference(redDifference, kOwnChromaZero) : redDifference, kOwnChromaZero);
  const uint8_t blue =
      robotBlue(luminance, studio ? widenDifference(blueDifference, kOwnChromaZero) : blueDifference, kOwnChromaZero);
  return {red, robotGreen(luminance, red, blue), blue};
}

void redrawRobotRows(const uint8_t* marker, const std::function<void(const uint8_t* pixels, int row)>& draw) {
  const Receiver& r = receiver();
  const RobotLevelWatch& watch = r.robotLevels;
  // The marker holds two 16-bit numbers, low byte first: the picture, then the row in progress.
  // Bytes 5, 0, 40, 0 mean picture 5 and redraw rows 0 to 39 at most.
  if ((marker[0] | marker[1] << 8) != watch.picture()) return;
  const unsigned inProgress = marker[2] | marker[3] << 8;
  std::array<uint8_t, LineRing::kPixelBytes> pixels{};
  for (unsigned row = 0; row < RobotLevelWatch::kRows && row < inProgress; ++row) {
    const uint8_t* levels = watch.heldRow(row);
    if (!levels) continue;
    uint16_t pos = 0;
    for (unsigned c = 0; c < watch.heldColumns(row); ++c, levels += 3) {
      const RobotRgb p = robotPixel(levels[0], levels[1], levels[2], watch.studio());
      writeScreenPixel(pixels.data(), pos, p.red, p.green, p.blue);
    }
    draw(pixels.data(), static_cast<int>(row));
  }
}

}  // namespace quelm
