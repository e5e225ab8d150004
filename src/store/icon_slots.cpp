/*
 * Moves pictures between icon files, the two picture windows and the slots on the screen, one row
 * at a time through the shared RowBuffer. Copying, storing and deleting handle slot 13 before they
 * open or delete a file. Storing works through the screen: the thumbnail is drawn in the slot
 * first and then read back from there into the file. The loops that call receivePoll do so after
 * the buffered row has been used, so no row has to survive that call.
 */
#include "store/icon_slots.h"

#include "core/key_input.h"
#include "gfx/display_info.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/screen_geometry.h"
#include "gfx/text.h"
#include "gfx/widgets.h"
#include "platform/dos_file.h"
#include "store/icon_file.h"
#include "store/icon_thumbnail.h"
#include "store/rx_stack.h"
#include "store/shift_window.h"

namespace quelm {

namespace {

using platform::DosFile;

void iconError(const char* message) { ShowErrorWindow(message, 100, 56); }

std::size_t iconThumbRowBytes() { return std::size_t{kIconThumbWidth} * displayInfo().bytesPerPixel; }
std::size_t iconRowBytes() { return std::size_t{kIconPictureWidth} * displayInfo().bytesPerPixel; }

// Shows the slot as its file has it, after a store that did not replace the file.
void redrawSlot(int column, int row) {
  // The load also fails when the slot had no icon before, and the slot then goes back to grey.
  if (LoadIconThumbnail(column, row) != 0) BlankIconSlot(column, row);
}

// Samples the window into the slot's thumbnail area on the screen.
void drawThumbnailOfWindow(int column, int row, int windowX) {
  const int b = displayInfo().bytesPerPixel;
  for (int i = 0; i < kIconThumbHeight; ++i) {
    // Thumbnail row i takes picture row i x 256 / 41, so 0, 6, 12, 18 and so on up to 249.
    // ThumbRowTable chooses slightly differently, with row 19 for the fourth.
    ReadRow(pictureScreenRow(i * kIconPictureRows / kIconThumbHeight), windowX, kIconPictureWidth);
    GatherThumbnailColumns(RowBuffer().data(), RowBuffer().data(), b);
    WriteRow(slotY(row) + i, slotX(column), kIconThumbWidth);
  }
}

// The thumbnail from the slot on the screen, then the window's rows. 0 when all was written,
// else the number of the failed write's message.
int writeIconBody(platform::ReplacingFileWriter& out, int column, int row, int windowX) {
  for (int i = 0; i < kIconThumbHeight; ++i) {
    ReadRow(slotY(row) + i, slotX(column), kIconThumbWidth);
    if (!out.write(RowBuffer().data(), iconThumbRowBytes())) return 2;
    receivePoll();
  }
  for (int r = 0; r < kIconPictureRows; ++r) {
    ReadRow(pictureScreenRow(r), windowX, kIconPictureWidth);
    if (!out.write(RowBuffer().data(), iconRowBytes())) return 3;
    receivePoll();
  }
  // The slot's file is replaced here, after the last row; a failed commit is reported like a
  // failed picture row.
  return out.commit() ? 0 : 3;
}

}  // namespace

int LoadIconThumbnail(int column, int row) {
  DosFile file = DosFile::openForReading(iconFilePath(slotNumber(column, row)));
  uint8_t header[kIconHeaderBytes];
  // No message here, so an empty slot or an icon of another mode quietly ends up grey. A thumbnail
  // cut short further down does show an error, with its earlier rows already drawn.
  if (file.read(header, sizeof header) < sizeof header || !iconHeaderMatches(header)) return -1;
  for (int i = 0; i < kIconThumbHeight; ++i) {
    if (file.read(RowBuffer().data(), iconThumbRowBytes()) < iconThumbRowBytes()) {
      iconError("Error while reading the file(1)");
      return -1;
    }
    WriteRow(slotY(row) + i, slotX(column), kIconThumbWidth);
    receivePoll();
  }
  return 0;
}

void IconToWindow(int column, int row, bool full, int windowX) {
  const int slot = slotNumber(column, row);
  const bool toRx = windowX == kRxWindowX;
  if (slot == kStackSlot) {
    // An empty stack makes the copy do nothing, without a message.
    if (!rxStackHoldsPictures()) return;
    if (full) StackToWindow(shownStackBlock(), windowX);
    else ShiftWindowCopy(kShiftFromBlock, toRx, nullptr, shownStackBlock());
    return;
  }
  DosFile file = DosFile::openForReading(iconFilePath(slot));
  if (!file.isOpen()) return iconError("File could not opened(1)");
  uint8_t header[kIconHeaderBytes];
  if (file.read(header, sizeof header) < sizeof header) return iconError("Error while reading the file(3)");
  if (!iconHeaderMatches(header)) return iconError("Bad image format or bad VESA-mode(1)");
  // Skips the header and the thumbnail: at 2 bytes per pixel the picture starts at 4 + 51 x 41 x 2
  // = 4186.
  if (!file.seek(iconPictureOffset(displayInfo().bytesPerPixel))) return iconError("Error while reading the file(4)");
  if (full) {
    for (int r = 0; r < kIconPictureRows; ++r) {
      // A file that ends early leaves the rows copied so far in the window.
      if (file.read(RowBuffer().data(), iconRowBytes()) < iconRowBytes())
        return iconError("Error while reading the file(4)");
      WriteRow(pictureScreenRow(r), windowX, kIconPictureWidth);
      receivePoll();
    }
  } else {
    ShiftWindowCopy(kShiftFromIconFile, toRx, &file, kNoXmsHandle);
  }
  file.close();
  // Both whole and half-size copies from a file reach this label; stack pictures have returned
  // above and get none.
  if (windowX == kTxWindowX) {
    textCursor() = {140, 160};
    DrawText(iconSlotName(slot).c_str(), kMediumFont, 0);
  }
}

void WindowToIcon(int column, int row, int windowX) {
  const int slot = slotNumber(column, row);
  if (slot == kStackSlot) return ShowErrorWindow("Write to 'RX-STACK' icon is not allowed(1)", 65, 56);
  platform::ReplacingFileWriter out(iconFilePath(slot));
  if (!out.ok()) return iconError("Could not create data file(1)");
  const auto header = iconHeader();
  if (!out.write(header.data(), header.size())) return iconError("File write error(1)");
  // Must come before writeIconBody, which takes the thumbnail from the slot on the screen. The
  // failures above return without a redraw because the slot is still untouched.
  drawThumbnailOfWindow(column, row, windowX);
  switch (writeIconBody(out, column, row, windowX)) {
    case 0: return;
    case 2: iconError("File write error(2)"); break;
    default: iconError("File write error(3)"); break;
  }
  // The old file is still in place after a failed store, so the slot can be drawn from it again.
  redrawSlot(column, row);
}

void DeleteIcon(int column, int row) {
  const int slot = slotNumber(column, row);
  if (slot == kStackSlot) return DeleteStackPicture();
  if (!platform::deleteFile(iconFilePath(slot))) return ShowDiskErrorWindow(" File could not be deleted ");
  BlankIconSlot(column, row);
}

}  // namespace quelm
