#include "rx/robot_colour_published.h"

#include <algorithm>
#include <array>
#include <utility>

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

// The terms of the studio conversion by level, as publishedRobotColour forms them: the
// luminance and the differences' parts of red and blue, and the differences' parts of green
// before their sum is divided.
struct StudioTerms {
  std::array<int64_t, 256> luminance, red, blue, greenFromU, greenFromV;
};

constexpr StudioTerms kStudio = [] {
  StudioTerms t{};
  for (int level = 0; level < 256; ++level) {
    const auto i = static_cast<std::size_t>(level);
    const int64_t difference = (level - 128) * kStudioDifference;
    t.luminance[i] = (level - 16) * kStudioLuminance;
    t.red[i] = kRedFromV * difference / kOne;
    t.blue[i] = kBlueFromU * difference / kOne;
    t.greenFromU[i] = kGreenFromU * difference;
    t.greenFromV[i] = kGreenFromV * difference;
  }
  return t;
}();

}  // namespace

void publishedStudioRowPair(const uint8_t* firstY, const uint8_t* secondY, const uint8_t* redDifference,
                            const uint8_t* blueDifference, int width, uint8_t* firstRgb, uint8_t* secondRgb) {
  // The differences' parts of red, green and blue a column, with the rounding half, once for
  // both rows; then each row's luminance added to each, in 32 bits (the terms stay below 2^25),
  // many values side by side, a piece of the row at a time.
  constexpr int kPiece = 128;
  std::array<int32_t, 3 * kPiece> terms, luminances;
  for (int from = 0; from < width; from += kPiece) {
    const int n = std::min(kPiece, width - from);
    for (int x = 0; x < n; ++x) {
      const std::size_t u = blueDifference[from + x], v = redDifference[from + x];
      terms[3 * x] = static_cast<int32_t>(kStudio.red[v] + kOne / 2);
      terms[3 * x + 1] = static_cast<int32_t>((kStudio.greenFromU[u] + kStudio.greenFromV[v]) / kOne + kOne / 2);
      terms[3 * x + 2] = static_cast<int32_t>(kStudio.blue[u] + kOne / 2);
    }
    for (const auto& [y, rgb] : {std::pair{firstY, firstRgb}, std::pair{secondY, secondRgb}}) {
      if (!rgb) continue;
      for (int x = 0; x < n; ++x)
        luminances[3 * x] = luminances[3 * x + 1] = luminances[3 * x + 2] =
            (y[from + x] - 16) * static_cast<int32_t>(kStudioLuminance);
      uint8_t* out = rgb + 3 * from;
      for (int i = 0; i < 3 * n; ++i) out[i] = static_cast<uint8_t>(std::clamp((luminances[i] + terms[i]) >> 16, 0, 255));
    }
  }
}

RobotRgb publishedRobotColour(uint8_t y, uint8_t redDifference, uint8_t blueDifference, bool studio) {
  // Luminance and differences in 1/65536 of a full-range level.
  const int64_t luminance = studio ? (y - 16) * kStudioLuminance : y * kOne;
  const int64_t scale = studio ? kStudioDifference : kOne;
  const int64_t u = (blueDifference - 128) * scale, v = (redDifference - 128) * scale;
  return {level(luminance + kRedFromV * v / kOne), level(luminance + (kGreenFromU * u + kGreenFromV * v) / kOne),
          level(luminance + kBlueFromU * u / kOne)};
}

}  // namespace quelm
