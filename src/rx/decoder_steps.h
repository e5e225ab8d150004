// The steps the scan-type state machines share, and the machines themselves.
#pragma once

#include <cstdint>

#include "rx/receiver_state.h"

namespace quelm::decoder {

// Channel buffers hold 320 entries; indices beyond read 0 and are not written.
inline uint8_t get(const std::array<uint8_t, kChannelBufferSize>& b, unsigned i) { return i < b.size() ? b[i] : 0; }
inline void put(std::array<uint8_t, kChannelBufferSize>& b, unsigned i, uint8_t v) {
  if (i < b.size()) b[i] = v;
}

// The counter has moved on by one: from the stretch column on, samples last a count longer.
inline void stretchTest(Receiver& r) {
  if (r.decoder.sampleCounter == r.mode.stretchColumn) ++r.demod.sampleInterval;
}
// The same for paths that advance by two.
inline void stretchTestEven(Receiver& r) {
  if (r.decoder.sampleCounter == (r.mode.stretchColumn & ~1u)) ++r.demod.sampleInterval;
}
inline void nextSample(Receiver& r) {
  ++r.decoder.sampleCounter;
  stretchTest(r);
}
inline void channelStart(Receiver& r) { r.demod.sampleInterval = r.mode.pixelTime; }
inline void gapStart(Receiver& r) { r.demod.sampleInterval = r.mode.syncSlotTime; }
void afterLastChannel(Receiver& r);
void idle(Receiver& r);
void sync(Receiver& r);
// State 6 has counted to gapEnd: publish the row and begin the next line in `firstState`.
void endOfLine(Receiver& r, uint8_t firstState);

void stepLuminance(Receiver& r, uint8_t px);
void stepRgb(Receiver& r, uint8_t px);
void stepMartin(Receiver& r, uint8_t px);
void stepScottie(Receiver& r, uint8_t px);
// Chooses the Scottie scans of mode m for the standard line or the station's own.
void loadScottieScan(Receiver& r, int m);
void stepRobotAlternating(Receiver& r, uint8_t px);
void stepRobotBoth(Receiver& r, uint8_t px);
void stepPd(Receiver& r, uint8_t px);

}  // namespace quelm::decoder
