// The progress marker: a dotted orange line (columns 2 and 3, 6 and 7 ...) along the TX row being
// sent, with the row sent before repaired behind it.
#pragma once

#include <cstdint>

namespace quelm {

// At the column of the slot just sent: marks it (bit 1 set) or repairs the pixel of the row
// before at column x OR 2, once txRow is beyond minimumRow.
void markPixel(uint16_t minimumRow);
// Repairs the marked pixels of `row` from the shown rows (the line rows in the Scottie modes).
void restoreRow(uint16_t row, uint16_t step);

}  // namespace quelm
