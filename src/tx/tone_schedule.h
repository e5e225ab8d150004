// The tone schedule: the picture in the TX window as slot requests for the emitter, in the line
// structure of the mode's scan type, read straight from the screen one row at a time.
#pragma once

namespace quelm {

// One picture of the mode, VIS header first; returns when the last line is sent or the operator
// stopped it (txRow is then kAbortedRow or beyond).
void sendPicture(int modeIndex);
// The VIS header alone: leader, break, leader, start bit, the eight bits of the mode's VIS code
// least significant first, stop bit; every slot as long as mode 0's pixelTime.
void sendVisHeader(int modeIndex);
// The same header in its published lengths (on_air standard): leader 300 ms, break 10 ms,
// leader 300 ms and ten bits of 30 ms on the mode's send clock; the stop bit's last two slots
// last a VIS slot each, as the lines after a header expect.
void sendStandardVisHeader(int modeIndex);

}  // namespace quelm
