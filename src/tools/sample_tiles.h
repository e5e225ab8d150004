// The fill screen's 32 x 24-pixel samples of the six test cards.
#pragma once

namespace quelm {

struct TilePosition {
  int x, y;
};

// Where the sample of card `code` lies on the screen (its top-left pixel).
TilePosition sampleTilePosition(int code);

// Draws the sample of card `code`; the gradient sample also writes its three setting characters.
void drawSampleTile(int code, const char* settings);

}  // namespace quelm
