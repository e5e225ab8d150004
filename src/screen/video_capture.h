// The video digitiser's live and frozen picture in the TX window.
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

// The driver's own values: the control byte it writes between commands, the pixel format of
// the last grab and the buffer one line of the card's output is read into.
struct VideoDigitiser {
  uint8_t videoControl = 0x10;
  int format = 1;
  std::array<uint8_t, 640> lineBuffer{};
};

VideoDigitiser& videoDigitiser();
void resetVideoDigitiser();

// Stores lineCount + 1 lines of the wanted field (parity of `field`), from skipLines + 22 line
// syncs after the field begins, with interrupts off. 1 when they were stored, 0 when the wait
// for the card's syncs ran out of its 65,536 status reads.
int videoGrab(int field, int format, int skipLines, int lineCount);
// One stored line into `buffer`: skipPixels pixels dropped, `pixels` kept, the rest of the line
// dropped; restart 1 first goes back to the frame's first line.
void videoReadLine(int restart, int skipPixels, int pixels, uint8_t* buffer);

// 320 pixels of a format-1 line into RowBuffer, as grey from the luminance bytes and in colour
// from each pixel pair's colour bytes.
void videoGreyRow(const uint8_t* line);
void videoColourRow(const uint8_t* line);

// The Ctrl-F8 command.
void videoCapture();

}  // namespace quelm
