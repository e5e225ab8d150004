/*
 * Draws the list panel under a screen's button, moves a cursor and bar through its list, and
 * changes drive or directory when such an entry is chosen. openBrowserPanel saves the pixels
 * beneath the panel and CloseBrowser restores them, so the calls belong in pairs. The current
 * drive and directory are shared by the whole program; CloseBrowser therefore goes back to the
 * start ones kept in fileScreens(). A function that reports the screen as ended has already closed
 * the panel, and its caller must draw nothing more there.
 */
#include "loadsave/browser.h"

#include <string>

#include "core/key_input.h"
#include "core/station_config.h"
#include "files/file_screens.h"
#include "gfx/draw.h"
#include "gfx/saved_areas.h"
#include "gfx/text.h"
#include "gfx/widgets.h"
#include "loadsave/disk_dialogs.h"
#include "loadsave/picture_name_entry.h"
#include "platform/dos_drives.h"
#include "platform/dos_file.h"
#include "platform/keyboard.h"
#include "station/station_keys.h"

namespace quelm {

namespace {

// Drawn in rows past the end of the list, so that a short list also writes over rows a longer one
// filled. It has twelve cells, like the busy marks.
constexpr const char* kBlankRow = "            ";

void drawButton(int column, uint8_t style, int colour) {
  LabelBox b;
  b.x = static_cast<int16_t>(columnX(column) + 5);
  b.y = 31;
  b.width = 68;
  b.height = 22;
  b.style = style;
  b.border = 2;
  b.colourIndex = static_cast<uint16_t>(colour);
  b.textDx = 12;
  b.textDy = 4;
  b.text = column == kSaveColumn ? "Save " : "Load ";
  DrawLabelBox(b);
}

void drawRowText(int column, int row, const char* text, int colour) {
  textCursor() = {columnX(column) + 13, 64 + 13 * row};
  DrawText(text, kSmallFont, colour);
}

// The bar starts three pixels above the row's text and keeps the same 13-pixel step: row 5 has its
// bar at y 126 and its text at 129. Change both formulas together.
void drawBar(int column, int row, uint8_t style) {
  DrawBevelFrame({static_cast<int16_t>(columnX(column) + 10), static_cast<int16_t>(61 + 13 * row), 90, 13, style, 1});
}

}  // namespace

void openBrowserPanel(int column) {
  const int x0 = columnX(column);
  // 130 is kUnderlineFirst plus 2, a sunken box; CloseBrowser draws 132, the raised one, with the
  // same underlined letter.
  drawButton(column, 130, 1);
  // This must come before the fill, or closing would bring back the panel instead of the screen
  // beneath it.
  fileScreens().panelArea = SaveScreenRect(x0 + 3, 56, x0 + 107, 147);
  FillRect(x0 + 3, 56, x0 + 107, 146, 128, 128, 128);
  DrawBevelFrame({static_cast<int16_t>(x0 + 5), 56, 100, 90, kFrameSunken, 2});
}

// Draws texts only and leaves the bar where it is. With 4 entries and top 0, rows 4 and 5 get the
// blank text.
void DrawListRows(int column) {
  const FileList& list = screenPlace(column).list;
  for (int i = 0; i < kListRows; ++i) {
    const int entry = list.top + i;
    drawRowText(column, i, entry < list.count ? list.entries[static_cast<std::size_t>(entry)].data() : kBlankRow, 3);
  }
}

// The old barRow is needed for erasing, so it changes only between the two draws. The cursor must
// already lie within the visible rows, since nothing here limits the result.
void MoveSelectionBar(int column) {
  FileList& list = screenPlace(column).list;
  drawBar(column, list.barRow, kFrameErase);
  list.barRow = static_cast<uint8_t>(list.cursor - list.top);
  drawBar(column, list.barRow, kFrameSunken);
}

void showBusyMark(int column, const char* mark) { showBusyMarkInRow(column, screenPlace(column).list.barRow, mark); }

void showBusyMarkInRow(int column, int row, const char* mark) { drawRowText(column, row, mark, 4); }

// Takes the row from barRow but the text from cursor, so the two must agree: call it before the
// cursor moves on.
void redrawSelectedEntry(int column) {
  const FileList& list = screenPlace(column).list;
  drawRowText(column, list.barRow, list.entries[list.cursor].data(), 3);
}

void ShowPathBox(const char* path, int column) {
  if (!(workingConfig().stationFlags & kFlagShowDirectory)) return;
  // An earlier box must go first, or its pixels would be saved as the background of the new one.
  RemovePathBox();
  const std::size_t limit = column == kSaveColumn ? 23 : 33;
  std::string shown = path;
  // The dots count towards the limit: in the load screen a path of 40 characters loses its first
  // 10, and "..." plus the last 30 make 33.
  if (shown.size() > limit) shown = "..." + shown.substr(shown.size() - (limit - 3));
  const int n = static_cast<int>(shown.size()), x0 = columnX(column);
  const TextCursor kept = textCursor();
  FileScreens& s = fileScreens();
  s.pathBoxArea = SaveScreenRect(x0 + 108, 56, x0 + 7 * n + 119, 84);
  s.pathBoxShown = true;
  FillRect(x0 + 108, 56, x0 + 7 * n + 118, 83, 128, 128, 128);
  DrawBevelFrame({static_cast<int16_t>(x0 + 108), 56, static_cast<int16_t>(7 * n + 10), 27, kFrameSunken, 2});
  textCursor() = {x0 + 115, 65};
  DrawText(shown.c_str(), kSmallFont, 3);
  textCursor() = kept;
}

void RemovePathBox() {
  FileScreens& s = fileScreens();
  if (!s.pathBoxShown) return;
  RestoreScreenRect(s.pathBoxArea);
  s.pathBoxShown = false;
}

// A drive is tested by selecting it, so the current drive changes during the loop and is put back
// at the end.
void ShowDriveList(int column) {
  FileList& list = screenPlace(column).list;
  const int kept = platform::currentDrive();
  list.count = 0;
  for (int d = 1; d <= platform::kDriveCount; ++d)
    if (platform::selectDrive(d)) setEntry(list, list.count++, driveEntry(d));
  list.cursor = list.top = 0;
  list.listMode = kDriveListing;
  DrawListRows(column);
  MoveSelectionBar(column);
  platform::selectDrive(kept);
}

bool enterScreenPlace(int column) {
  ScreenPlace place = screenPlace(column);
  if (place.drive != fileScreens().startDrive && SelectDriveOrWarn(column, place.drive) != 0)
    resetToStartPlace(place.drive, place.path);
  if (platform::currentDirectory() == place.path.data()) return true;
  // The list rows may not be drawn yet when a screen opens, so the mark goes to row 0 and not to a
  // barRow left from earlier.
  showBusyMarkInRow(column, 0, kWaitMark);
  if (ChangeDirRetry(column, place.drive, place.path.data()) == 0) return true;
  place.listValid = false;
  CloseBrowser(column);
  resetToStartPlace(place.drive, place.path);
  return false;
}

void CloseBrowser(int column) {
  ScreenPlace place = screenPlace(column);
  const FileScreens& s = fileScreens();
  if (column == kSaveColumn) restorePictureNameEntryText();
  RemovePathBox();
  drawButton(column, 132, 0);
  RestoreScreenRect(s.panelArea);
  if (platform::currentDrive() != s.startDrive) platform::selectDrive(s.startDrive);
  // The drive is put back first because currentDirectory and changeDirectory work on the current
  // drive. The loop ends when the change succeeds or the operator gives up.
  if (platform::currentDirectory() != s.startDir)
    while (!platform::changeDirectory(s.startDir) && askRetry(column, s.startDrive)) {
    }
  // A drive listing does not show the contents of the stored path, so it is marked invalid and the
  // next opening reads a directory again.
  if (place.list.listMode == kDriveListing) {
    place.list.listMode = kDirectoryListing;
    place.listValid = false;
    resetToStartPlace(place.drive, place.path);
  }
}

// The caller has already filled entries 0 to count - 1 and set the place's path, which the path
// box shows. The count must fit in 8 bits.
void showNewListing(int column, int count) {
  ScreenPlace place = screenPlace(column);
  place.list.count = static_cast<uint8_t>(count);
  place.list.cursor = place.list.top = 0;
  place.list.listMode = kDirectoryListing;
  DrawListRows(column);
  MoveSelectionBar(column);
  place.listValid = true;
  ShowPathBox(place.path.data(), column);
}

bool moveCursor(int column, uint8_t scan) {
  namespace key = platform::scan;
  FileList& list = screenPlace(column).list;
  // Also keeps count - 1 below from wrapping round on an empty list.
  if (list.count == 0) return false;
  switch (scan) {
    // Up and Down change only the cursor, so followCursor must run afterwards. At either end the
    // key still counts as handled.
    case key::kUp:
      if (list.cursor > 0) --list.cursor;
      return true;
    case key::kDown:
      if (list.cursor + 1 < list.count) ++list.cursor;
      return true;
    case key::kHome:
    case key::kPgUp: list.cursor = list.top = 0; break;
    case key::kEnd:
    case key::kPgDn:
      // With 20 entries and six rows, top becomes 14 and the cursor 19, which puts the bar in the
      // last row.
      list.top = static_cast<uint8_t>(list.count > kListRows ? list.count - kListRows : 0);
      list.cursor = static_cast<uint8_t>(list.count - 1);
      break;
    default: return false;
  }
  DrawListRows(column);
  MoveSelectionBar(column);
  return true;
}

// Expects the cursor at most one entry outside the view. When scrolling, top and cursor have moved
// by the same one step, so the bar's row stays right: from top 0, cursor 6 gives top 1 and row 5
// again.
void followCursor(int column) {
  FileList& list = screenPlace(column).list;
  if (list.cursor < list.top) {
    --list.top;
    DrawListRows(column);
  } else if (list.cursor < list.top + kListRows) {
    MoveSelectionBar(column);
  } else {
    ++list.top;
    DrawListRows(column);
  }
}

bool otherExtendedKey(int column, uint8_t scan, bool fromMain, void (*help)(), void (*close)(), uint8_t reopen) {
  constexpr uint8_t kF10 = 0x44;
  if (scan == kF10 && fromMain) {
    help();
  } else if (scan == platform::scan::kAltX) {
    askExitToDos();
  } else {
    const int bits = extendedKeyPreDispatch(scan);
    if (bits & kFunctionKeyCommand) {
      runFunctionKeyCommand(scan);
      if (bits & kZoomKey) {
        close();
        // The key is pushed back after closing, so that whoever reads the next key can open the
        // screen again over the changed windows.
        pushBackKey(reopen);
        return true;
      }
    }
  }
  followCursor(column);
  return false;
}

bool mainLoopKey(uint8_t key, void (*close)()) {
  if (subScreenKeyFilter(key)) {
    close();
    return true;
  }
  stationKey(key);
  return false;
}

namespace {

// Whether the folder `name` below the current one has a path that fits a screen's place (and
// so the configuration record) with its terminating zero.
bool fitsPlace(const std::string& name) {
  const std::string dir = platform::currentDirectory();
  // A root path already ends in its separator, so none is added. A directory of 250 characters
  // takes a name of 4 (255 in all) but not one of 5.
  return dir.size() + (dir == "/" ? 0 : 1) + name.size() < kPathBytes;
}

}  // namespace

PlaceResult enterSelectedPlace(int column, void (*readList)()) {
  ScreenPlace place = screenPlace(column);
  FileList& list = place.list;
  const EntryText& entry = list.entries[list.cursor];
  if (list.listMode == kDriveListing) {
    showBusyMark(column, kWaitMark);
    // The entry starts with the drive letter: 'C' is 67, which gives drive 3.
    const int drive = entry[0] - 64;
    // The path is read into a local buffer, so the place keeps its old drive and path unless both
    // steps succeed.
    std::array<char, kPathBytes> path{};
    if (SelectDriveOrWarn(column, drive) == 0 && GetDirRetry(column, drive, path) == 0) {
      place.drive = static_cast<uint16_t>(drive);
      place.path = path;
      readList();
    } else {
      redrawSelectedEntry(column);
      platform::selectDrive(place.drive);
    }
    // Entered also covers a failed change: the key is used up and the screen stays open on the old
    // list.
    return PlaceResult::Entered;
  }
  if (isDirectoryEntry(entry)) {
    const std::string name = list.names[list.cursor];
    const bool parent = name == "..";
    // Checked before the directory changes, so a refusal leaves nothing to undo.
    if (!parent && !fitsPlace(name)) {
      ShowErrorWindow("Folder path too long", columnX(column) + 107, 54);
      return PlaceResult::Entered;
    }
    showBusyMark(column, kWaitMark);
    const bool entered = ChangeDirRetry(column, place.drive, name.c_str()) == 0 &&
                         (parent ? GetDirRetry(column, place.drive, place.path) == 0 : readCurrentDir(place.path));
    // After a failure here the current directory may no longer match the stored path, so the
    // screen closes and its place goes back to the start one.
    if (!entered) {
      place.listValid = false;
      CloseBrowser(column);
      resetToStartPlace(place.drive, place.path);
      return PlaceResult::ScreenEnded;
    }
    readList();
    return PlaceResult::Entered;
  }
  if (isDrivesEntry(entry)) {
    showBusyMark(column, kWaitMark);
    ShowDriveList(column);
    RemovePathBox();
    return PlaceResult::Entered;
  }
  return PlaceResult::NotAPlace;
}

}  // namespace quelm
