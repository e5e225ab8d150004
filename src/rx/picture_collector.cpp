/*
 * Empties the row ring in order, storing rows into one open picture until an end marker closes it.
 * The first row to arrive opens a picture; keep() decides whether it is handed over, stacked or
 * dropped, judging the evidence gathered beside the rows.
 */
#include "rx/picture_collector.h"

#include <algorithm>
#include <cstring>

#include "core/station_config.h"
#include "platform/pc_model.h"
#include "platform/virtual_counter.h"
#include "rx/receiver_state.h"
#include "rx/robot_redraw.h"
#include "rx/row_format.h"

namespace quelm {

namespace {

// Pixel n to positions 2n and 2n + 1, from pixel 159 down to 0.
void widen(uint8_t* row) {
  // Runs downward because it widens in place: upward, pixel 0's second copy would overwrite pixel
  // 1 before it was read.
  const int b = rowBytesPerPixel();
  for (int n = 159; n >= 0; --n) {
    std::memmove(row + 2 * n * b, row + n * b, static_cast<std::size_t>(b));
    std::memmove(row + (2 * n + 1) * b, row + n * b, static_cast<std::size_t>(b));
  }
}

}  // namespace

void PictureCollector::drain() {
  Receiver& r = receiver();
  for (;;) {
    {
      platform::InterruptsOff off;
      if (r.ring.ringPending == 0) return;
    }
    auto& slot = r.ring.slots[static_cast<std::size_t>(readSlot_)];
    const uint16_t row = static_cast<uint16_t>(slot[LineRing::kPixelBytes] | slot[LineRing::kPixelBytes + 1] << 8);
    if (!take_ && row != LineRing::kRedrawMarker) rowNumbers_.push_back(row);
    // Added before the marker is handled, so evidence in the end marker's slot still counts for
    // the picture it closes.
    addEvidence(r.ring.evidence[static_cast<std::size_t>(readSlot_)]);
    const auto take = [&](const uint8_t* pixels, int shown) {
      uint8_t line[LineRing::kPixelBytes];
      std::memcpy(line, pixels, sizeof line);
      if (r.mode.halfWidth) widen(line);
      addRow(line, shown);
      if (r.decoder.lineDoubling) addRow(line, shown + 1);
    };
    // Tested before the clamp, which would turn the end marker 0xFFFF into row 255. With line
    // doubling, the second copy of row 255 would be row 256, which addRow drops.
    if (row == LineRing::kEndMarker) endPicture();
    else if (row == LineRing::kRedrawMarker) redrawRobotRows(slot.data(), take);
    else take(slot.data(), std::min<int>(row, 255));
    readSlot_ = (readSlot_ + 1) % LineRing::kSlots;
    // The slot stays pending until its last use, so it is released only here.
    platform::InterruptsOff off;
    --r.ring.ringPending;
  }
}

void PictureCollector::addRow(const uint8_t* pixels, int row) {
  if (row < 0 || row >= kPictureHeight) return;
  if (!open_) {
    current_ = ReceivedPicture{};
    current_.mode = workingConfig().currentMode;
    current_.firstRowCount = platform::virtualCounter().now;
    current_.firstRow = row;
    std::fill(seen_.begin(), seen_.end(), false);
    open_ = true;
  }
  std::memcpy(current_.pixels.data() + static_cast<std::size_t>(row) * LineRing::kPixelBytes, pixels, LineRing::kPixelBytes);
  if (!seen_[static_cast<std::size_t>(row)]) {
    seen_[static_cast<std::size_t>(row)] = true;
    ++current_.rows;
  }
}

void PictureCollector::keep(const WidePicture& full) {
  const bool noise = receiver().followSignal && evidence_ == 0;
  // Cleared even when nothing is kept, so that it cannot vouch for the next picture.
  evidence_ = 0;
  if (open_ && current_.rows >= minRows_ && !noise) {
    current_.offsetHz = receiver().offset.hz;
    if (full.mode == current_.mode) current_.full = full;
    if (take_) take_(current_);
    else pictures_.push_back(std::move(current_));
  }
  open_ = false;
}

void PictureCollector::endPicture() { keep(wideReception().finished); }

void PictureCollector::finish() {
  // Rows and end markers still in the ring come first; if a marker closes the picture, keep()
  // finds none open.
  drain();
  keep(wideReception().inProgress);
}

}  // namespace quelm
