/*
 * Draws the callsign label, with an optional grey ramp and header text, over the top of the
 * picture and can undo it. keepUnderLabel must run before drawHeaderLabel and with the same mode,
 * because the mode decides how many rows are covered; putBackUnderLabel then writes the kept
 * pixels back.
 */
#include "tx/header_label.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "gfx/display_info.h"
#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/text.h"
#include "modes/mode_table.h"

namespace quelm {

namespace {

constexpr int kTop = 182;
constexpr int kLabelHeight = 13;

// The Robot modes send nothing above TX row 14: their label sits one label row lower.
bool isRobot(int modeIndex) {
  const uint8_t type = modeDescriptor(modeIndex).scanType;
  return type == kScanRobotAlt || type == kScanRobotBoth || (modeIndex >= 16 && modeIndex <= 19);
}

constexpr int kWindowWidth = 319;

}  // namespace

UnderLabel keepUnderLabel(int modeIndex) {
  UnderLabel kept;
  // A Robot label covers two label rows, the grey strip and the callsign below it, so 26 rows are
  // kept instead of 13.
  kept.rows = isRobot(modeIndex) ? 2 * kLabelHeight : kLabelHeight;
  const std::size_t rowBytes = static_cast<std::size_t>(kWindowWidth * displayInfo().bytesPerPixel);
  kept.pixels.resize(rowBytes * static_cast<std::size_t>(kept.rows));
  for (int r = 0; r < kept.rows; ++r) {
    ReadRow(kTop + r, 0, kWindowWidth);
    std::copy_n(RowBuffer().begin(), rowBytes, kept.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * r));
  }
  return kept;
}

void putBackUnderLabel(const UnderLabel& kept) {
  // With nothing kept there is no row to write, and the division below would be by zero.
  if (kept.rows == 0) return;
  const std::size_t rowBytes = kept.pixels.size() / static_cast<std::size_t>(kept.rows);
  for (int r = 0; r < kept.rows; ++r) WriteRowFrom(kept.pixels.data() + rowBytes * r, kTop + r, 0, kWindowWidth);
}

void drawHeaderLabel(int modeIndex) {
  const bool robot = isRobot(modeIndex);
  int y0 = kTop;
  if (robot) {
    FillRect(0, kTop, 319, kTop + kLabelHeight - 1, 128, 128, 128);
    y0 = kTop + kLabelHeight;
  }
  std::array<char, 9> callsign = workingConfig().callsign;
  callsign.back() = '\0';
  // Nine pixels a character plus a margin: six characters give 60. The cut to eight characters
  // above limits w to 78, which keeps 300 - w positive.
  const int w = 9 * static_cast<int>(std::strlen(callsign.data())) + 6;
  FillRect(0, y0, w, y0 + kLabelHeight - 1, 0, 0, 255);
  textCursor() = {2, y0};
  DrawText(callsign.data(), kMediumFont, kNoBackgroundColour);
  if (!(workingConfig().stationFlags & kFlagGreyScale) || robot) return;
  int index = 0;
  for (int i = 0; i < 319 - w; ++i) {
    // Grey rises in steps of 16 and reaches 256, capped to 255, at i = 300 - w, leaving the last
    // 19 pixels white. With w = 60 the first step comes at i = 15.
    unsigned g = (static_cast<unsigned>(i) * 256u / static_cast<unsigned>(300 - w)) & 0x1F0u;
    if (g > 255) g = 255;
    index = RowPutRgb(index, static_cast<uint8_t>(g), static_cast<uint8_t>(g), static_cast<uint8_t>(g));
  }
  // The ramp is built once in the row buffer and written to the 13 rows; the header text must
  // follow, or the ramp would cover it.
  for (int y = kTop; y < kTop + kLabelHeight; ++y) WriteRow(y, w, 319 - w);
  const auto& header = station().headerText;
  if (header[0] != '\0') {
    textCursor() = {w + 10, kTop};
    DrawText(header.data(), kMediumFont, kNoBackgroundColour);
  }
}

}  // namespace quelm
