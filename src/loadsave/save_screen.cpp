/*
 * Runs the save screen as a key loop over a list of drives and directories that ends in a
 * picture-name entry. OpenSaveScreen draws the panel and passes a key to plainKey, or to
 * extendedKey when it reads 0 and a scan code follows. Return enters a place or, on the name
 * entry, leads to savePicture, as does a letter that starts a typed name. Handlers end the loop by
 * returning Close, or push a key back for the next waitKey. The list, format and open flag are
 * shared through fileScreens().
 */
#include "loadsave/save_screen.h"

#include <algorithm>
#include <vector>

#include "core/key_input.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "files/auto_name.h"
#include "files/file_screens.h"
#include "files/save_formats.h"
#include "gfx/text.h"
#include "gfx/widgets.h"
#include "loadsave/browser.h"
#include "loadsave/directory_listing.h"
#include "loadsave/disk_dialogs.h"
#include "loadsave/picture_name_entry.h"
#include "loadsave/typed_name.h"
#include "platform/keyboard.h"
#include "platform/new_file.h"
#include "station/station_keys.h"

namespace quelm {

namespace {

constexpr int kColumn = kSaveColumn;
constexpr int kMostSaveEntries = 148;  // the drives entry and directories; the name comes last
constexpr uint8_t kF2 = 0x3C;

enum class KeyResult { Stay, Close };

FileList& list() { return fileScreens().saveList; }

bool isLetter(uint8_t key) { return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'); }

void closeScreen() {
  CloseBrowser(kColumn);
  fileScreens().saveScreenOpen = false;
}

// The screen is closed before the key is pushed back, so whoever reads keys next finds it waiting
// with this screen gone.
KeyResult closeAndOpen(uint8_t screenKey) {
  closeScreen();
  pushBackKey(screenKey);
  return KeyResult::Close;
}

// Rows are 13 pixels apart from y = 64, so with barRow 2 the text is drawn at y = 90.
void drawNameRow(const char* text) {
  textCursor() = {columnX(kColumn) + 13, 64 + 13 * list().barRow};
  DrawText(text, kSmallFont, 3);
}

// Must do nothing off the name entry, because drawNameRow writes on the bar's row whatever entry
// stands there.
void RestoreNameEntry() {
  if (!onPictureNameEntry()) return;
  restorePictureNameEntryText();
  drawNameRow(pictureNameEntry().data());
}

// Left and Right on the picture-name entry: another format for this save only.
void stepFormat(int step) {
  int& format = fileScreens().currentSaveFormat;
  // Adding 8 keeps the sum from going negative: Left at format 0 gives (0 - 1 + 8) % 8 = 7, and
  // Right at 7 gives 0.
  format = (format + step + 8) % 8;
  const char* extension = saveFormat(format).extension;
  // Columns 8 to 11 of the entry take the extension, while the row shows the format's name until
  // RestoreNameEntry redraws it.
  std::copy(extension, extension + 4, pictureNameEntry().begin() + 8);
  drawNameRow(saveFormat(format).name);
}

// A typed name that a file has already: the operator says whether it is to be replaced.
bool replaceAllowed(const std::string& fileName) {
  static const char kLines[] = " File exists. Replace ? \0    No          Yes     ";
  return !platform::nameTaken(fileName) || ChoiceDialog(kLines, 110, 93, 2, 2, 1) == 1;
}

// A finished save and a failed search for a free number both push Esc back, so the next pass of
// the key loop closes the screen. A refused replacement writes nothing and leaves the screen open.
void savePicture(IconTransfer* iconFile) {
  EntryText& entry = pictureNameEntry();
  const bool automatic = isAutomaticName(entry);
  const int format = fileScreens().currentSaveFormat;
  if (automatic && !skipTakenPictureNumbers()) {
    ShowErrorWindow(kEveryNumberTaken, 100, 56);
    pushBackKey(kKeyEscape);
    return;
  }
  // The search may have moved the counter past taken numbers, so the name is built again before
  // the file is written.
  if (automatic) entry = automaticNameEntry(format);
  const std::string fileName = pictureFileName(entry);
  if (!automatic && !replaceAllowed(fileName)) return RestoreNameEntry();
  showBusyMark(kColumn, kWaitMark);
  saveFormat(format).writer(fileName.c_str(), iconFile, 1);
  if (automatic) advancePictureCounter();
  skipTakenPictureNumbers();
  entry = automaticNameEntry(format);
  if (configuredSaveOption() != 0) {
    // The next automatic name takes the configured format, not the one stepped to for this save.
    nextAutoName() = autoPictureName(workingConfig().pictureCounter, configuredSaveFormat());
    ShowNextName();
  }
  DrawListRows(kColumn);
  MoveSelectionBar(kColumn);
  list().listMode = kDirectoryListing;
  fileScreens().loadListValid = false;
  pushBackKey(kKeyEscape);
}

KeyResult returnKey(IconTransfer* iconFile) {
  const PlaceResult place = enterSelectedPlace(kColumn, ReadSaveList);
  if (place == PlaceResult::ScreenEnded) return KeyResult::Close;
  if (place == PlaceResult::NotAPlace && onPictureNameEntry()) savePicture(iconFile);
  return KeyResult::Stay;
}

void showHelp() {
  static const char kHelp[9][45] = {
      "             SAVE HELP WINDOW               ", "To select a new drive or directory move the ",
      "selection window to the drv or dir and press", "return. To store an image under the autosave",
      "number, select the auto number and press the", "retrun key. A filename can be entered also. ",
      "  Ctr-D: reset the autosave number to 0001. ", "<-/-> keys: select non-default image format.",
      "        Press any key to continue..",
  };
  showNotice(&kHelp[0][0], 20, 54, 9);
}

KeyResult extendedKey(IconTransfer* iconFile) {
  namespace key = platform::scan;
  const uint8_t scan = waitKey();
  const bool fromMain = iconFile == nullptr;
  if (scan == kF2) {
    closeScreen();
    fileScreens().saveListValid = false;
    runFunctionKeyCommand(scan);
    return KeyResult::Close;
  }
  // This must come before the cursor moves: once the bar has left the name entry, RestoreNameEntry
  // does nothing and a format name drawn by stepFormat would stay on the row. Down needs no such
  // step, as the name is the last entry.
  if (scan == key::kUp) RestoreNameEntry();
  if (moveCursor(kColumn, scan)) {
    followCursor(kColumn);
  } else if (scan == key::kRight || scan == key::kLeft || scan == key::kShiftTab) {
    if (onPictureNameEntry())
      stepFormat(scan == key::kRight ? 1 : -1);
    else if (fromMain)
      return closeAndOpen(scan == key::kRight ? 'F' : 'L');
    followCursor(kColumn);
  } else if (otherExtendedKey(kColumn, scan, fromMain, showHelp, closeScreen, 's')) {
    return KeyResult::Close;
  }
  return KeyResult::Stay;
}

KeyResult plainKey(uint8_t key, IconTransfer* iconFile) {
  const bool onName = onPictureNameEntry();
  switch (key) {
    case kKeyEscape: closeScreen(); return KeyResult::Close;
    case kKeyTab:
      if (!iconFile) return closeAndOpen('F');
      break;
    case kKeyReturn:
      if (returnKey(iconFile) == KeyResult::Close) return KeyResult::Close;
      break;
    case kKeyCtrlD:
      if (onName) {
        workingConfig().pictureCounter = 1;
        RefreshNextName();
        RestoreNameEntry();
      }
      break;
    default:
      if (onName && isLetter(key)) {
        if (typePictureName(pictureNameEntry(), key)) savePicture(iconFile);
        return KeyResult::Stay;
      }
      break;
  }
  // Return and Ctrl-D also arrive here after their own work. With an icon, the main loop's keys
  // are withheld; a letter on the name entry has already returned above, so there even S starts a
  // name.
  if (iconFile || key == 'S' || key == 's') return KeyResult::Stay;
  return mainLoopKey(key, closeScreen) ? KeyResult::Close : KeyResult::Stay;
}

}  // namespace

void ReadSaveList() {
  ScreenPlace place = screenPlace(kColumn);
  FileList& l = place.list;
  std::vector<platform::FoundEntry> files;
  const int used = listDirectories(l, place.drive, kMostSaveEntries, files);
  fileScreens().currentSaveFormat = configuredSaveFormat();
  skipTakenPictureNumbers();
  // The name goes in the slot after the directories: with 5 of them it has index 5, and 6 entries
  // are shown.
  setEntry(l, used, automaticNameEntry(configuredSaveFormat()));
  showNewListing(kColumn, used + 1);
}

void OpenSaveScreen(IconTransfer* iconFile) {
  FileScreens& s = fileScreens();
  s.pathBoxShown = false;
  list().listMode = kDirectoryListing;
  s.saveScreenOpen = true;
  openBrowserPanel(kColumn);
  if (!enterScreenPlace(kColumn)) {
    s.saveScreenOpen = false;
    return;
  }
  if (!s.saveListValid) ReadSaveList();
  DrawListRows(kColumn);
  MoveSelectionBar(kColumn);
  ShowPathBox(screenPlace(kColumn).path.data(), kColumn);
  // A list that is still valid skips ReadSaveList, so a format stepped to on an earlier visit has
  // to be reset here.
  s.currentSaveFormat = configuredSaveFormat();
  for (;;) {
    const uint8_t key = waitKey();
    const KeyResult result = key == 0 ? extendedKey(iconFile) : plainKey(key, iconFile);
    if (result == KeyResult::Close) return;
    if (station().breakPressed) return closeScreen();
  }
}

}  // namespace quelm
