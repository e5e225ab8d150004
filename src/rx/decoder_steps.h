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

// The counter has moved on by one: from the loaded scan's stretch column on, samples last a
// count longer.
inline void stretchTest(Receiver& r) {
  if (r.decoder.sampleCounter == r.scan.stretchColumn) ++r.demod.sampleInterval;
}
// The same for paths that advance by two.
inline void stretchTestEven(Receiver& r) {
  if (r.decoder.sampleCounter == (r.scan.stretchColumn & ~1u)) ++r.demod.sampleInterval;
}
inline void nextSample(Receiver& r) {
  ++r.decoder.sampleCounter;
  stretchTest(r);
}
inline void channelStart(Receiver& r) { r.demod.sampleInterval = r.scan.pixelTime; }
inline void gapStart(Receiver& r) { r.demod.sampleInterval = r.mode.syncSlotTime; }
// The line's last scan has ended: the line gap follows in `gapState` (6 running free, 1 waiting
// for the sync), after the rest of the line the standard scans leave (scan_skips.cpp).
void toGap(Receiver& r, uint8_t gapState);
// The same in the state the F-Run setting gives.
void afterLastChannel(Receiver& r);
void idle(Receiver& r);
void sync(Receiver& r);
// State 6 has counted to gapEnd: publish the row and begin the next line in `firstState`.
void endOfLine(Receiver& r, uint8_t firstState);

// The standard lines (scan_skips.cpp). A scan begins in `state`; `scanned` keeps the sample of
// column c and is true when it was the scan's last.
void scanStart(Receiver& r, uint8_t state);
bool scanned(Receiver& r, std::array<uint8_t, kChannelBufferSize>& line, unsigned c, uint8_t px);
// Skips `counts` in `skipState`, then scans in `scanState` (or enters the line gap when that is
// state 1 or 6); skipStep takes the skip on.
void skip(Receiver& r, uint8_t skipState, uint8_t scanState, uint32_t counts);
void skipStep(Receiver& r);
// The decoder stands `elapsed` counts past the start of a scan in the station's own line, and the
// standard line starts that scan `delay` counts later (earlier where negative): skips the rest of
// the delay, or joins the scan at the next whole pixel.
void joinLate(Receiver& r, uint32_t elapsed, int32_t delay, uint8_t skipState, uint8_t scanState);
// The same for the first line after a VIS header, whose first scan's columns already passed are
// read back from the input into `line`.
void joinLateAfterHeader(Receiver& r, uint32_t elapsed, int32_t delay, uint8_t skipState, uint8_t scanState,
                         std::array<uint8_t, kChannelBufferSize>& line);
// The state that skips the rest of a standard line after its last scan.
inline constexpr uint8_t kLineEndSkip = 10;

void stepLuminance(Receiver& r, uint8_t px);
void stepRgb(Receiver& r, uint8_t px);
void stepMartin(Receiver& r, uint8_t px);
void stepScottie(Receiver& r, uint8_t px);
// Choose the Scottie or Martin scans of mode m for the standard line or the station's own.
void loadScottieScan(Receiver& r, int m);
void loadMartinScan(Receiver& r, int m);
// The same for the Robot colour and monochrome modes.
void loadRobotScan(Receiver& r, int m);
void stepRobotAlternating(Receiver& r, uint8_t px);
void stepRobotBoth(Receiver& r, uint8_t px);
void stepPd(Receiver& r, uint8_t px);

}  // namespace quelm::decoder
