#include "rx/wide_picture.h"

#include <algorithm>

#include "gfx/area_average.h"
#include "modes/further_modes.h"
#include "rx/line_ring.h"
#include "rx/studio_colour.h"

namespace quelm {

namespace {

WideReception reception;

void beginPicture(WidePicture& p, int mode) {
  p.mode = mode;
  p.width = modePictureWidth(mode);
  p.height = modePictureHeight(mode);
  p.rows = 0;
  p.rgb.assign(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3, 0);
  reception.fittedRows = 0;
}

// Publishes every row of the fitted view that the rows received so far complete.
void publishFittedRows(const WidePicture& p) {
  int& next = reception.fittedRows;
  std::array<uint8_t, kFittedColumns * 3> row{};
  while (next < kFittedRows && p.rows >= areaAverageRowsNeeded(p.height, kFittedRows, next)) {
    if (!areaAverageRows(p.rgb.data(), p.width, p.height, p.width * 3, row.data(), kFittedColumns, kFittedRows,
                         kFittedColumns * 3, next, 1))
      return;
    for (int x = 0; x < kFittedColumns; ++x) emitPixel(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    publishRowAs(static_cast<uint16_t>(next));
    ++next;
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
      const StudioRgb c = studioColour(y[k], s[1][k], s[2][k]);
      out[0] = c.r, out[1] = c.g, out[2] = c.b;
    }
  }
  p.rows = std::min(p.height, top + 2);
  publishFittedRows(p);
}

void finishWidePicture() {
  WidePicture& p = reception.inProgress;
  if (p.mode >= 0 && p.rows > 0) std::swap(reception.finished, p);
  p.mode = -1;
  p.rows = 0;
}

void resetWideReception() {
  reception.inProgress = WidePicture{};
  reception.finished = WidePicture{};
  reception.fittedRows = 0;
}

}  // namespace quelm
