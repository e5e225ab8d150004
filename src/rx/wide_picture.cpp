/*
 * Builds a wide picture pair by pair of rows and, alongside it, the reduced view for the RX
 * window. storeRowPair converts a line's four scans into full rows and hands each to the area
 * averager, whose finished rows are published at once. The state is shared in `reception`, and
 * finishWidePicture swaps a completed picture aside.
 */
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
  // The averager writes into reception.fitted and starts from its first row, so the published
  // count restarts with it.
  reception.fitting = std::make_unique<AreaAverager>(p.width, p.height, reception.fitted.data(), kFittedColumns,
                                                     kFittedRows, kFittedColumns * 3);
  reception.fittedRows = 0;
}

// Fits the row just stored into the view and publishes every row of the view it completes.
void fitRow(const uint8_t* row) {
  reception.fitting->addRow(row);
  for (int& next = reception.fittedRows; next < reception.fitting->finishedRows(); ++next) {
    emitPixels(&reception.fitted[static_cast<std::size_t>(next * kFittedColumns * 3)], kFittedColumns);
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
  const std::size_t rowBytes = static_cast<std::size_t>(p.width) * 3;
  uint8_t* first = p.rgb.data() + static_cast<std::size_t>(top) * rowBytes;
  uint8_t* second = top + 1 < p.height ? first + rowBytes : nullptr;
  publishedStudioRowPair(s[0].data(), s[3].data(), s[1].data(), s[2].data(), p.width, first, second);
  fitRow(first);
  if (second) fitRow(second);
  p.rows = std::min(p.height, top + 2);
}

void finishWidePicture() {
  WidePicture& p = reception.inProgress;
  if (p.mode >= 0 && p.rows > 0) std::swap(reception.finished, p);
  // Mode -1 makes the next line stored begin a new picture, whatever its number.
  p.mode = -1;
  p.rows = 0;
}

void resetWideReception() { reception = WideReception{}; }

}  // namespace quelm
