// The PD line: gap (sync and porch), luminance of the even row, R-Y, B-Y, luminance of the odd
// row; the two rows are stored at the end of the line. "c" is the sample counter.
#include <array>

#include "core/station_config.h"
#include "modes/even_pixels.h"
#include "modes/further_modes.h"
#include "rx/decoder_steps.h"
#include "rx/line_ring.h"
#include "rx/wide_picture.h"

namespace quelm::decoder {

namespace {

// The scan each picture state receives (4, 5, 3, 7 in turn).
constexpr std::array<uint8_t, 8> kScanOfState = {0, 0, 0, 2, 0, 1, 0, 3};

// The last sample of a scan has been taken: the next scan, or after the fourth the two rows
// stored and the line gap.
void scanEnded(Receiver& r) {
  DecoderState& dec = r.decoder;
  dec.sampleCounter = 0;
  r.demod.sampleInterval = wideReception().pixelSteps.counts(r.mode, 0);
  switch (dec.decoderState) {
    case 4: dec.decoderState = 5; return;
    case 5: dec.decoderState = 3; return;
    case 3: dec.decoderState = 7; return;
    default: break;
  }
  storeRowPair(workingConfig().currentMode, dec.rowCounter);
  dec.sampleCounter = r.mode.pixelCount;
  afterLastChannel(r);
  if (++dec.rowCounter >= r.mode.lineCount) endPicture();
}

}  // namespace

void stepPd(Receiver& r, uint8_t px) {
  DecoderState& dec = r.decoder;
  switch (dec.decoderState) {
    case 3:
    case 4:
    case 5:
    case 7: {
      // A sample of a scan; the samples are spread evenly over it, as the pixels are sent.
      WideReception& wide = wideReception();
      const unsigned c = dec.sampleCounter;
      if (c < kWideColumns) wide.scans[kScanOfState[dec.decoderState]][c] = px;
      if (++dec.sampleCounter < r.mode.pixelCount)
        r.demod.sampleInterval = wide.pixelSteps.counts(r.mode, dec.sampleCounter);
      else
        scanEnded(r);
      break;
    }
    case 1:
    case 2: sync(r); break;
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
