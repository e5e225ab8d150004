#include "rx/robot_colour_published.h"

namespace quelm {

namespace {

// Coefficients in 1/65536.
constexpr int64_t kRedFromV = 91881;     // 1.402
constexpr int64_t kGreenFromU = -22554;  // -0.344136
constexpr int64_t kGreenFromV = -46802;  // -0.714136
constexpr int64_t kBlueFromU = 116130;   // 1.772
// Studio levels widened: luminance by 255/219, differences by 255/224.
constexpr int64_t kStudioLuminance = 76309;
constexpr int64_t kStudioDifference = 74606;
constexpr int64_t kOne = 65536;

// A level in 1/65536 rounded to 0 to 255.
uint8_t level(int64_t v16) {
  const int64_t v = (v16 + kOne / 2) >> 16;
  return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace

RobotRgb publishedRobotColour(uint8_t y, uint8_t redDifference, uint8_t blueDifference, bool studio) {
  // Luminance and differences in 1/65536 of a full-range level.
  const int64_t luminance = studio ? (y - 16) * kStudioLuminance : y * kOne;
  const int64_t scale = studio ? kStudioDifference : kOne;
  const int64_t u = (blueDifference - 128) * scale, v = (redDifference - 128) * scale;
  return {level(luminance + kRedFromV * v / kOne), level(luminance + (kGreenFromU * u + kGreenFromV * v) / kOne),
          level(luminance + kBlueFromU * u / kOne)};
}

}  // namespace quelm
