/*
 * Runs the load screen: OpenLoadScreen opens the browser panel, makes the screen's directory
 * current, reads the list if it is no longer valid and then hands each key to plainKey or
 * extendedKey until one returns Close. A non-null iconFile means an icon transfer wants the
 * picture, which shuts off the ways to other screens and caption loading. A load pushes back
 * Escape, so the screen then closes through its normal key path.
 */
#include "loadsave/load_screen.h"

#include <string>
#include <vector>

#include "controls/notice_windows.h"
#include "core/key_input.h"
#include "core/station_state.h"
#include "files/file_screens.h"
#include "files/photo_cd.h"
#include "files/picture_contracts.h"
#include "files/picture_loader.h"
#include "gfx/caption.h"
#include "gfx/screen_geometry.h"
#include "gfx/text.h"
#include "gfx/widgets.h"
#include "loadsave/browser.h"
#include "loadsave/directory_listing.h"
#include "loadsave/disk_dialogs.h"
#include "platform/dos_file.h"
#include "platform/keyboard.h"

namespace quelm {

namespace {

constexpr int kColumn = kLoadColumn;

// Close means the panel has already been removed, so the key loop must return without closing it
// again.
enum class KeyResult { Stay, Close };

FileList& list() { return fileScreens().loadList; }
EntryText& selected() { return list().entries[list().cursor]; }
const std::string& selectedName() { return list().names[list().cursor]; }

// A deleted file keeps its row under kDeletedEntry and has to be refused here, or Return and
// Ctrl-D would act on it again.
bool isLoadableEntry(const EntryText& e, const std::string& name) {
  const std::string text(e.data(), kEntryChars);
  return !isDirectoryEntry(e) && !isDrivesEntry(e) && text != kDeletedEntry && isLoadFile(text, name);
}

// The TX window's file-name label.
void showNameLabel(const EntryText& e) {
  textCursor() = {140, 160};
  DrawText(entryLabel(e).c_str(), kMediumFont, 0);
}

void closeScreen() { CloseBrowser(kColumn); }

KeyResult closeAndOpen(uint8_t screenKey) {
  closeScreen();
  pushBackKey(screenKey);
  return KeyResult::Close;
}

void loadCaption() {
  showNameLabel(selected());
  showBusyMark(kColumn, kWaitMark);
  LoadCaptionFile(selectedName());
  redrawSelectedEntry(kColumn);
  pushBackKey(kKeyEscape);
}

void loadPicture(IconTransfer* iconFile, bool intoRx) {
  // An icon transfer takes its picture by plain Return only; Ctrl-Return does nothing there.
  if (intoRx && iconFile) return;
  if (intoRx && station().stationState == kStateReceiving) return showRefusalWindow();
  showBusyMark(kColumn, kLoadFileMark);
  const int windowX = intoRx ? kRxWindowX : kTxWindowX;
  const PictureReader reader = entryExtension(selected()) == ".PCD" ? ReadPhotoCd : LoadPictureFile;
  // The label is written only after the reader succeeds, and only for a TX window load from the
  // main loop.
  if (reader(selectedName().c_str(), iconFile, windowX) && windowX == kTxWindowX && !iconFile)
    showNameLabel(selected());
  redrawSelectedEntry(kColumn);
  // Pushed back whatever the reader returned, so a failed load closes the screen too.
  pushBackKey(kKeyEscape);
}

KeyResult returnKey(IconTransfer* iconFile, bool ctrl) {
  const PlaceResult place = enterSelectedPlace(kColumn, ReadLoadList);
  if (place == PlaceResult::ScreenEnded) return KeyResult::Close;
  // Entered is tested first because the cursor may by now stand in a newly read list, where
  // selected() is no longer the entry Return was pressed on.
  if (place == PlaceResult::Entered || !isLoadableEntry(selected(), selectedName())) return KeyResult::Stay;
  if (entryExtension(selected()) == ".TXT") {
    if (!iconFile) loadCaption();
  } else {
    loadPicture(iconFile, ctrl);
  }
  return KeyResult::Stay;
}

void deleteSelected() {
  if (list().listMode != kDirectoryListing || !isLoadableEntry(selected(), selectedName())) return;
  static const char kQuestion[] = " Delete file ? \0  Yes     No   ";
  const int x = columnX(kColumn) + 107;
  // Yes is cell 0; No gives 1 and Escape -1, and both leave the file alone.
  if (ChoiceDialog(kQuestion, x, 54, 2, 2, 1) != 0) return;
  showBusyMark(kColumn, kWaitMark);
  if (platform::deleteFile(selectedName())) {
    // The row is overwritten in place, which keeps the cursor and scroll position; the cleared
    // flag makes the next opening read the directory again.
    fileScreens().loadListValid = false;
    setEntry(list(), list().cursor, textEntry(kDeletedEntry));
  } else {
    static const char kFailed[] =
        "        DISK - ERROR       \0"
        " File could not be deleted \0"
        "Press any key to continue..";
    showNotice(kFailed, x, 54, 3);
  }
  redrawSelectedEntry(kColumn);
}

void showHelp() {
  // Each row holds 29 characters and a zero, so the array lies in memory as the equally long lines
  // a text window expects.
  static const char kHelp[6][30] = {
      "       LOAD HELP WINDOW      ", "  Up/down: Select file/drive.", "   Return: Copy to TX-window.",
      " Ctrl-Ret: Copy to RX-window.", "   Ctrl-D: Delete file.",       "  Press any key to continue..",
  };
  showNotice(&kHelp[0][0], 70, 54, 6);
}

KeyResult extendedKey(IconTransfer* iconFile) {
  namespace key = platform::scan;
  // The zero that announced an extended key is already consumed; this second read fetches its scan
  // code.
  const uint8_t scan = waitKey();
  const bool fromMain = iconFile == nullptr;
  if (moveCursor(kColumn, scan)) {
    followCursor(kColumn);
  } else if (scan == key::kRight || scan == key::kLeft || scan == key::kShiftTab) {
    if (fromMain) return closeAndOpen(scan == key::kRight ? 'S' : 'M');
    followCursor(kColumn);
  } else if (otherExtendedKey(kColumn, scan, fromMain, showHelp, closeScreen, 'l')) {
    return KeyResult::Close;
  }
  return KeyResult::Stay;
}

KeyResult plainKey(uint8_t key, IconTransfer* iconFile) {
  switch (key) {
    case kKeyEscape: closeScreen(); return KeyResult::Close;
    case kKeyTab:
      if (!iconFile) return closeAndOpen('S');
      break;
    case kKeyReturn:
    case kKeyCtrlReturn:
      if (returnKey(iconFile, key == kKeyCtrlReturn) == KeyResult::Close) return KeyResult::Close;
      break;
    case kKeyCtrlD: deleteSelected(); break;
    default: break;
  }
  // Keys that break out of the switch come here too. An icon transfer passes nothing on to the
  // main loop, and L is dropped because this screen is already open.
  if (iconFile || key == 'L' || key == 'l') return KeyResult::Stay;
  return mainLoopKey(key, closeScreen) ? KeyResult::Close : KeyResult::Stay;
}

}  // namespace

void ReadLoadList() {
  ScreenPlace place = screenPlace(kColumn);
  FileList& l = place.list;
  std::vector<platform::FoundEntry> files;
  int used = listDirectories(l, place.drive, kListEntries, files);
  // Files are sorted separately from here on, so they stay below the folders. Those that do not
  // fit in kListEntries are left out before sorting.
  const int firstFile = used;
  for (const platform::FoundEntry& f : files)
    if (used < kListEntries && isLoadFile(f.shortName, f.name)) setEntry(l, used++, fileEntry(f.shortName), f.name);
  sortEntries(l, firstFile, used);
  showNewListing(kColumn, used);
}

void OpenLoadScreen(IconTransfer* iconFile) {
  // Cleared before any drawing, because ShowPathBox would otherwise first restore an area saved
  // for an earlier box.
  fileScreens().pathBoxShown = false;
  list().listMode = kDirectoryListing;
  openBrowserPanel(kColumn);
  if (!enterScreenPlace(kColumn)) return;
  if (!fileScreens().loadListValid) ReadLoadList();
  // A list that is still valid was not drawn by ReadLoadList, so it is drawn here with its old
  // cursor and scroll position.
  DrawListRows(kColumn);
  MoveSelectionBar(kColumn);
  ShowPathBox(screenPlace(kColumn).path.data(), kColumn);
  for (;;) {
    const uint8_t key = waitKey();
    const KeyResult result = key == 0 ? extendedKey(iconFile) : plainKey(key, iconFile);
    if (result == KeyResult::Close) return;
    if (station().breakPressed) return closeScreen();
  }
}

}  // namespace quelm
