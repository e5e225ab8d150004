// The first columns of the line after a VIS header, read back from the input: the header is
// taken a little after the sender's line began, when the audio of those columns has passed.
#pragma once

#include <array>
#include <cstdint>

#include "rx/receiver_state.h"

namespace quelm {

// Columns [0, columns) of `line` from what the frequency-measuring input heard of a scan that
// began at count `scanStart`, a sample of `pixel` counts a column. Nothing without the input's
// history (the edge-timing input keeps none).
void readBackColumns(Receiver& r, std::array<uint8_t, kChannelBufferSize>& line, unsigned columns, double scanStart,
                     double pixel);

// The line after a header began at count `lineAt` in the column `counterAfterVis` of its first
// scan, in a standard line whose first scan begins with the line (SC-2 180, Robot colour): its
// columns before that, read back.
void readBackLineStart(Receiver& r, double lineAt);

}  // namespace quelm
