/*
 * Runs a small modal editor that types text into a grid of cells, sets its colours and stamps the
 * result into the picture. textEditor builds a TextEditor, whose constructor saves the screen
 * under the panel and draws it, then feeds keys to key() until that returns false; the destructor
 * stores the colours and puts the screen back. colourMode_ decides whether the edit or the colour
 * handlers get a key, and extended keys they don't know go on to sharedExtendedKey. The text lives
 * in overlayText() and outlasts the editor, while colour_ is a working copy of the selected entry.
 */
#include "tools/text_editor.h"

#include <cstdio>
#include <cstring>

#include "core/key_input.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "gfx/big_text.h"
#include "gfx/caption.h"
#include "gfx/draw.h"
#include "gfx/saved_areas.h"
#include "gfx/text.h"
#include "platform/keyboard.h"
#include "station/exit_path.h"
#include "station/station_keys.h"
#include "store/gallery.h"
#include "tools/colour_settings.h"
#include "tools/overlay_text.h"
#include "tools/tool_panel.h"

namespace quelm {

namespace {

namespace scan = platform::scan;

constexpr uint8_t kAltC = 0x2E, kAltI = 0x17, kAltN = 0x31, kAltP = 0x19;
constexpr int kEntries = 8;
constexpr int kCodes = 6;

const char kEditHelp[9][34] = {
    "        EDITOR HELP WINDOW       ", " Use cursor keys, bsp, home, end ", "and Pg-up/down to set the cursor.",
    "  '_' represents text overlay.",    "  Alt-C: clear text screen.",       "  ALT-I: insert your callsign.",
    "Ctrl-Ret: enter text in tx-window", "  TAB: go to color adjust mode.",   "  Press any key to continue..",
};

const char kColourHelp[9][28] = {
    "        HELP WINDOW        ", " Use cursor keys to select", " the RGB color components.",
    " Pg-up/down: change values.", "  '+/-': flowing colors,",   " +: min->max, -: max->min.",
    "   '_': transparent mode.",   "   TAB: go to edit mode.",   "Press any key to continue..",
};

constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kYellow{255, 255, 0};

// The measures that differ between the two forms of the editor. templateLength is the length
// render() hands to RenderCaption, so it must match the template that overlayTemplate builds for
// the same rows, columns and size.
struct Layout {
  int columns, rows;
  int panelX;
  int gridWidth, gridHeight;
  int outerWidth;
  int templateLength;
  bool doubleSize;
};

constexpr Layout kNormal{16, 8, 361, 118, 83, 185, 214, false};
constexpr Layout kDx{8, 4, 308, 65, 45, 132, 107, true};
constexpr int kOuterHeight = 90;

uint8_t* overlaySettings() { return workingConfig().textOverlaySettings.data(); }

int storedEntry() { return overlaySettings()[0] | overlaySettings()[1] << 8; }

// The entries follow the two index bytes, six codes each and without a terminator: entry 7 starts
// at 2 + 6 x 7 = 44.
char* entryCodes(int entry) { return reinterpret_cast<char*>(overlaySettings() + 2 + kCodes * entry); }

// A space is shown and kept as "_", the empty cell.
char cellCode(char c) { return c == ' ' ? '_' : c; }

// One opening of the editor.
class TextEditor {
 public:
  // The layout is kept by reference, so it must outlive the editor, as the two constants do.
  explicit TextEditor(const Layout& layout) : layout_(layout) {
    HideGalleryCursor();
    drawToolButton(355, "Words", true);
    // The area must be saved before it is filled, as the destructor restores the screen from this
    // copy.
    saved_ = SaveScreenRect(236, 56, 240 + layout_.outerWidth, 57 + kOuterHeight);
    FillRect(236, 56, 240 + layout_.outerWidth, 57 + kOuterHeight, kGrey.r, kGrey.g, kGrey.b);
    DrawBevelFrame({238, 56, static_cast<int16_t>(layout_.outerWidth), kOuterHeight, kFrameSunken, 2});
    drawModeFrame();
    entry_ = storedEntry();
    std::memcpy(colour_, entryCodes(entry_), kCodes);
    drawColourPanel();
    drawCursor(kYellow);
    for (int r = 0; r < layout_.rows; ++r)
      for (int c = 0; c < layout_.columns; ++c) {
        // The reference reaches the stored text itself, so spaces in it stay "_" after the editor
        // has closed.
        char& cell = overlayText()[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        cell = cellCode(cell);
        drawCell(c, r);
      }
    label(layout_.panelX + 7, 120, "ENTER:");
    label(layout_.panelX + 1, 132, "Ctrl-Ret");
  }
  // Runs however the key loop ends, so the entry and its colours are kept after Escape too. The
  // entry number fits in the low byte, and the high byte is cleared.
  ~TextEditor() {
    overlaySettings()[0] = static_cast<uint8_t>(entry_);
    overlaySettings()[1] = 0;
    std::memcpy(entryCodes(entry_), colour_, kCodes);
    drawToolButton(355, "Words", false);
    RestoreScreenRect(saved_);
    DrawGallery();
  }
  // A copy would restore the same saved area and write the entry a second time.
  TextEditor(const TextEditor&) = delete;
  TextEditor& operator=(const TextEditor&) = delete;

  // Handles one key; false when the editor closes.
  bool key(uint8_t key) {
    if (station().breakPressed) exitStation();
    if (key == kKeyEscape) return false;
    // Zero announces an extended key, whose scan code is the next one read.
    if (key == 0) {
      const uint8_t code = waitKey();
      return colourMode_ ? colourExtendedKey(code) : editExtendedKey(code);
    }
    return colourMode_ ? colourKey(key) : editKey(key);
  }

 private:
  // Edit mode.

  bool editKey(uint8_t key) {
    switch (key) {
      case kKeyReturn:
        if (row_ + 1 < layout_.rows) moveCursor(0, row_ + 1);
        else setColourMode(true);
        return true;
      case kKeyBackspace:
        // The cursor moves first, so the cell before it is cleared; on the first cell it stays and
        // clears that one.
        if (column_ > 0) moveCursor(column_ - 1, row_);
        else if (row_ > 0) moveCursor(layout_.columns - 1, row_ - 1);
        setCell('_');
        return true;
      case kKeyTab: setColourMode(true); return true;
      case kKeyCtrlReturn:
        setColourMode(true);
        render();
        return false;
      default:
        type(static_cast<char>(key));
        return true;
    }
  }

  bool editExtendedKey(uint8_t code) {
    const int last = layout_.columns - 1;
    switch (code) {
      case scan::kLeft: step(-1); break;
      case scan::kRight: step(1); break;
      case scan::kUp: if (row_ > 0) moveCursor(column_, row_ - 1); break;
      case scan::kDown: if (row_ + 1 < layout_.rows) moveCursor(column_, row_ + 1); break;
      case scan::kHome: moveCursor(0, row_); break;
      case scan::kEnd: moveCursor(last, row_); break;
      case scan::kPgUp: moveCursor(0, 0); break;
      case scan::kPgDn: moveCursor(last, layout_.rows - 1); break;
      case scan::kDel: setCell('_'); break;
      case kAltC:
        for (int r = 0; r < layout_.rows; ++r)
          for (int c = 0; c < layout_.columns; ++c) {
            overlayText()[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '_';
            drawCell(c, r);
          }
        moveCursor(0, 0);
        break;
      case kAltI: {
        const char* callsign = workingConfig().callsign.data();
        // The limit of 9 is the size of the callsign field, which may be full and then has no
        // terminator. Going through type() moves the cursor along and holds it at the last cell.
        for (int i = 0; i < 9 && callsign[i]; ++i) type(callsign[i]);
        break;
      }
      case kHelpKey: showToolHelp(&kEditHelp[0][0], 173, 54, 9); break;
      default: return sharedExtendedKey(code);
    }
    return true;
  }

  // A character into the cell under the cursor, which then moves on (and stays on the last cell).
  void type(char c) {
    setCell(cellCode(c));
    if (column_ + 1 < layout_.columns) moveCursor(column_ + 1, row_);
    else if (row_ + 1 < layout_.rows) moveCursor(0, row_ + 1);
  }

  // One cell back or forward, across the rows, not beyond the first or the last cell.
  void step(int by) {
    // The rows are counted as one line: in the normal layout column 15 of row 0 is cell 15, and a
    // step right gives 16, column 0 of row 1.
    const int cell = row_ * layout_.columns + column_ + by;
    if (cell < 0 || cell >= layout_.rows * layout_.columns) return;
    moveCursor(cell % layout_.columns, cell / layout_.columns);
  }

  void setCell(char c) {
    overlayText()[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = c;
    drawCell(column_, row_);
  }

  void moveCursor(int column, int row) {
    // drawCursor reads column_ and row_, so the old line must be wiped before they change.
    drawCursor(kGrey);
    column_ = column;
    row_ = row;
    drawCursor(kYellow);
  }

  // Colour mode.

  bool colourKey(uint8_t key) {
    switch (key) {
      case kKeyTab: setColourMode(false); return true;
      case kKeyCtrlReturn: render(); return false;
      default: stationKey(key); return true;
    }
  }

  bool colourExtendedKey(uint8_t code) {
    switch (code) {
      case scan::kUp: background_ = false; break;
      case scan::kDown: background_ = true; break;
      // Adding 2 modulo 3 is one step left without a negative value: 0 becomes 2.
      case scan::kLeft: component_ = (component_ + 2) % 3; break;
      case scan::kRight: component_ = (component_ + 1) % 3; break;
      case scan::kPgUp: changeCode(true); break;
      case scan::kPgDn: changeCode(false); break;
      case kHelpKey: showToolHelp(&kColourHelp[0][0], 215, 54, 9); return true;
      default: return sharedExtendedKey(code);
    }
    drawComponentMarker();
    return true;
  }

  // PgUp and PgDn on the selected code. A background turns transparent ("___") below "0" and
  // comes back as "009"; a foreground runs "+", "0" ... "9", "-".
  void changeCode(bool up) {
    // codes points at the three characters of one colour. A background switches as a whole, so
    // "507" with the middle digit selected becomes "___" on PgDn. The "_" cases must come before
    // the digit tests, since "_" sorts above "9" and PgDn would otherwise count it down to another
    // character.
    char* codes = colour_ + (background_ ? 3 : 0);
    char& code = codes[component_];
    if (background_ && up && code == '_') std::memcpy(codes, "009", 3);
    else if (background_ && !up && code == '0') std::memcpy(codes, "___", 3);
    else if (background_ && code == '_') return;
    else if (background_ && up) code = code < '9' ? static_cast<char>(code + 1) : code;
    else if (background_) code = code > '0' ? static_cast<char>(code - 1) : code;
    else code = up ? raisedSetting(code) : loweredSetting(code);
    drawColourPanel();
    // Written back at once, so the configuration follows the change before the editor closes.
    std::memcpy(entryCodes(entry_), colour_, kCodes);
  }

  // Both modes.

  bool sharedExtendedKey(uint8_t code) {
    switch (code) {
      // The pushed-back key is left for the main key loop, which opens the paint screen for it
      // once the editor has closed.
      case scan::kShiftTab: pushBackKey('P'); return false;
      // Seven forward modulo 8 is one back: entry 0 goes to 7.
      case kAltP: changeEntry(kEntries - 1); return true;
      case kAltN: changeEntry(1); return true;
      case kDxLayoutKey: return true;  // the editor is open already
      // passExtendedKey reports true for closing, while the handlers here report true for staying
      // open, hence the negation.
      default: return !passExtendedKey(code, 'w');
    }
  }

  void changeEntry(int by) {
    // The old entry's codes must be written before entry_ moves, or they would land in the new
    // entry.
    std::memcpy(entryCodes(entry_), colour_, kCodes);
    entry_ = (entry_ + by) % kEntries;
    std::memcpy(colour_, entryCodes(entry_), kCodes);
    drawColourPanel();
  }

  void setColourMode(bool on) {
    colourMode_ = on;
    drawModeFrame();
    drawComponentMarker();
  }

  void render() {
    const std::string buffer = overlayTemplate(colour_, layout_.rows, layout_.columns, layout_.doubleSize);
    RenderCaption(buffer.data(), layout_.templateLength);
  }

  // Drawing.

  static void label(int x, int y, const char* text, int colourIndex = 3) {
    textCursor() = {x, y};
    DrawText(text, kSmallFont, colourIndex);
  }

  void drawCell(int column, int row) const {
    textCursor() = {245 + 7 * column, 62 + 10 * row};
    DrawChar(static_cast<uint8_t>(overlayText()[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]),
             kSmallFont, 3);
  }

  void drawCursor(Rgb c) const { DrawHLine(245 + 7 * column_, 250 + 7 * column_, 71 + 10 * row_, c.r, c.g, c.b); }

  void drawModeFrame() const {
    const FrameRecord grid{241, 60, static_cast<int16_t>(layout_.gridWidth), static_cast<int16_t>(layout_.gridHeight),
                           colourMode_ ? kFrameErase : kFrameSunken, 1};
    const FrameRecord panel{static_cast<int16_t>(layout_.panelX), 60, 57, 54, colourMode_ ? kFrameSunken : kFrameErase, 1};
    DrawBevelFrame(colourMode_ ? grid : panel);
    DrawBevelFrame(colourMode_ ? panel : grid);
  }

  void drawColourPanel() const {
    const int x = layout_.panelX;
    char number[12];
    std::snprintf(number, sizeof number, "%02d", entry_ + 1);
    label(x + 5, 66, number, 4);
    label(x + 30, 66, "RGB");
    // colour_ has no terminator, so its two triples are copied into strings of their own for
    // DrawText.
    const char foreground[4] = {colour_[0], colour_[1], colour_[2], '\0'};
    const char background[4] = {colour_[3], colour_[4], colour_[5], '\0'};
    label(x + 30, 84, foreground, 4);
    label(x + 30, 97, background, 4);
    textCursor() = {x + 4, 79};
    DrawBigCharCoded('A', colour_[0], colour_[1], colour_[2], colour_[3], colour_[4], colour_[5]);
  }

  // The marker under the selected code, in the colour of its component; none in edit mode.
  void drawComponentMarker() const {
    const int x = layout_.panelX + 30;
    // Both lines are wiped over 20 pixels, the reach of the third marker (7 x 2 + 5 = 19), before
    // one is drawn again.
    DrawHLine(x, x + 19, 92, kGrey.r, kGrey.g, kGrey.b);
    DrawHLine(x, x + 19, 105, kGrey.r, kGrey.g, kGrey.b);
    if (!colourMode_) return;
    const Rgb c = kComponentColours[component_];
    DrawHLine(x + 7 * component_, x + 5 + 7 * component_, background_ ? 105 : 92, c.r, c.g, c.b);
  }

  const Layout& layout_;
  XmsHandle saved_ = kNoXmsHandle;
  int column_ = 0, row_ = 0;
  bool colourMode_ = false;
  bool background_ = false;
  int component_ = 0;
  int entry_ = 0;
  // Codes 0-2 are the foreground and 3-5 the background of entry_.
  char colour_[kCodes] = {};
};

}  // namespace

void textEditor(uint8_t key) {
  TextEditor editor(key == kDxLayoutKey ? kDx : kNormal);
  while (editor.key(waitKey())) {
  }
}

}  // namespace quelm
