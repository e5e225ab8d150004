// Writing received rows into the row ring: pixels in the screen's pixel format, and publishing
// a finished slot with its row number for the foreground.
#pragma once

#include <cstdint>

namespace quelm {

// Writes one pixel at ringWritePos in the screen format (1-5-5-5, 5-6-5 or blue-green-red with
// a zero byte at 4 bytes per pixel). A slot takes at most 1280 pixel bytes; pixels beyond are
// dropped.
void emitPixel(uint8_t red, uint8_t green, uint8_t blue);
// Publishes the write slot as row rowCounter (delayed for the Robot one-chroma modes).
void publishRow();
// Publishes the write slot as row `row` (a fitted view's row).
void publishRowAs(uint16_t row);
// Publishes an end marker (row 0xFFFF) without touching the decoder; a picture of a mode's own
// size in progress ends with it.
void publishEndMarker();
// Publishes an end marker and resets the decoder for the next picture.
void endPicture();
// The picture in progress has shown itself to be one (kHeardHeader, kHeldSyncTrack); an end
// marker starts the next picture without.
void notePictureEvidence(uint8_t what);

}  // namespace quelm
