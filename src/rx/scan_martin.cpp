// Martin: gap, green, blue, red. In the standard line a porch comes before green and a separator
// before blue and before red: the decoder skips them (states 2, 8 and 9; scan_skips.cpp).
#include "rx/decoder_steps.h"
#include "rx/line_ring.h"

namespace quelm::decoder {

namespace {

constexpr uint8_t kPorch = 2;          // skipping the porch, then green (4)
constexpr uint8_t kAfterHeader = 7;    // the first sample after a VIS header
constexpr uint8_t kBlueSeparator = 8;  // skipping the separator, then blue (5)
constexpr uint8_t kRedSeparator = 9;   // skipping the separator, then red (3)

}  // namespace

void loadMartinScan(Receiver& r, int m) {
  r.scan = martinScan(m, r.mode, r.standardLines);
  if (r.scan.standard) r.vis.stateAfterVis = kAfterHeader;
}

void stepMartin(Receiver& r, uint8_t px) {
  DecoderState& dec = r.decoder;
  const StandardScan& scan = r.scan;
  const unsigned c = dec.sampleCounter;
  switch (dec.decoderState) {
    case 1:
      sync(r);
      // Locked: green began `counterAfterSync` pixels ago in the station's own line.
      if (dec.decoderState != 1 && scan.standard) joinLate(r, dec.sampleCounter * r.mode.pixelTime, scan.porch, kPorch, 4);
      break;
    case 4:
      if (scanned(r, dec.lineG, c, px)) {
        dec.sampleCounter = 0;
        skip(r, kBlueSeparator, 5, scan.separator);
      }
      break;
    case 5:
      if (scanned(r, dec.lineB, c, px)) {
        dec.sampleCounter = 0;
        skip(r, kRedSeparator, 3, scan.separator);
      }
      break;
    case 3:
      emitPixel(px, get(dec.lineG, c), get(dec.lineB, c));
      if (scanned(r, dec.lineR, c, px)) {
        gapStart(r);
        dec.decoderState = 6;
      }
      break;
    case 6:
      if (++dec.sampleCounter == dec.gapEnd) {
        endOfLine(r, 4);
        if (dec.decoderState == 4 && scan.standard) skip(r, kPorch, 4, scan.porch);
      }
      break;
    case kAfterHeader:
      // The header's end: green would have begun `counterAfterVis` pixels before this sample in
      // the station's own line; the standard line puts it a porch later. Columns already passed
      // are read back.
      joinLateAfterHeader(r, c * r.mode.pixelTime + r.visDecoder.sampleLength, scan.porch, kPorch, 4, dec.lineG);
      break;
    case kPorch:
    case kBlueSeparator:
    case kRedSeparator: skipStep(r); break;
    default: idle(r);
  }
}

}  // namespace quelm::decoder
