// Every help window of the station, opened as the operator opens it from the main screen and
// compared with its texts: each window is drawn anew from the lines as they read, laid out at
// the title's length, and must match what the station showed pixel for pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/station_config.h"
#include "key_wait_spy.h"
#include "station_fixture.h"

namespace quelm {
namespace {

using testing::KeyWaitSpy;

// Text-window lines of the width the title gives, one after another.
std::string windowLines(const std::vector<std::string>& lines) {
  // The title sets the stride, with one byte more for the closing NUL. The list must not be empty,
  // since front() is read unchecked.
  const std::size_t stride = lines.front().size() + 1;
  std::string out;
  // Shorter lines are filled up with NULs: in the fast-save notice the title has 22 characters, so
  // the stride is 23 and the closing line of 21 gets two. A line longer than the stride would make
  // the unsigned difference wrap to a huge length and the string constructor throw.
  for (const std::string& l : lines) out += l + std::string(stride - l.size(), '\0');
  return out;
}

// One row of the table: how to reach a window, and where and with which texts it must stand.
struct HelpWindow {
  const char* what;
  // The path matters as well as the last key: W then F10 opens the editor's help, while W, Tab,
  // F10 opens the help of its colour mode.
  std::vector<const char*> keys;  // from the main screen, up to the help window
  // F1 leads to two different windows: the calibration warning is expected in mode 4 and the
  // calibration keys in mode 0.
  int mode;                       // current mode while it opens
  int x, y;
  // The first line is the title, and no other line may be longer than it, because windowLines
  // takes the stride from it.
  std::vector<std::string> lines;
};

// The texts are compared as the station shows them, spelling and padding blanks included, so a
// correction here without the same one in the station makes the test fail.
const HelpWindow kHelpWindows[] = {
    {"main help", {"?"}, 0, 170, 210,
     {"             Main Help Window           ", "Use F1-F10, (M)ode, (L)oad, (S)ave etc..",
      "cursor:    select icon, then press <ret>", "Alt-w:     Word function, DX-mode (8x4) ",
      "Shift-F6:  Copy TX<-RX with reduced size", "Shift-F7:  Copy TX->RX with reduced size",
      "Shift-F8:  Zoom++ TX-Window", "Alt-F1:    Save screen as SCREEN.BMP", "Alt-F6/F7: Copy Screen to TX/RX window",
      "Alt-i:     Copy Callsign to TX window", "Ctrl-F8:   Show / Freeze Video (VD-720)"}},
    {"mode help", {"M", "F10"}, 0, 26, 54,
     {"         MODE HELP WINDOW         ", " Use up/down keys to select mode  ", " Use return key to enter new mode ",
      "----------------------------------", " Martin:  by an English amateur   ", " Scottie: by a Scottish amateur   ",
      " Robot:   from an American maker  ", "          of scan converters      ", " SC-1, SC-2: from a German maker  ",
      "          of scan converters      ", "    Press any key to continue..   "}},
    {"load help", {"L", "F10"}, 0, 70, 54,
     {"       LOAD HELP WINDOW      ", "  Up/down: Select file/drive.", "   Return: Copy to TX-window.",
      " Ctrl-Ret: Copy to RX-window.", "   Ctrl-D: Delete file.", "  Press any key to continue.."}},
    {"save help", {"S", "F10"}, 0, 20, 54,
     {"             SAVE HELP WINDOW               ", "To select a new drive or directory move the ",
      "selection window to the drv or dir and press", "return. To store an image under the autosave",
      "number, select the auto number and press the", "retrun key. A filename can be entered also. ",
      "  Ctr-D: reset the autosave number to 0001. ", "<-/-> keys: select non-default image format.",
      "        Press any key to continue.."}},
    {"fill help", {"F", "F10"}, 0, 152, 54,
     {"      FILL HELP WINDOW     ", " Use cursor keys to select ", "a testcard. Press return to",
      "load it into the TX window.", "Press any key to continue.."}},
    {"paint help", {"P", "F10"}, 0, 65, 54,
     {"           PAINT HELP WINDOW           ", "Install mouse drv. on the free COM-port",
      "Press left mouse botton to paint image", " Use cursor keys to modify the color",
      "     Press any key to continue.."}},
    {"editor help", {"W", "F10"}, 0, 173, 54,
     {"        EDITOR HELP WINDOW       ", " Use cursor keys, bsp, home, end ", "and Pg-up/down to set the cursor.",
      "  '_' represents text overlay.", "  Alt-C: clear text screen.", "  ALT-I: insert your callsign.",
      "Ctrl-Ret: enter text in tx-window", "  TAB: go to color adjust mode.", "  Press any key to continue.."}},
    {"editor colour help", {"W", "Tab", "F10"}, 0, 215, 54,
     {"        HELP WINDOW        ", " Use cursor keys to select", " the RGB color components.",
      " Pg-up/down: change values.", "  '+/-': flowing colors,", " +: min->max, -: max->min.",
      "   '_': transparent mode.", "   TAB: go to edit mode.", "Press any key to continue.."}},
    {"fast-save notice", {"F5"}, 0, 145, 360,
     {"      HELP WINDOW     ", "The Fast-Save Function", " is disabled.  Please", "enable it in the main",
      " configuration (F2) !"}},
    {"calibration warning", {"F1"}, 4, 0, 324,
     {"          WARNING:         ", "The main calibration should", "  be done in Martin-M1 or",
      "   in Scottie-S1 mode !", " Calibration in this mode", "  affects only this mode!",
      " ESC: Exit without calibr.", " Any other key: do calibr."}},
    {"calibration key help", {"F1"}, 0, 0, 348,
     {"   Calibrate PC-clock   ", "<-/->     Shift red line", "Up/Down   Set parallel  ",
      "Esc       Exit no store ", "Ctrl-Ret  Exit & store", "Ctrl-D    Set default "}},
    {"shift window help", {"Shift-F6"}, 0, 100, 265,
     {" Shift window ", "Cursor up/down", " Cursor <-/-> ", " Page up/down ", "  Home / End  ", " Copy:  Retrun"}},
};

class HelpWindows : public testing::StationTest {};

// All windows are opened in turn on one station, so each must be closed again before the keys of
// the next row are pressed, or those keys would land in a screen left open.
TEST_F(HelpWindows, EveryHelpWindowShowsItsLinesAsTheyRead) {
  for (const HelpWindow& w : kHelpWindows) {
    SCOPED_TRACE(w.what);
    // Set for every row, since the mode of the row before would otherwise remain: the calibration
    // key help comes right after the warning that needs mode 4.
    workingConfig().currentMode = static_cast<uint16_t>(w.mode);
    // The Escapes answer the waits that come once the queued keys are used up: one closes the help
    // window, further ones the screen it was opened from.
    KeyWaitSpy spy({"Esc", "Esc", "Esc", "Esc"});
    for (const char* key : w.keys) press({key});
    runKeys();
    // Without a wait there is no window to compare. ASSERT leaves the whole test here, so the rows
    // after it are not tried, whereas a wrong picture below lets the loop go on.
    ASSERT_GE(spy.waits(), 1);
    EXPECT_TRUE(spy.showed(0, windowLines(w.lines), w.x, w.y, static_cast<int>(w.lines.size())));
  }
}

}  // namespace
}  // namespace quelm
