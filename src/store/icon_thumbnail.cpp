/*
 * Builds the row lookup as a constant table and copies the sampled columns out of a row.
 */
#include "store/icon_thumbnail.h"

#include <cstring>

#include "store/icon_file.h"

namespace quelm {

namespace {

constexpr std::array<uint8_t, 256> makeThumbRowTable() {
  std::array<uint8_t, 256> table{};
  // Set by hand because the formula would give row 0 for k = 1; k = 4 gives 19 and k = 41 gives
  // 253.
  table[1] = 1;
  for (int k = 2; k <= kIconThumbHeight; ++k) table[19 * (k - 1) / 3] = static_cast<uint8_t>(k);
  return table;
}

}  // namespace

const std::array<uint8_t, 256> ThumbRowTable = makeThumbRowTable();

void GatherThumbnailColumns(const uint8_t* row, uint8_t* thumbnail, int bytesPerPixel) {
  // Ascending order is what allows thumbnail and row to be the same buffer: later source columns
  // lie to the right of those already written.
  for (int j = 0; j < kIconThumbWidth; ++j)
    std::memmove(thumbnail + j * bytesPerPixel, row + thumbnailSourceColumn(j, bytesPerPixel) * bytesPerPixel,
                 static_cast<std::size_t>(bytesPerPixel));
}

}  // namespace quelm
