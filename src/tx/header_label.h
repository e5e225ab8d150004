// The label drawn on the TX window when a transmission starts, and sent with the picture: the
// callsign on blue and, where chosen, a grey ramp with the header text.
#pragma once

namespace quelm {

void drawHeaderLabel(int modeIndex);

}  // namespace quelm
