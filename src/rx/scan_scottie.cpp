// Scottie: after the sync red, then green and blue of the next line, then the gap. In the
// standard line a porch comes before red and a separator before green and before blue: the
// decoder skips them (states 2, 8 and 9) in samples of at most a pixel time, so that every
// sample's level stays one the level filter and the VIS decoder can take.
#include "rx/decoder_steps.h"
#include "rx/line_ring.h"

namespace quelm::decoder {

namespace {

constexpr uint8_t kPorch = 2;           // skipping the porch, then red (3)
constexpr uint8_t kAfterHeader = 7;     // the first sample after a VIS header
constexpr uint8_t kGreenSeparator = 8;  // skipping the separator, then green (4)
constexpr uint8_t kBlueSeparator = 9;   // skipping the separator, then blue (5)

uint8_t scanAfter(uint8_t skipState) { return skipState == kPorch ? 3 : skipState == kGreenSeparator ? 4 : 5; }

void scanStart(Receiver& r, uint8_t state) {
  r.decoder.decoderState = state;
  r.demod.sampleInterval = r.scottieScan.pixelTime;
}

// Keeps the sample of column c in `line`; true when it was the scan's last.
bool scanned(Receiver& r, std::array<uint8_t, kChannelBufferSize>& line, unsigned c, uint8_t px) {
  put(line, c, px);
  if (++r.decoder.sampleCounter == r.scottieScan.stretchColumn) ++r.demod.sampleInterval;
  return r.decoder.sampleCounter == r.mode.pixelCount;
}

// The next piece of the skip: the counts left in equal samples of at most a pixel time.
void nextSkipSample(Receiver& r) {
  DecoderState& dec = r.decoder;
  const uint32_t pixel = r.scottieScan.pixelTime;
  const uint32_t samples = (dec.skipCounts + pixel - 1) / pixel;
  r.demod.sampleInterval = static_cast<uint16_t>(dec.skipCounts / samples);
  dec.skipCounts = static_cast<uint16_t>(dec.skipCounts - r.demod.sampleInterval);
}

// Skips `counts`, then scans in the state that follows `skipState`.
void skip(Receiver& r, uint8_t skipState, uint32_t counts) {
  if (counts == 0) {
    scanStart(r, scanAfter(skipState));
    return;
  }
  r.decoder.decoderState = skipState;
  r.decoder.skipCounts = static_cast<uint16_t>(counts);
  nextSkipSample(r);
}

// The decoder stands `elapsed` counts past the start of a scan in the station's own line, and the
// standard line starts that scan `delay` counts later: skips the rest of the delay, or joins the
// scan at the next whole pixel.
void joinLate(Receiver& r, uint32_t elapsed, uint32_t delay, uint8_t skipState) {
  uint32_t column = 0, counts = delay - elapsed;
  if (elapsed > delay) {
    const uint32_t pixel = r.scottieScan.pixelTime, late = elapsed - delay;
    column = (late + pixel - 1) / pixel;
    counts = column * pixel - late;
  }
  r.decoder.sampleCounter = static_cast<uint16_t>(column);
  skip(r, skipState, counts);
}

}  // namespace

void loadScottieScan(Receiver& r, int m) {
  r.scottieScan = scottieScan(m, r.mode, r.standardScottieLines);
  if (r.scottieScan.standard) r.vis.stateAfterVis = kAfterHeader;
}

void stepScottie(Receiver& r, uint8_t px) {
  DecoderState& dec = r.decoder;
  const ScottieScan& scan = r.scottieScan;
  const unsigned c = dec.sampleCounter;
  switch (dec.decoderState) {
    case 1:
      sync(r);
      // Locked: red began `counterAfterSync` pixels ago in the station's own line.
      if (dec.decoderState != 1) dec.rowOpen = false;
      if (dec.decoderState != 1 && scan.standard) joinLate(r, dec.sampleCounter * r.mode.pixelTime, scan.porch, kPorch);
      break;
    case 3:
      if (dec.rowCounter != 0) emitPixel(px, get(dec.lineG, c), get(dec.lineB, c));
      if (scanned(r, dec.lineR, c, px)) {
        dec.sampleCounter = 0;
        skip(r, kGreenSeparator, scan.separator);
      }
      break;
    case 4:
      if (scanned(r, dec.lineG, c, px)) {
        dec.sampleCounter = 0;
        skip(r, kBlueSeparator, scan.separator);
      }
      break;
    case 5:
      if (scanned(r, dec.lineB, c, px)) {
        gapStart(r);
        dec.decoderState = 6;
      }
      break;
    case 6:
      if (++dec.sampleCounter == dec.gapEnd) {
        endOfLine(r, 3);
        if (dec.decoderState == 3 && scan.standard) skip(r, kPorch, scan.porch);
      }
      break;
    case kAfterHeader:
      // The header is seen to end a fixed time after its last 1200 Hz tone, the stop bit in the
      // station's own line, where green would have begun `counterAfterVis` pixels before this
      // sample; the standard line goes on with a sync, so green follows a separator later.
      joinLate(r, c * r.mode.pixelTime + r.visDecoder.sampleLength, scan.separator, kGreenSeparator);
      dec.rowOpen = true;
      break;
    case kPorch:
    case kGreenSeparator:
    case kBlueSeparator:
      if (dec.skipCounts == 0)
        scanStart(r, scanAfter(dec.decoderState));
      else
        nextSkipSample(r);
      break;
    default: idle(r);
  }
}

}  // namespace quelm::decoder
