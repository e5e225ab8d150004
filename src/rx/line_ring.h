// Writing received rows into the row ring: pixels in the screen's pixel format, and publishing
// a finished slot with its row number for the foreground.
#pragma once

#include <cstdint>

namespace quelm {

// Writes one pixel at ringWritePos in the screen format (1-5-5-5, 5-6-5 or blue-green-red with
// a zero byte at 4 bytes per pixel). A slot takes at most 1280 pixel bytes; pixels beyond are
// dropped.
void emitPixel(uint8_t red, uint8_t green, uint8_t blue);
// The same for `count` pixels of red, green and blue bytes.
void emitPixels(const uint8_t* rgb, int count);
// The same into `row` at byte `pos` (of at most 1280 bytes), moving `pos` on.
void writeScreenPixel(uint8_t* row, uint16_t& pos, uint8_t red, uint8_t green, uint8_t blue);
// Publishes the write slot as row rowCounter (delayed for the Robot one-chroma modes).
void publishRow();
// Publishes the write slot as row `row` (a fitted view's row).
void publishRowAs(uint16_t row);
// Publishes a redraw marker (row 0xFFFE; the picture's number and the row in progress in its
// first four bytes): the rows of the picture drawn so far are to be drawn again
// (rx/robot_redraw.h). The row in progress starts again in the next slot.
void publishRedrawMarker(uint16_t picture, uint16_t rowInProgress);
// Publishes an end marker (row 0xFFFF) without touching the decoder; a picture of a mode's own
// size in progress ends with it.
void publishEndMarker();
// Publishes an end marker and resets the decoder for the next picture.
void endPicture();
// The picture in progress has shown itself to be one (kHeardHeader, kHeldSyncTrack); an end
// marker starts the next picture without.
void notePictureEvidence(uint8_t what);

}  // namespace quelm
