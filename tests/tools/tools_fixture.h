// The station brought up as start-up does, with the image tools and the mouse as after start.
// Any key wait that finds no key is answered with Escape, so a screen left open by a test closes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "station_fixture.h"

namespace quelm::testing {

class ToolsTest : public StationTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Pixel (c, r) of the TX window.
  uint32_t tx(int c, int r) { return pixel(c, 182 + r); }
  // Every pixel of the screen, row by row.
  std::vector<uint32_t> screen();
  // True when the medium-font text at (x, y) in colour index 0 is what the screen shows there.
  bool showsLabel(int x, int y, const char* text);
  // The key in the push-back slot or the keyboard queue (0 when none).
  uint8_t nextKey();
};

inline constexpr uint32_t rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }
inline constexpr uint32_t kGrey = rgb(128, 128, 128);
inline constexpr uint32_t kWhite = rgb(255, 255, 255);
inline constexpr uint32_t kBlack = 0;

}  // namespace quelm::testing
