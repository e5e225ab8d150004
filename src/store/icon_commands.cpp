/*
 * Turns a command code into one operation on the slot under the gallery cursor, whose position is
 * read once at the start and so stays the same through a dialog.
 */
#include "store/icon_commands.h"

#include "controls/notice_windows.h"
#include "core/station_state.h"
#include "gfx/screen_geometry.h"
#include "gfx/widgets.h"
#include "store/gallery.h"
#include "store/icon_slots.h"
#include "store/icon_transfer.h"

namespace quelm {

namespace {

// The question beside the slot, kept on the screen at the first and the last columns.
bool deleteConfirmed(int column, int row) {
  static const char kLines[] = " Delete icon ? \0  Yes     No   ";
  // Columns 1 to 4 follow the slot (column 2 gives x 92); columns 5 and 6 share 295, because the
  // formula would reach 328 for column 6.
  const int x = column == 0 ? 4 : column >= 5 ? 295 : column * 59 - 26;
  return ChoiceDialog(kLines, x, row * 46 + 57, 2, 2, 1) == 0;
}

void copyToRx(int column, int row, bool full) {
  // The state is tested before IconToWindow touches the window; copies to TX and storing the RX
  // window do not pass this test.
  if (station().stationState == kStateReceiving) showRefusalWindow();
  else IconToWindow(column, row, full, kRxWindowX);
}

}  // namespace

void RunIconCommand(int code) {
  const int column = galleryCursor().column, row = galleryCursor().row;
  switch (code) {
    case kIconToTx: return IconToWindow(column, row, true, kTxWindowX);
    case kHalfIconToTx: return IconToWindow(column, row, false, kTxWindowX);
    case kIconToRx: return copyToRx(column, row, true);
    case kHalfIconToRx: return copyToRx(column, row, false);
    case kTxToIcon: return WindowToIcon(column, row, kTxWindowX);
    case kRxToIcon: return WindowToIcon(column, row, kRxWindowX);
    case kLoadIcon: return LoadIconFromPictureFile(column, row);
    case kSaveIcon: return SaveIconToPictureFile(column, row);
    case kAskDeleteIcon:
      if (deleteConfirmed(column, row)) DeleteIcon(column, row);
      return;
    case kDeleteIcon: return DeleteIcon(column, row);
    case kSelectionExit:
    default: return;
  }
}

}  // namespace quelm
