/*
 * Times the comparator's edges on a clock that counts downward, so a later time is the smaller
 * number. edgeInterrupt() gathers half periods in periodSum and, once an edge lies past sampleEnd,
 * turns the sum into a mean, converts it and hands the sample to the decoder. tickInterrupt()
 * keeps the clock's high word and fills pauses with mid-level samples. Both work on the receiver's
 * one DemodulatorState, which resetDemodulator() prepares for a reception.
 */
#include "rx/demodulator.h"

#include "platform/pc_operations.h"
#include "rx/half_period_level.h"
#include "rx/line_decoder.h"
#include "rx/receiver_state.h"
#include "rx/sync_track.h"

namespace quelm {

namespace {

void (*previousTick)() = nullptr;

uint16_t high(uint32_t t) { return static_cast<uint16_t>(t >> 16); }
uint16_t low(uint32_t t) { return static_cast<uint16_t>(t); }
uint16_t square(uint16_t v) { return static_cast<uint16_t>(v * v); }

// Lowers the high words of all times by 0x1000, which lifts them near the top of the range and
// keeps their differences.
void rebase(DemodulatorState& d) {
  // High words 3 and 5 become 0xF003 and 0xF005, still 2 apart. The three times and tickHigh must
  // move together, since they are compared with and subtracted from each other.
  auto lower = [](uint32_t t) { return (static_cast<uint32_t>(static_cast<uint16_t>(high(t) - 0x1000)) << 16) | low(t); };
  d.prevEdgeTime = lower(d.prevEdgeTime);
  d.edgeTime = lower(d.edgeTime);
  d.sampleEnd = lower(d.sampleEnd);
  d.tickHigh = static_cast<uint16_t>(d.tickHigh - 0x1000);
}

}  // namespace

void advanceSampleEnd(DemodulatorState& d) {
  d.sampleEnd -= d.sampleInterval;
  if (high(d.sampleEnd) < 4) rebase(d);
}

void deliverSample(DemodulatorState& d) {
  ++d.samples;
  decodeSample();
}

// A tick spans two passes of the 16-bit count. A time that seems earlier than the previous edge
// means the second pass has begun, so the high word drops by one, and wrapFlag keeps it so until
// the next tick.
void latchEdgeTime(DemodulatorState& d) {
  const uint16_t count = platform::readTimerChannel0();
  d.edgeTime = (static_cast<uint32_t>(static_cast<uint16_t>(d.tickHigh - d.wrapFlag)) << 16) | count;
  if (high(d.edgeTime) < 4) rebase(d);
  if (d.prevEdgeTime < d.edgeTime) {
    d.edgeTime -= 0x10000;
    d.wrapFlag = 1;
  }
}

void setPreviousTickHandler(void (*handler)()) { previousTick = handler; }

void edgeInterrupt() {
  Receiver& r = receiver();
  DemodulatorState& d = r.demod;
  latchEdgeTime(d);
  const uint32_t span = d.prevEdgeTime - d.edgeTime;
  d.lastHalfPeriod = span > kMaxHalfPeriod ? kMaxHalfPeriod : static_cast<uint16_t>(span);
  d.prevEdgeTime = d.edgeTime;
  const uint16_t half8 = d.lastHalfPeriod >> 3;
  // Weights each half period by its own length, both divided by 8 to fit 16 bits. With a
  // sampleDivisor of 20, two half periods of 640 add 80 * 80 = 6400 each, and 12800 / 20 gives the
  // mean of 640 again.
  if (d.edgeTime >= d.sampleEnd) {
    d.periodSum = static_cast<uint16_t>(d.periodSum + square(half8));
  } else if (d.sampleInterval != 0) {
    // The half period straddles the sample's end: the part before it completes this sample, and
    // the part after it starts the next sum.
    const uint16_t after = static_cast<uint16_t>(low(d.sampleEnd) - low(d.edgeTime));
    const uint16_t before = static_cast<uint16_t>(d.lastHalfPeriod - after);
    if (before >= d.sampleInterval || d.sampleDivisor == 0)
      d.rawLevel = d.lastHalfPeriod;
    else
      d.rawLevel = static_cast<uint16_t>(static_cast<uint16_t>(d.periodSum + half8 * (before >> 3)) / d.sampleDivisor);
    d.periodSum = static_cast<uint16_t>((after >> 3) * half8);
    convertSample();
    deliverSample(d);
    // The decoder may change sampleInterval while it takes a sample, so the interval is read
    // afresh for each further sample that ended before this edge.
    while (d.sampleInterval != 0 && d.sampleEnd - d.edgeTime > d.sampleInterval) {
      d.rawLevel = d.lastHalfPeriod;
      convertSample();
      advanceSampleEnd(d);
      deliverSample(d);
      d.periodSum = static_cast<uint16_t>((static_cast<uint16_t>(low(d.sampleEnd) - low(d.edgeTime)) >> 3) * half8);
    }
    advanceSampleEnd(d);
  }
  // Reading the modem status clears the UART's request. The second read clears one raised before
  // the end of interrupt, which would otherwise hold the line active and block the next
  // edge-triggered interrupt.
  platform::readModemStatus(r.uartBase);
  platform::endOfInterrupt(r.secondController);
  platform::readModemStatus(r.uartBase);
}

void tickInterrupt() {
  DemodulatorState& d = receiver().demod;
  d.wrapFlag = 0;
  d.tickHigh = static_cast<uint16_t>(d.tickHigh - 2);
  d.edgeTime = (static_cast<uint32_t>(d.tickHigh) << 16) | 0xFFFF;
  // No edge has closed the pending sample for more than 0x8000 counts, so the input is silent; the
  // samples made up here keep the decoder's timing going.
  if (d.edgeTime < d.sampleEnd - 0x8000) {
    while (d.sampleInterval != 0 && d.sampleEnd - d.edgeTime > d.sampleInterval) {
      d.rawLevel = kSilenceHalfPeriod;
      convertSample();
      advanceSampleEnd(d);
      deliverSample(d);
    }
  }
  if (previousTick) previousTick();
}

void convertSample() {
  const Receiver& r = receiver();
  convertHalfPeriod(static_cast<uint16_t>(r.demod.rawLevel - r.mode.periodCorrection));
}

void convertHalfPeriod(uint16_t p) { convertHalfPeriod(receiver().demod, p); }

uint8_t pixelLevel() { return levelBrightness(receiver().demod.rawLevel); }

// sampleInterval must be set beforehand, as the divisor and the first sampleEnd come from it. The
// divisor is a 64th because both factors in periodSum are divided by 8.
void resetDemodulator() {
  DemodulatorState& d = receiver().demod;
  d.filteredLevel = d.filterSum = d.filterB = d.filterOut = d.lastHalfPeriod = 1335;
  d.filterA = 0;
  d.sampleDivisor = d.sampleInterval / 64;
  d.prevEdgeTime = d.edgeTime = 0xFFFFFFFF;
  d.tickHigh = 0xFFFF;
  d.wrapFlag = 0;
  d.sampleEnd = 0xFFFFFFFF - d.sampleInterval;
  d.periodSum = 0;
  d.openLength = d.sampleInterval;
  d.samples = 0;
  // What was measured of an earlier signal does not hold for the next.
  Receiver& r = receiver();
  r.offset = FrequencyOffset{};
  r.visCorrelator = VisCorrelator{};
  r.sampleEndTime = 0;
  clearSyncTrack();
}

}  // namespace quelm
