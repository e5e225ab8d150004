// The edge-timing demodulator: the comparator's edges, timed on timer channel 0, become samples
// of the sample interval the decoder asks for, each with a level from 0 to 512 that falls
// linearly with the audio frequency. Both handlers run with interrupts off and hand every
// sample to decodeSample().
#pragma once

#include <cstdint>

namespace quelm {

struct DemodulatorState;

inline constexpr uint16_t kMaxHalfPeriod = 1255;
inline constexpr uint16_t kSilenceHalfPeriod = 627;  // 1903 Hz, a mid level

// The modem-status interrupt handler of the radio interface's line.
void edgeInterrupt();
// The timer-tick handler on vector 8; hands the tick on to the previous handler.
void tickInterrupt();
// Turns rawLevel (holding a mean half period) into a level and updates the level filter.
void convertSample();
// The same for a half period given without the mode's periodCorrection, which makes up for the
// edge timing's rounded-down sampleDivisor: the frequency-measuring input's half periods have no
// such bias.
void convertHalfPeriod(uint16_t halfPeriod);
// The 8-bit brightness of the last sample: 0 for 1500 Hz, 255 for 2300 Hz.
uint8_t pixelLevel();
// Start values for a reception.
void resetDemodulator();

// Steps shared by the receiver's handlers: the present time on the receiver's time scale (read
// from timer channel 0, with the wrap test) into edgeTime; the end of the next sample interval;
// a finished sample handed to the decoder.
void latchEdgeTime(DemodulatorState& d);
void advanceSampleEnd(DemodulatorState& d);
void deliverSample(DemodulatorState& d);

// The vector 8 handler to chain to (saved when the tick handler was installed).
void setPreviousTickHandler(void (*handler)());

}  // namespace quelm
