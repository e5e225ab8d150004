// The edge-timing demodulator: the comparator's edges, timed on timer channel 0, become samples
// of the sample interval the decoder asks for, each with a level from 0 to 512 that falls
// linearly with the audio frequency. Both handlers run with interrupts off and hand every
// sample to decodeSample().
#pragma once

#include <cstdint>

namespace quelm {

// The modem-status interrupt handler of the radio interface's line.
void edgeInterrupt();
// The timer-tick handler on vector 8; hands the tick on to the previous handler.
void tickInterrupt();
// Turns rawLevel (holding a mean half period) into a level and updates the level filter.
void convertSample();
// The 8-bit brightness of the last sample: 0 for 1500 Hz, 255 for 2300 Hz.
uint8_t pixelLevel();
// Start values for a reception.
void resetDemodulator();

// The vector 8 handler to chain to (saved when the tick handler was installed).
void setPreviousTickHandler(void (*handler)());

}  // namespace quelm
