// Icons filled from picture files and written out as picture files. The load and save
// screens do the converting; while they run, one IconTransfer links them to the icon: the load
// screen's readers hand every picture row to WriteIconRow, the save screen's writers fetch
// every row with ReadIconRow. A failure is shown once; the transfer's further rows are skipped.
#pragma once

#include <cstdint>

#include "core/xms.h"
#include "platform/dos_file.h"
#include "store/icon_file.h"

namespace quelm {

enum class IconSource : uint8_t { IconFile, PictureBlock };

struct IconTransfer {
  platform::DosFile file;           // "ICON_TMP.IMG" while loading, the icon file while saving out
  uint32_t thumbnailOffset = kIconThumbnailOffset;
  uint32_t pictureOffset = 0;
  IconSource source = IconSource::IconFile;
  XmsHandle block = kNoXmsHandle;   // the stack picture saved out
  bool rowWritten = false;
  bool errorReported = false;
};

// Lets the operator pick a picture file in the load screen and makes it the slot's icon. The
// picture is written to "ICON_TMP.IMG", which replaces the slot's file only when the load
// succeeded; rows the picture file does not provide stay grey (90, 90, 90).
void LoadIconFromPictureFile(int column, int row);
// Lets the operator write the slot's picture (for slot 13 the shown stack picture) as a
// picture file through the save screen.
void SaveIconToPictureFile(int column, int row);

// Picture row `row` (0-255) of RowBuffer, n pixels, into the icon being loaded, with its
// thumbnail samples.
void WriteIconRow(int row, IconTransfer* file, int n);
// Picture row `row` of the icon being saved out into RowBuffer: 0, or 6 when the transfer has
// failed (the row is then not read).
int ReadIconRow(int row, IconTransfer* source, int n);

// The two halves around the load screen: the transfer to hand it (null when refused or failed,
// with the error shown), and the end that keeps the new icon or throws it away.
IconTransfer* beginIconLoad(int column, int row);
void finishIconLoad(int column, int row);
// The same around the save screen.
IconTransfer* beginIconSaveOut(int column, int row);
void endIconSaveOut();

// The load and save screens live above this floor; start-up hands them down. Until then an
// icon is neither loaded from nor saved to a picture file.
void setIconFileScreens(void (*loadScreen)(IconTransfer*), void (*saveScreen)(IconTransfer*));

// Closes any open transfer file and clears the record.
void resetIconTransfer();

}  // namespace quelm
