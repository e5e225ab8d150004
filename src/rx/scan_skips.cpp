// The standard lines: scans of the standard columns, and the porch and separators between them
// (and the rest of the line after the last scan) skipped in equal samples of at most a pixel
// time, so that every sample's level stays one the level filter and the VIS decoder can take.
#include "rx/decoder_steps.h"
#include "rx/heard_columns.h"

namespace quelm::decoder {

void scanStart(Receiver& r, uint8_t state) {
  r.decoder.decoderState = state;
  r.demod.sampleInterval = r.scan.pixelTime;
}

bool scanned(Receiver& r, std::array<uint8_t, kChannelBufferSize>& line, unsigned c, uint8_t px) {
  put(line, c, px);
  if (++r.decoder.sampleCounter == r.scan.stretchColumn) ++r.demod.sampleInterval;
  return r.decoder.sampleCounter == r.scan.columns;
}

namespace {

// The next piece of the skip: the counts left in equal samples of at most a pixel time.
void nextSkipSample(Receiver& r) {
  DecoderState& dec = r.decoder;
  const uint32_t pixel = r.scan.pixelTime;
  const uint32_t samples = (dec.skipCounts + pixel - 1) / pixel;
  r.demod.sampleInterval = static_cast<uint16_t>(dec.skipCounts / samples);
  dec.skipCounts = static_cast<uint16_t>(dec.skipCounts - r.demod.sampleInterval);
}

// What follows a skip: a scan, or the line gap.
void afterSkip(Receiver& r, uint8_t state) {
  if (state != 1 && state != 6) {
    scanStart(r, state);
    return;
  }
  gapStart(r);
  r.decoder.decoderState = state;
}

}  // namespace

void skip(Receiver& r, uint8_t skipState, uint8_t scanState, uint32_t counts) {
  if (counts == 0) {
    afterSkip(r, scanState);
    return;
  }
  r.decoder.decoderState = skipState;
  r.decoder.afterSkip = scanState;
  r.decoder.skipCounts = static_cast<uint16_t>(counts);
  nextSkipSample(r);
}

void skipStep(Receiver& r) {
  if (r.decoder.skipCounts == 0)
    afterSkip(r, r.decoder.afterSkip);
  else
    nextSkipSample(r);
}

void toGap(Receiver& r, uint8_t gapState) { skip(r, kLineEndSkip, gapState, r.scan.lineEnd); }

void joinLate(Receiver& r, uint32_t elapsed, int32_t delay, uint8_t skipState, uint8_t scanState) {
  const int64_t late = int64_t{elapsed} - delay;
  uint32_t column = 0, counts = static_cast<uint32_t>(-late);
  if (late > 0) {
    const uint32_t pixel = r.scan.pixelTime;
    column = static_cast<uint32_t>((late + pixel - 1) / pixel);
    counts = static_cast<uint32_t>(column * pixel - late);
  }
  r.decoder.sampleCounter = static_cast<uint16_t>(column);
  skip(r, skipState, scanState, counts);
}

void joinLateAfterHeader(Receiver& r, uint32_t elapsed, int32_t delay, uint8_t skipState, uint8_t scanState,
                         std::array<uint8_t, kChannelBufferSize>& line) {
  joinLate(r, elapsed, delay, skipState, scanState);
  const int64_t late = int64_t{elapsed} - delay;
  if (late > 0)
    readBackColumns(r, line, r.decoder.sampleCounter, r.sampleEndTime - static_cast<double>(late), r.scan.pixelTime);
}

}  // namespace quelm::decoder
