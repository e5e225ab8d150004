// The label drawn on the TX window when a transmission starts, and sent with the picture: the
// callsign on blue and, where chosen, a grey ramp with the header text.
#pragma once

#include <cstdint>
#include <vector>

namespace quelm {

void drawHeaderLabel(int modeIndex);

// The TX window's rows that the label of a mode covers, kept so that they can be put back.
struct UnderLabel {
  int rows = 0;
  std::vector<uint8_t> pixels;  // screen format, 319 pixels a row
};
UnderLabel keepUnderLabel(int modeIndex);
void putBackUnderLabel(const UnderLabel& kept);

}  // namespace quelm
