/*
 * Links one icon at a time to the load or save screen through a single shared transfer record. A
 * load runs beginIconLoad, then WriteIconRow for the rows the screen delivers, then
 * finishIconLoad, which renames the temporary file over the slot's file or discards it. Saving out
 * runs beginIconSaveOut, ReadIconRow and endIconSaveOut, with the rows coming from the icon file
 * or from a stack block. The first file error while rows are passing sets errorReported, which
 * turns the later row calls into no-ops and makes a load end in a discard.
 */
#include "store/icon_transfer.h"

#include <vector>

#include "core/key_input.h"
#include "gfx/display_info.h"
#include "gfx/picture_block.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/widgets.h"
#include "pixels/pixel_format.h"
#include "store/icon_file.h"
#include "store/icon_slots.h"
#include "store/icon_thumbnail.h"
#include "store/rx_stack.h"

namespace quelm {

namespace {

// The begin functions return a pointer to this one record, so a new transfer or a reset changes
// what earlier pointers see.
IconTransfer transfer;
// While this is null a load still creates the temporary file, but no row arrives and
// finishIconLoad discards it.
void (*loadScreen)(IconTransfer*) = nullptr;
void (*saveScreen)(IconTransfer*) = nullptr;

void iconError(const char* message) { ShowErrorWindow(message, 100, 56); }

int bytesPerPixel() { return displayInfo().bytesPerPixel; }

// Keeps the row within 0 to 255, which also makes it a valid index into ThumbRowTable.
bool validRow(int row, int n) { return row >= 0 && row < kIconPictureRows && n > 0 && n <= kIconPictureWidth; }

// Grey thumbnail and picture after the header, so that rows a picture file does not provide
// look like an empty slot.
bool writeGreyBody(platform::DosFile& file) {
  const DisplayInfo& d = displayInfo();
  const PixelFormat format = formatOf(d.vesaMode, d.bytesPerPixel);
  const int b = d.bytesPerPixel;
  // One grey picture row serves for both parts; the thumbnail rows use its first 51 pixels.
  // Writing the whole body up front gives the file its full length, so WriteIconRow can later seek
  // to a row in any order.
  std::vector<uint8_t> grey(std::size_t{kIconPictureWidth} * b);
  for (int i = 0; i < kIconPictureWidth; ++i)
    storePixel(format, grey.data() + i * b, kPictureBlockGrey, kPictureBlockGrey, kPictureBlockGrey, true);
  for (int i = 0; i < kIconThumbHeight; ++i)
    if (!file.write(grey.data(), std::size_t{kIconThumbWidth} * b)) return false;
  for (int r = 0; r < kIconPictureRows; ++r)
    if (!file.write(grey.data(), grey.size())) return false;
  return true;
}

void discardTempFile() {
  // Assigning an empty file closes the open one first, so the deletion does not meet an open file.
  transfer.file = platform::DosFile();
  platform::deleteFile(kIconTempFile);
}

// Shows the new thumbnail from the temporary file in the slot; false on a short read.
bool showNewThumbnail(int column, int row) {
  const std::size_t bytes = std::size_t{kIconThumbWidth} * bytesPerPixel();
  if (!transfer.file.seek(transfer.thumbnailOffset)) return false;
  for (int i = 0; i < kIconThumbHeight; ++i) {
    // On a short read part of the slot may already be overdrawn, which is why finishIconLoad
    // redraws it.
    if (transfer.file.read(RowBuffer().data(), bytes) < bytes) return false;
    WriteRow(slotY(row) + i, slotX(column), kIconThumbWidth);
    receivePoll();
  }
  return true;
}

// Back to the slot's old icon after a load that did not replace it.
void redrawSlot(int column, int row) {
  if (LoadIconThumbnail(column, row) != 0) BlankIconSlot(column, row);
}

}  // namespace

IconTransfer* beginIconLoad(int column, int row) {
  // Refused before the reset, so the shared record is left as it was.
  if (slotNumber(column, row) == kStackSlot) {
    ShowErrorWindow("Write to 'RX-STACK' icon is not allowed(2)", 65, 56);
    return nullptr;
  }
  resetIconTransfer();
  transfer.file = platform::DosFile::createTemporary(kIconTempFile);
  if (!transfer.file.isOpen()) {
    iconError("Could not create data file(2)");
    return nullptr;
  }
  const auto header = iconHeader();
  // From here on the temporary file exists, so a failure has to delete it as well as report.
  if (!transfer.file.write(header.data(), header.size()) || !writeGreyBody(transfer.file)) {
    iconError("File write error(5)");
    discardTempFile();
    return nullptr;
  }
  transfer.thumbnailOffset = kIconThumbnailOffset;
  transfer.pictureOffset = iconPictureOffset(bytesPerPixel());
  return &transfer;
}

void finishIconLoad(int column, int row) {
  // Nothing to finish when no load was begun or its file has already been closed or discarded.
  if (!transfer.file.isOpen()) return;
  // Leaving the load screen without a picture ends here with no message, and a row error has
  // already shown its own. The slot has not been redrawn yet, so it needs no repair.
  if (!transfer.rowWritten || transfer.errorReported) return discardTempFile();
  if (!showNewThumbnail(column, row)) {
    iconError("Read write error(x)");
    discardTempFile();
    return redrawSlot(column, row);
  }
  // The file is closed before it is renamed, and a failed close skips the rename, so the old icon
  // stays. On success the slot already shows the new thumbnail.
  if (!transfer.file.close() || !platform::renameFile(kIconTempFile, iconFilePath(slotNumber(column, row)))) {
    iconError("File write error(4)");
    discardTempFile();
    redrawSlot(column, row);
  }
}

void setIconFileScreens(void (*load)(IconTransfer*), void (*save)(IconTransfer*)) {
  loadScreen = load;
  saveScreen = save;
}

void LoadIconFromPictureFile(int column, int row) {
  IconTransfer* t = beginIconLoad(column, row);
  if (!t) return;
  if (loadScreen) loadScreen(t);
  finishIconLoad(column, row);
}

void WriteIconRow(int row, IconTransfer* file, int n) {
  if (!file || file->errorReported || !validRow(row, n)) return;
  // Set before the write is tried; if the write fails, errorReported still makes finishIconLoad
  // discard the file.
  file->rowWritten = true;
  const int b = bytesPerPixel();
  const std::size_t bytes = std::size_t(n) * b;
  if (!file->file.seek(file->pictureOffset + uint32_t(row) * bytes) || !file->file.write(RowBuffer().data(), bytes)) {
    file->errorReported = true;
    return iconError("File write error(4)");
  }
  // Most picture rows feed no thumbnail row and stop here. Row 19 gives k = 4, stored as the
  // fourth row: at 2 bytes per pixel at offset 4 + 3 x 102 = 310.
  const int k = ThumbRowTable[row];
  if (k == 0) return;
  // Sized for 4 bytes per pixel. Gathering into a separate buffer leaves the caller's row in
  // RowBuffer intact.
  uint8_t thumbnail[kIconThumbWidth * 4];
  GatherThumbnailColumns(RowBuffer().data(), thumbnail, b);
  const std::size_t thumbBytes = std::size_t{kIconThumbWidth} * b;
  if (!file->file.seek(file->thumbnailOffset + uint32_t(k - 1) * thumbBytes) ||
      !file->file.write(thumbnail, thumbBytes)) {
    file->errorReported = true;
    iconError("File write error(5)");
  }
}

IconTransfer* beginIconSaveOut(int column, int row) {
  resetIconTransfer();
  const int slot = slotNumber(column, row);
  if (slot == kStackSlot) {
    // An empty stack gives null without a message; the failures below show one.
    if (!rxStackHoldsPictures()) return nullptr;
    transfer.source = IconSource::PictureBlock;
    // The block is borrowed from the stack: ending the transfer forgets the handle and does not
    // free it.
    transfer.block = shownStackBlock();
    return &transfer;
  }
  transfer.file = platform::DosFile::openForReading(iconFilePath(slot));
  if (!transfer.file.isOpen()) {
    iconError("File could not opened(2)");
    return nullptr;
  }
  uint8_t header[kIconHeaderBytes];
  if (transfer.file.read(header, sizeof header) < sizeof header) {
    iconError("Error while reading the file(5)");
    resetIconTransfer();
    return nullptr;
  }
  if (!iconHeaderMatches(header)) {
    iconError("Bad image format or bad VESA-mode(2)");
    resetIconTransfer();
    return nullptr;
  }
  // The file stays open with its header checked, ready for ReadIconRow, until endIconSaveOut
  // closes it.
  transfer.source = IconSource::IconFile;
  transfer.thumbnailOffset = kIconThumbnailOffset;
  transfer.pictureOffset = iconPictureOffset(bytesPerPixel());
  return &transfer;
}

void endIconSaveOut() { resetIconTransfer(); }

void SaveIconToPictureFile(int column, int row) {
  IconTransfer* t = beginIconSaveOut(column, row);
  if (!t) return;
  if (saveScreen) saveScreen(t);
  endIconSaveOut();
}

int ReadIconRow(int row, IconTransfer* source, int n) {
  // A null source or a row or width out of range also gives 6, without a message.
  if (!source || source->errorReported || !validRow(row, n)) return 6;
  const int b = bytesPerPixel();
  // For a stack picture n is checked but does not shorten the fetch: a full picture row is read.
  if (source->source == IconSource::PictureBlock) {
    XmsFetch(RowBuffer().data(), source->block, pictureRowOffset(row, b), pictureRowBytes(b));
    return 0;
  }
  const std::size_t bytes = std::size_t(n) * b;
  if (!source->file.seek(source->pictureOffset + uint32_t(row) * bytes) ||
      source->file.read(RowBuffer().data(), bytes) < bytes) {
    source->errorReported = true;
    iconError("File read error(6)");
    return 6;
  }
  return 0;
}

void resetIconTransfer() { transfer = IconTransfer{}; }

}  // namespace quelm
