// The list panel the load and save screens share, under their button in the main screen's top
// row: six list rows with a selection bar, the busy marks, the path box, the drive listing, the
// cursor keys and the way back to the start drive and directory when the screen closes.
#pragma once

#include <cstdint>

namespace quelm {

inline constexpr const char* kWaitMark = " ...wait... ";
inline constexpr const char* kLoadFileMark = ".load file..";

// The screen's button drawn open, the area under the panel saved and the empty panel drawn.
void openBrowserPanel(int column);
void DrawListRows(int column);
// Erases the bar, sets barRow to cursor - top and draws the bar there.
void MoveSelectionBar(int column);
// Writes a busy mark, or the selected entry again, over the selected row (or list row `row`).
void showBusyMark(int column, const char* mark);
void showBusyMarkInRow(int column, int row, const char* mark);
void redrawSelectedEntry(int column);
// With the show-directory option on: the path in a box right of the panel, shortened to its last
// 33 characters (save screen: 23) with "..." in front.
void ShowPathBox(const char* path, int column);
void RemovePathBox();
// Every drive that can be selected, as a drive listing; the current drive stays.
void ShowDriveList(int column);
// On opening: the screen's drive and directory made current; a drive that cannot be selected
// falls back to the start ones. False when the screen has ended (the change was given up).
bool enterScreenPlace(int column);
// Removes the panel and goes back to the start drive and directory.
void CloseBrowser(int column);

// A directory listing of `count` entries just read: shown from its first entry, marked valid,
// with the path box.
void showNewListing(int column, int count);

// Up, Down, Home, PgUp, End and PgDn move the cursor; false for any other scan code.
bool moveCursor(int column, uint8_t scan);
// After every extended key: the rows scroll by one or the bar moves, so the cursor stays shown.
void followCursor(int column);

// The extended keys both screens leave to the browser, then the view follows the cursor: F10
// shows `help` (opened from the main screen only), Alt-X asks to leave the program and the main
// screen's command keys run; one that changes the windows ends the screen with `close` and
// pushes back `reopen`. True when the screen has ended.
bool otherExtendedKey(int column, uint8_t scan, bool fromMain, void (*help)(), void (*close)(), uint8_t reopen);
// A plain key handed on to the main loop: one that opens another screen (or any key after
// Ctrl-Break) ends the screen with `close`; T, H and R act at once. True when the screen ended.
bool mainLoopKey(uint8_t key, void (*close)());

// Return on the selected entry when it is a drive, a directory or the drives entry: changes
// there and reads the new list with `readList`.
enum class PlaceResult { NotAPlace, Entered, ScreenEnded };
PlaceResult enterSelectedPlace(int column, void (*readList)());

}  // namespace quelm
