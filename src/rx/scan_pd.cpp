// The PD line: gap (sync and porch), luminance of the even row, R-Y, B-Y, luminance of the odd
// row; the two rows are stored at the end of the line. "c" is the sample counter.
#include "core/station_config.h"
#include "modes/even_pixels.h"
#include "modes/further_modes.h"
#include "rx/decoder_steps.h"
#include "rx/line_ring.h"
#include "rx/wide_picture.h"

namespace quelm::decoder {

namespace {

// One sample of scan `scan`; true when the scan is complete. The samples are spread evenly
// over the scan, as the pixels are sent.
bool scanSample(Receiver& r, int scan, uint8_t px) {
  DecoderState& dec = r.decoder;
  WideReception& wide = wideReception();
  const unsigned c = dec.sampleCounter;
  if (c < kWideColumns) wide.scans[static_cast<std::size_t>(scan)][c] = px;
  ++dec.sampleCounter;
  if (dec.sampleCounter < r.mode.pixelCount) {
    r.demod.sampleInterval = wide.pixelSteps.counts(r.mode, dec.sampleCounter);
    return false;
  }
  dec.sampleCounter = 0;
  r.demod.sampleInterval = wide.pixelSteps.counts(r.mode, 0);
  return true;
}

}  // namespace

void stepPd(Receiver& r, uint8_t px) {
  DecoderState& dec = r.decoder;
  switch (dec.decoderState) {
    case 1:
    case 2: sync(r); break;
    case 4:
      if (scanSample(r, 0, px)) dec.decoderState = 5;
      break;
    case 5:
      if (scanSample(r, 1, px)) dec.decoderState = 3;
      break;
    case 3:
      if (scanSample(r, 2, px)) dec.decoderState = 7;
      break;
    case 7:
      if (!scanSample(r, 3, px)) break;
      storeRowPair(workingConfig().currentMode, dec.rowCounter);
      dec.sampleCounter = r.mode.pixelCount;
      afterLastChannel(r);
      if (++dec.rowCounter >= r.mode.lineCount) endPicture();
      break;
    case 6:
      if (++dec.sampleCounter >= dec.gapEnd) {
        dec.sampleCounter = 0;
        r.demod.sampleInterval =
            static_cast<uint16_t>(wideReception().pixelSteps.counts(r.mode, 0) + furtherMode(workingConfig().currentMode).gapEndLead);
        dec.decoderState = 4;
      }
      break;
    default: idle(r);
  }
}

}  // namespace quelm::decoder
