// The six test cards of the fill screen, each drawn over the whole TX window row by row with
// the receive poll between rows, so that a running reception keeps being drawn.
#pragma once

#include <string>

#include "gfx/draw.h"

namespace quelm {

inline constexpr int kTestCardCount = 6;
inline constexpr int kGrayStepCard = 0;
inline constexpr int kColorBarCard = 1;
inline constexpr int kMonoColorCard = 2;  // the gradient set by the operator
inline constexpr int kColorTestCard = 3;
inline constexpr int kGridCard = 4;       // "TEST_CARD"
inline constexpr int kResolutionCard = 5;

inline constexpr Rgb kCardWhite{255, 255, 255};
inline constexpr Rgb kCardBlack{0, 0, 0};
constexpr Rgb cardGrey(int level) {
  const auto v = static_cast<uint8_t>(level);
  return {v, v, v};
}

// The card's name as the TX window's name label shows it (12 characters).
const char* testCardName(int code);

// Bar k (0-7) of the colour bar order: black, blue, red, magenta, green, cyan, yellow, white.
Rgb colourBar(int k);

// Paints card `code`; `settings` are the gradient card's three setting characters (red, green,
// blue). Every card but the gradient then gets the caption template `caption`.
void paintTestCard(int code, const char* settings, const std::string& caption);

}  // namespace quelm
