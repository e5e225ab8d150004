// PD lines: porch 2.08 ms after a sync of the rest of the mode's gap (20 ms within a few
// hundredths of a pixel), then the luminance of the even row,
// R-Y and B-Y (the means of the row pair) and the luminance of the odd row, the pixels spread
// evenly over each scan; a line carries two rows. The progress marker runs along the TX window's
// row that the line is fitted into.
// Studio-range levels: luminance 16 + 219 Y / 255, differences 128 + 224 D / 255 of R-Y / 1.402
// and B-Y / 1.772, by the published weights.
#include <array>
#include <cmath>
#include <vector>

#include "core/mode_records.h"
#include "modes/even_pixels.h"
#include "modes/further_modes.h"
#include "modes/mode_table.h"
#include "tx/full_picture.h"
#include "tx/progress_marker.h"
#include "tx/standard_line.h"
#include "tx/schedule_steps.h"
#include "tx/tone_divisors.h"
#include "tx/tx_keys.h"

namespace quelm {

namespace {

constexpr double kPorchSeconds = 0.00208;

uint8_t level(double v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 255 ? 255 : std::lround(v)); }

struct Studio {
  double y, redDiff, blueDiff;
};

Studio studio(const uint8_t* p) {
  const double y = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
  return {16 + 219.0 / 255.0 * y, 128 + 224.0 / 255.0 * (p[0] - y) / 1.402, 128 + 224.0 / 255.0 * (p[2] - y) / 1.772};
}

}  // namespace

void sendPd(int modeIndex) {
  ScheduleState& s = transmitter().schedule;
  const ModeDescriptor& mode = modeDescriptor(modeIndex);
  const int width = modePictureWidth(modeIndex), height = modePictureHeight(modeIndex);
  const std::vector<uint8_t> picture = takeFullTransmitPicture(modeIndex);
  if (picture.empty()) return;
  const auto gap = static_cast<uint16_t>(gapCounts(mode));
  const auto porch = static_cast<uint16_t>(std::lround(kPorchSeconds * 2386360.0));
  const auto sync = static_cast<uint16_t>(gap - porch);
  beginStandardLines();
  std::array<std::vector<uint8_t>, 4> scans;
  for (auto& scan : scans) scan.resize(static_cast<std::size_t>(width));
  TxRows& r = s.rows;
  for (int line = 0; 2 * line + 1 < height && line < mode.lineCount; ++line) {
    // The window row the line's first row is fitted into carries the progress marker; a row
    // that two lines share is kept as shown once, before the marker went over it.
    const uint16_t row = static_cast<uint16_t>(2 * line * 256 / height), marked = s.txRow;
    s.lineStep = static_cast<uint16_t>(row - marked);
    s.txRow = row;
    if (line == 0 || s.lineStep != 0)
      for (uint16_t x = 0; x < kTxColumns; ++x) keepPixel(r.lineRed, r.lineGreen, r.lineBlue, x, txPixel(x));
    const uint8_t* even = &picture[static_cast<std::size_t>(2 * line * width * 3)];
    const uint8_t* odd = even + width * 3;
    for (int x = 0; x < width; ++x) {
      const Studio a = studio(even + 3 * x), b = studio(odd + 3 * x);
      const auto k = static_cast<std::size_t>(x);
      scans[0][k] = level(a.y);
      scans[1][k] = level((a.redDiff + b.redDiff) / 2);
      scans[2][k] = level((a.blueDiff + b.blueDiff) / 2);
      scans[3][k] = level(b.y);
    }
    requestTone(kToneSync, sync);
    if (pollTxKeys()) {
      abandonPicture(marked);
      return;
    }
    requestTone(kToneBlack, porch);
    // The marker runs along the row while its luminance is sent, as in the other modes.
    for (int x = 0; x < width; ++x) {
      requestTone(exactToneDivisors[scans[0][static_cast<std::size_t>(x)]], evenPixelCounts(mode, static_cast<unsigned>(x)));
      if (row == 0) continue;
      s.column = static_cast<uint16_t>(x * kTxColumns / width);
      markPixel(s.lineStep);
    }
    if (row != 0) s.rowScanned = true;
    r.shownRed = r.lineRed, r.shownGreen = r.lineGreen, r.shownBlue = r.lineBlue;
    for (std::size_t k = 1; k < scans.size(); ++k)
      for (int x = 0; x < width; ++x) requestTone(exactToneDivisors[scans[k][static_cast<std::size_t>(x)]], evenPixelCounts(mode, static_cast<unsigned>(x)));
  }
  restoreRow(s.txRow, 1);
  s.txRow = 255;
  // Three requests more, so that the last pixels are heard before the output goes off.
  for (int i = 0; i < 3; ++i) requestTone(kToneBlack, mode.pixelTime);
}

}  // namespace quelm
