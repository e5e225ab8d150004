// How a 319-column picture is sampled into its thumbnail, for icons and the received-pictures
// stack alike: which picture rows feed a thumbnail row while a picture arrives row by row, and
// which picture column each of the 51 thumbnail columns takes. Pixels are copied, not averaged.
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

// For each picture row, the thumbnail row it feeds (1-41), or 0: thumbnail row 1 from picture
// row 1, row k from picture row 19 x (k - 1) / 3 (6, 12, 19, 25, ... 253).
extern const std::array<uint8_t, 256> ThumbRowTable;

// Picture column of thumbnail column j (0-50): 319 x j / 51, but column 0 takes picture
// column bytesPerPixel.
constexpr int thumbnailSourceColumn(int j, int bytesPerPixel) { return j == 0 ? bytesPerPixel : 319 * j / 51; }

// Gathers the 51 thumbnail pixels of a picture row into `thumbnail`, which may be the row
// itself (every source column lies at or after its thumbnail column).
void GatherThumbnailColumns(const uint8_t* row, uint8_t* thumbnail, int bytesPerPixel);

}  // namespace quelm
