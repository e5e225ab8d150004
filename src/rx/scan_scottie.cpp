// Scottie: after the sync red, then green and blue of the next line, then the gap. In the
// standard line a porch comes before red and a separator before green and before blue: the
// decoder skips them (states 2, 8 and 9; scan_skips.cpp).
#include "rx/decoder_steps.h"
#include "rx/line_ring.h"

namespace quelm::decoder {

namespace {

constexpr uint8_t kPorch = 2;           // skipping the porch, then red (3)
constexpr uint8_t kAfterHeader = 7;     // the first sample after a VIS header
constexpr uint8_t kGreenSeparator = 8;  // skipping the separator, then green (4)
constexpr uint8_t kBlueSeparator = 9;   // skipping the separator, then blue (5)

}  // namespace

void loadScottieScan(Receiver& r, int m) {
  r.scan = scottieScan(m, r.mode, r.standardLines);
  if (r.scan.standard) r.vis.stateAfterVis = kAfterHeader;
}

void stepScottie(Receiver& r, uint8_t px) {
  DecoderState& dec = r.decoder;
  const StandardScan& scan = r.scan;
  const unsigned c = dec.sampleCounter;
  switch (dec.decoderState) {
    case 1:
      sync(r);
      // Locked: red began `counterAfterSync` pixels ago in the station's own line.
      if (dec.decoderState != 1) dec.rowOpen = dec.rowZeroHeld = false;
      if (dec.decoderState != 1 && scan.standard) joinLate(r, dec.sampleCounter * r.mode.pixelTime, scan.porch, kPorch, 3);
      break;
    case 3:
      if (dec.rowCounter != 0 || dec.rowZeroHeld) emitPixel(px, get(dec.lineG, c), get(dec.lineB, c));
      if (scanned(r, dec.lineR, c, px)) {
        dec.rowZeroHeld = false;
        dec.sampleCounter = 0;
        skip(r, kGreenSeparator, 4, scan.separator);
      }
      break;
    case 4:
      if (scanned(r, dec.lineG, c, px)) {
        dec.sampleCounter = 0;
        skip(r, kBlueSeparator, 5, scan.separator);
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
        if (dec.decoderState == 3 && scan.standard) skip(r, kPorch, 3, scan.porch);
      }
      break;
    case kAfterHeader:
      // The header is seen to end a fixed time after its last 1200 Hz tone, the stop bit in the
      // station's own line, where green would have begun `counterAfterVis` pixels before this
      // sample; the standard line goes on with a sync, so green follows a separator later. Columns
      // already passed are read back.
      joinLateAfterHeader(r, c * r.mode.pixelTime + r.visDecoder.sampleLength, scan.separator, kGreenSeparator, 4,
                          dec.lineG);
      dec.rowOpen = dec.rowZeroHeld = true;
      break;
    case kPorch:
    case kGreenSeparator:
    case kBlueSeparator:
      skipStep(r);
      break;
    default: idle(r);
  }
}

}  // namespace quelm::decoder
