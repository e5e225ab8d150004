#include "rx/wide_picture.h"

#include <algorithm>

#include "modes/further_modes.h"
#include "rx/line_ring.h"
#include "rx/robot_colour_published.h"

namespace quelm {

namespace {

WideReception reception;

void beginPicture(WidePicture& p, int mode) {
  p.mode = mode;
  p.width = modePictureWidth(mode);
  p.height = modePictureHeight(mode);
  p.rows = 0;
  p.rgb.assign(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3, 0);
  reception.fitting = std::make_unique<AreaAverager>(p.width, p.height, reception.fitted.data(), kFittedColumns,
                                                     kFittedRows, kFittedColumns * 3);
  reception.fittedRows = 0;
}

// Fits the row just stored into the view and publishes every row of the view it completes.
void fitRow(const uint8_t* row) {
  reception.fitting->addRow(row);
  for (int& next = reception.fittedRows; next < reception.fitting->finishedRows(); ++next) {
    const uint8_t* fitted = &reception.fitted[static_cast<std::size_t>(next * kFittedColumns * 3)];
    for (int x = 0; x < kFittedColumns; ++x) emitPixel(fitted[3 * x], fitted[3 * x + 1], fitted[3 * x + 2]);
    publishRowAs(static_cast<uint16_t>(next));
  }
}

}  // namespace

WideReception& wideReception() { return reception; }

void storeRowPair(int mode, int line) {
  WidePicture& p = reception.inProgress;
  if (line == 0 || p.mode != mode) beginPicture(p, mode);
  const int top = 2 * line;
  if (top >= p.height) return;
  const auto& s = reception.scans;
  for (int half = 0; half < 2 && top + half < p.height; ++half) {
    const auto& y = s[half == 0 ? 0 : 3];
    uint8_t* out = p.rgb.data() + static_cast<std::size_t>(top + half) * static_cast<std::size_t>(p.width) * 3;
    for (int x = 0; x < p.width; ++x, out += 3) {
      const auto k = static_cast<std::size_t>(x);
      const RobotRgb c = publishedRobotColour(y[k], s[1][k], s[2][k], true);
      out[0] = c.red, out[1] = c.green, out[2] = c.blue;
    }
    fitRow(p.rgb.data() + static_cast<std::size_t>(top + half) * static_cast<std::size_t>(p.width) * 3);
  }
  p.rows = std::min(p.height, top + 2);
}

void finishWidePicture() {
  WidePicture& p = reception.inProgress;
  if (p.mode >= 0 && p.rows > 0) std::swap(reception.finished, p);
  p.mode = -1;
  p.rows = 0;
}

void resetWideReception() { reception = WideReception{}; }

}  // namespace quelm
