/*
 * Keeps a copy of the last finished wide picture together with a snapshot of the RX window, and
 * hands the copy out only while a fresh read of the window still equals that snapshot. A change to
 * the window therefore needs no notice here.
 */
#include "reception/rx_full_picture.h"

#include <cstdint>
#include <vector>

#include "core/station_config.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/screen_geometry.h"
#include "modes/further_modes.h"

namespace quelm {

namespace {

struct Kept {
  WidePicture picture;
  std::vector<uint8_t> view;  // the RX window as triples when the picture ended
};

Kept kept;

std::vector<uint8_t> rxWindowTriples() {
  std::vector<uint8_t> triples(static_cast<std::size_t>(kWindowWidth * kWindowHeight * 3));
  for (int row = 0; row < kWindowHeight; ++row) {
    ReadRow(pictureScreenRow(row), kRxWindowX, kWindowWidth);
    RowToTriples(&triples[static_cast<std::size_t>(row * kWindowWidth * 3)], 0, kWindowWidth);
  }
  return triples;
}

}  // namespace

void keepRxFullPicture() {
  const WidePicture& finished = wideReception().finished;
  const int mode = workingConfig().currentMode;
  if (!isFurtherMode(mode) || finished.mode != mode || finished.rows == 0) {
    kept = Kept{};
    return;
  }
  kept.picture = finished;
  kept.view = rxWindowTriples();
}

// The pointer is into the one kept copy, which the next keepRxFullPicture() or a reset overwrites.
// A negative mode counts as nothing kept.
const WidePicture* rxFullPicture() {
  if (kept.picture.mode < 0 || kept.view != rxWindowTriples()) return nullptr;
  return &kept.picture;
}

void resetRxFullPicture() { kept = Kept{}; }

}  // namespace quelm
