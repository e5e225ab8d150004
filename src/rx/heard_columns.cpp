/*
 * Rebuilds columns whose samples had gone by before their line was begun, from the mean half
 * period the input measured over each column, turned into brightness through the level table.
 */
#include "rx/heard_columns.h"

#include "modes/mode_table.h"
#include "platform/receive_poll.h"
#include "rx/half_period_level.h"

namespace quelm {

void readBackColumns(Receiver& r, std::array<uint8_t, kChannelBufferSize>& line, unsigned columns, double scanStart,
                     double pixel) {
  if (!r.followSignal) return;
  for (unsigned c = 0; c < columns && c < line.size(); ++c) {
    const double from = scanStart + c * pixel;
    const double p = platform::measuredHalfPeriodAt(from, from + pixel);
    line[c] = levelBrightness(halfPeriodLevel(roundedHalfPeriod(p)));
  }
}

void readBackLineStart(Receiver& r, double lineAt) {
  if (!r.scan.standard) return;
  DecoderState& dec = r.decoder;
  const unsigned k = r.vis.counterAfterVis;
  const double pixel = r.mode.pixelTime;
  // lineAt is the start of column k, so the scan began k pixels before it: with k = 3, columns 0
  // to 2 are filled.
  if (dec.decoderType == kScanRgb) readBackColumns(r, dec.lineR, k, lineAt - k * pixel, pixel);
  if (dec.decoderType == kScanRobotAlt || dec.decoderType == kScanRobotBoth)
    readBackColumns(r, dec.lineG, k, lineAt - k * pixel, pixel);
}

}  // namespace quelm
