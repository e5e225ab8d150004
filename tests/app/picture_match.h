// How well a received picture matches the TX window that was sent.
#pragma once

#include <cstdint>
#include <vector>

#include "tool_run.h"

namespace quelm::testing {

struct Match {
  double psnr;  // dB
  int dx, dy;   // where the received rows lie against the sent ones
};

// PSNR of the received picture against the sent window (319 x 256, 0x00RRGGBB) over rows
// [firstRow, lastRow] (columns 6 to 312), at the best shift within 20 rows and 6 columns; a
// monochrome picture is compared with the sent window's luminance.
Match bestMatch(const Png& received, const std::vector<uint32_t>& sent, int firstRow, int lastRow, bool monochrome);

}  // namespace quelm::testing
