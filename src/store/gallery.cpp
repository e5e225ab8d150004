/*
 * Shows two rows of icon slots with a cursor and turns keys into cursor moves, icon commands or
 * steps through the picture stack. One slot shows that stack instead of an icon file once it is
 * set up, and the browsing keys work only while the cursor is on it. The cursor position lives in
 * one static state that hiding leaves unchanged, so DrawGallery can bring it back.
 */
#include "store/gallery.h"

#include "core/key_input.h"
#include "gfx/draw.h"
#include "gfx/widgets.h"
#include "platform/keyboard.h"
#include "store/icon_commands.h"
#include "store/icon_file.h"
#include "store/icon_slots.h"
#include "store/rx_stack.h"

namespace quelm {

namespace {

GalleryState state;

constexpr Rgb kCursorColour{255, 80, 0};
constexpr Rgb kCursorErased{128, 128, 128};

const char kSelectionWindow[8][42] = {
    "           SELECTION WINDOW              ",
    " Ctrl-Ret: icon->tx   Ctrl-R: icon->rx   ",
    " Ctrl-T: icon/2->tx   Ctrl-Z: icon/2->rx ",
    " Ctrl-W: tx->icon     Ctrl-K: rx->icon   ",
    " Ctrl-L: load icon    Ctrl-V: save icon  ",
    " Ctrl-D: delete icon      ESC: exit      ",
    "-",
    "           ESC: end of session..",
};

void drawCursor(GalleryCursor c, Rgb colour) {
  // Slots lie 59 by 46 pixels apart: at column 1, row 1 the inner outline runs from (67, 102) to
  // (121, 146), one pixel outside the slot's frame.
  const int x = c.column * 59, y = c.row * 46;
  DrawRectOutline(x + 8, y + 56, x + 62, y + 100, colour.r, colour.g, colour.b);
  DrawRectOutline(x + 7, y + 55, x + 63, y + 101, colour.r, colour.g, colour.b);
}

// Slot 13 while the stack is set up: the shown picture, or grey while it holds none.
void drawStackSlot() {
  BlankIconSlot(kStackSlot % kSlotColumns, kStackSlot / kSlotColumns);
  ShowStackPicture(shownStackBlock());
}

void drawSlot(int column, int row) {
  DrawBevelFrame({static_cast<int16_t>(column * 59 + 9), static_cast<int16_t>(row * 46 + 57), 53, 43, kFrameSunken, 1});
  if (slotNumber(column, row) == kStackSlot && rxStackSetUp()) drawStackSlot();
  else if (LoadIconThumbnail(column, row) != 0) BlankIconSlot(column, row);
}

bool onStackSlot() { return slotNumber(state.cursor.column, state.cursor.row) == kStackSlot; }

void browse(StackStep step) {
  if (onStackSlot()) BrowseStack(step);
}

void selectionWindow() {
  const int code = ChoiceDialog(&kSelectionWindow[0][0], 50, 54, 8, 2, 5);
  // The dialog's choice number is used as the command code unchanged, so the window's entries and
  // the codes must stay in step; a negative number runs nothing.
  if (code >= 0) RunIconCommand(code);
}

}  // namespace

const GalleryCursor& galleryCursor() { return state.cursor; }

void resetGallery() { state = GalleryState{}; }

void DrawGallery() {
  // Comes before the slots, as drawSlot asks rxStackSetUp to choose between the stack and an icon
  // file.
  if (!rxStackSetUp()) {
    state.cursor = GalleryCursor{};
    SetUpRxStack();
  }
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < kSlotColumns; ++column) drawSlot(column, row);
  drawCursor(state.cursor, kCursorColour);
  DrawBevelFrame({425, 57, 210, 89, kFrameSunken, 2});
  // Fills the inside of the two-pixel frame: 425 + 210 - 1 - 2 = 632 and 57 + 89 - 1 - 2 = 143.
  FillRect(427, 59, 632, 143, 90, 90, 90);
}

void HideGalleryCursor() { drawCursor(state.cursor, kCursorErased); }

void GalleryKey(uint8_t key) {
  namespace scan = platform::scan;
  GalleryCursor next = state.cursor;
  switch (key) {
    case kKeyCtrlReturn: return RunIconCommand(kIconToTx);
    case 18: return RunIconCommand(kIconToRx);        // Ctrl-R
    case 20: return RunIconCommand(kHalfIconToTx);    // Ctrl-T
    case 26: return RunIconCommand(kHalfIconToRx);    // Ctrl-Z
    case 23: return RunIconCommand(kTxToIcon);        // Ctrl-W
    case 11: return RunIconCommand(kRxToIcon);        // Ctrl-K
    case 12: return RunIconCommand(kLoadIcon);        // Ctrl-L
    case 22: return RunIconCommand(kSaveIcon);        // Ctrl-V
    case kKeyCtrlD: return RunIconCommand(onStackSlot() ? kDeleteIcon : kAskDeleteIcon);
    case kKeyReturn: return selectionWindow();
    case '+': return browse(StackStep::Next);
    case '-': return browse(StackStep::Previous);
    case scan::kPgDn: return browse(StackStep::Newest);
    case scan::kPgUp: return browse(StackStep::Oldest);
    case scan::kUp: next.row = 0; break;
    case scan::kDown: next.row = 1; break;
    // Left and right wrap round, whereas up and down stop at the outer rows.
    case scan::kLeft: next.column = next.column == 0 ? kSlotColumns - 1 : next.column - 1; break;
    case scan::kRight: next.column = next.column == kSlotColumns - 1 ? 0 : next.column + 1; break;
    case scan::kHome: next.column = 0; break;
    case scan::kEnd: next.column = kSlotColumns - 1; break;
    default: return;
  }
  if (next.column == state.cursor.column && next.row == state.cursor.row) return;
  // Erasing has to come first: the outer outlines of the two rows share screen row 101, and the
  // other order would cut a line out of the new cursor.
  drawCursor(state.cursor, kCursorErased);
  state.cursor = next;
  drawCursor(state.cursor, kCursorColour);
}

}  // namespace quelm
