// The text overlay editor: where keys move the cursor and put characters, the colour codes of
// both rows, the caption it lays into the TX window in both layouts, its help windows, what it
// keeps, and the keys that hand over to other screens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/key_input.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "frame/startup.h"
#include "gfx/caption.h"
#include "gfx/draw.h"
#include "key_wait_spy.h"
#include "platform/idle.h"
#include "platform/keyboard.h"
#include "station/exit_path.h"
#include "tools/overlay_text.h"
#include "tools/text_editor.h"
#include "tools_fixture.h"

namespace quelm::testing {
namespace {

// Runs the editor on a prepared list of keys and reads the outcome from the state it leaves
// behind: the overlay text and the colour settings in the working configuration.
class TextEditor : public ToolsTest {
 protected:
  // Queues the whole list before the editor opens, then returns when the editor has closed. The
  // opener picks the layout: 'W' for the grid of 16 x 8, kDxLayoutKey for the one of 8 x 4.
  void edit(std::vector<const char*> keys, uint8_t opener = 'W') {
    for (const char* k : keys) press({k});
    textEditor(opener);
  }
  static std::string row(int r) { return std::string(overlayText()[static_cast<std::size_t>(r)].data(), 16); }
  // The settings are 50 bytes: two for the selected entry, then eight entries of six characters,
  // three digits for the foreground and three for the background. Entry 1 thus starts at byte 2 +
  // 6 = 8.
  static std::string entry(int e) {
    return std::string(reinterpret_cast<const char*>(workingConfig().textOverlaySettings.data()) + 2 + 6 * e, 6);
  }
  // The entry number is stored low byte first.
  static int selectedEntry() { return workingConfig().textOverlaySettings[0] | workingConfig().textOverlaySettings[1] << 8; }
  // Where "*" typed after `keys` lands, as row * 16 + column.
  int starAfter(std::vector<const char*> keys, uint8_t opener = 'W') {
    // Clears the text first, or a "*" left by an earlier call could be found instead of the new
    // one. The result is -1 when no cell holds one.
    fillOverlayTextWithSpaces();
    keys.push_back("*");
    edit(keys, opener);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 16; ++c)
        if (overlayText()[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '*') return r * 16 + c;
    return -1;
  }
};

TEST_F(TextEditor, KeysMoveTheCursorWithinTheGrid) {
  struct Case {
    std::vector<const char*> keys;
    int cell;  // row * 16 + column where the next character goes
  };
  // PgDn goes to the last cell, 7 * 16 + 15 = 127. Return goes to the start of the next row
  // whatever the column, so Right and Return give 16, while Down keeps the column.
  const Case cases[] = {
      {{}, 0},
      {{"a", "b"}, 2},
      {{"Right", "Right", "Left"}, 1},
      {{"Left"}, 0},                              // not before the first cell
      {{"End", "Right"}, 16},                     // across the row end
      {{"Down", "Left"}, 15},                     // and back
      {{"PgDn", "Right"}, 127},                   // not past the last cell
      {{"Down", "Down", "Up"}, 16},
      {{"Up"}, 0},
      {{"PgDn", "Down"}, 127},
      {{"Right", "Right", "Home"}, 0},
      {{"PgDn", "PgUp"}, 0},
      {{"Return", "Return"}, 32},
      {{"Right", "Return"}, 16},
      {{"Down", "Backspace"}, 15},                // to the end of the previous row
      {{"Backspace"}, 0},
      {{"a", "b", "Alt-C"}, 0},
  };
  for (const Case& c : cases) {
    std::string keys;
    for (const char* k : c.keys) keys += std::string(k) + " ";
    EXPECT_EQ(starAfter(c.keys), c.cell) << keys;
  }
  // The DX layout uses 8 columns, but its rows are still stored 16 cells apart, so its last cell
  // is 3 * 16 + 7 = 55.
  EXPECT_EQ(starAfter({"Down", "Down", "Down", "Down", "End"}, kDxLayoutKey), 3 * 16 + 7) << "the DX grid is 8 x 4";
  EXPECT_EQ(starAfter({"PgDn", "Right"}, kDxLayoutKey), 3 * 16 + 7);
}

TEST_F(TextEditor, TypingStoresCellsAndPastTheLastCellRewritesIt) {
  // After "Hi" and the space the cursor is in column 3, and Down keeps it there. Del does not move
  // it, so the callsign starts in column 3 of row 1. In the last cell A, B and C overwrite one
  // another and C remains.
  edit({"H", "i", "space", "Down", "Del", "Alt-I", "PgDn", "A", "B", "C", "Esc"});
  EXPECT_EQ(row(0), "Hi______________");
  EXPECT_EQ(row(1), "___N0CALL_______");
  EXPECT_EQ(row(7), "_______________C");
  // A newly opened editor starts at the first cell, so Right stands on the "i" and Backspace goes
  // back to empty the "H".
  edit({"Right", "Backspace", "Esc"});  // back one cell, which becomes empty
  EXPECT_EQ(row(0), "_i______________");
  edit({"Alt-C", "Esc"});
  for (int r = 0; r < 8; ++r) EXPECT_EQ(row(r), std::string(16, '_')) << r;
}

TEST_F(TextEditor, TextSurvivesClosingAndReopening) {
  edit({"D", "L", "1", "Esc"});
  std::vector<uint32_t> shown;
  // Takes the picture while the editor is open and waiting, since the gallery's cursor can be
  // judged only then. Esc lets textEditor return.
  platform::setIdleDriver([&] {
    shown = screen();
    platform::pressKey({kKeyEscape});
  });
  textEditor('W');
  EXPECT_EQ(row(0).substr(0, 4), "DL1_");
  EXPECT_EQ(shown[55 * 640 + 7], kGrey) << "the gallery's cursor is hidden while the editor is open";
  EXPECT_EQ(pixel(7, 55), rgb(255, 80, 0)) << "and back afterwards";
  // The second opening draws the text it kept: "D" in the first cell.
  std::vector<uint32_t> blank;
  // The same screen with the text emptied serves as the reference, so the test need not know the
  // shape of the letter.
  fillOverlayTextWithSpaces();
  platform::setIdleDriver([&] {
    blank = screen();
    platform::pressKey({kKeyEscape});
  });
  textEditor('W');
  bool differs = false;
  for (int y = 62; y < 70; ++y)
    for (int x = 245; x < 252; ++x) differs = differs || shown[std::size_t(y * 640 + x)] != blank[std::size_t(y * 640 + x)];
  EXPECT_TRUE(differs);
}

TEST_F(TextEditor, PgUpAndPgDnStepTheColourCodes) {
  struct Case {
    const char* what;
    std::vector<const char*> keys;  // in colour mode, on entry 0 "990009"
    const char* codes;
  };
  auto times = [](const char* key, int n) { return std::vector<const char*>(static_cast<std::size_t>(n), key); };
  auto join = [](std::vector<const char*> a, const std::vector<const char*>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Entry 0 is "990009": foreground 990, background 009. Tab starts colour mode on the
  // foreground's red. Foreground digits go on past 0 to "+" and past 9 to "-". Background digits
  // stop at 9, and a step below 0 turns all three into "___". Eleven PgDn on red 9 are nine to 0,
  // one to "+" and one without effect.
  const Case cases[] = {
      {"background 0 down: transparent", {"Down", "PgDn"}, "990___"},
      {"and back up: 009", {"Down", "PgDn", "PgUp"}, "990009"},
      {"transparent stays transparent", {"Down", "PgDn", "Right", "PgDn"}, "990___"},
      {"background 9 stays", {"Down", "Left", "PgUp"}, "990009"},
      {"foreground 9 up: -, and - stays", {"PgUp", "PgUp"}, "-90009"},
      {"foreground down to 0, then +, and + stays", times("PgDn", 11), "+90009"},
      {"+ up: 0", join(times("PgDn", 10), {"PgUp"}), "090009"},
      {"- down: 9", {"PgUp", "PgDn"}, "990009"},
      {"Left wraps to blue", {"Left", "PgUp"}, "991009"},
      {"Right wraps to red", {"Right", "Right", "Right", "PgDn"}, "890009"},
      {"Up back to the foreground", {"Down", "Up", "Right", "PgDn"}, "980009"},
  };
  // The editor writes its colours straight into the working configuration, so the starting values
  // are kept here and put back before each case.
  const std::array<uint8_t, 50> defaults = workingConfig().textOverlaySettings;
  for (const Case& c : cases) {
    workingConfig().textOverlaySettings = defaults;
    std::vector<const char*> keys = {"Tab"};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    keys.push_back("Esc");
    edit(keys);
    EXPECT_EQ(entry(0), c.codes) << c.what;
  }
}

TEST_F(TextEditor, ColourEntriesWrapAndSurviveARestart) {
  // From entry 0, Alt-P wraps back to 7, the last of the eight. The next call starts there, so its
  // two Alt-N go through 0 to 1.
  edit({"Alt-P", "Esc"});
  EXPECT_EQ(selectedEntry(), 7);
  edit({"Alt-N", "Alt-N", "Tab", "PgUp", "Esc"});  // entry 1, "9-0009": red "9" raised to "-"
  EXPECT_EQ(selectedEntry(), 1);
  EXPECT_EQ(entry(1), "--0009");
  // The exit arrives as an exception, so the test can carry on and load the configuration as the
  // next start would.
  EXPECT_THROW(exitStation(), StationExited);
  ASSERT_FALSE(loadConfig());
  // Checks the record that was loaded, not the working copy, which would hold the values even if
  // nothing had been saved.
  EXPECT_EQ(configRecord().fields.textOverlaySettings[0], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(configRecord().fields.textOverlaySettings.data()) + 8, 6),
            "--0009");
}

// What Ctrl-Return lays into the TX window: the rows of the layout in the entry's colours, as
// the template of the caption format gives them.
TEST_F(TextEditor, CtrlReturnRendersTheLayoutsRowsInTheEntrysColours) {
  // Copies the TX window, 319 columns by 256 rows, so that two renderings can be compared pixel by
  // pixel.
  auto window = [this] {
    std::vector<uint32_t> w;
    for (int y = 182; y <= 437; ++y)
      for (int x = 0; x < 319; ++x) w.push_back(pixel(x, y));
    return w;
  };
  struct Case {
    const char* what;
    uint8_t opener;
    const char* expected;
  };
  // The expected templates. Both give a row 17 characters after its colour code: 16 cells and a
  // space in the normal layout, 8 cells and 9 spaces in DX.
  std::string normal = "#S    ";
  for (int r = 0; r < 8; ++r) normal += std::string("#990-009#") + (r == 0 ? "Hello___________" : std::string(15, '_') + char('0' + r)) + " ";
  std::string dx = "#B    ";
  for (int r = 0; r < 4; ++r) dx += std::string("#990-009#") + (r == 0 ? "Hello___" : std::string(8, '_')) + std::string(9, ' ');
  // The cases keep pointers into both strings, which therefore must not change from here on.
  const Case cases[] = {{"normal", 'W', normal.c_str()}, {"DX", kDxLayoutKey, dx.c_str()}};
  for (const Case& c : cases) {
    fillOverlayTextWithSpaces();
    // A digit in the last column of rows 1 to 7 tells the rows apart. The DX template leaves them
    // out, so that case also shows that columns beyond 8 are not rendered.
    for (int r = 1; r < 8; ++r) overlayText()[static_cast<std::size_t>(r)][15] = static_cast<char>('0' + r);
    FillRect(0, 182, 318, 437, 128, 128, 128);
    edit({"H", "e", "l", "l", "o", "Ctrl-Return"}, c.opener);
    const std::vector<uint32_t> rendered = window();
    // Back to the same grey before the reference is drawn, or the editor's own rendering would
    // show through and hide a difference.
    FillRect(0, 182, 318, 437, 128, 128, 128);
    // The result is the number of rows drawn, 8 or 4.
    EXPECT_EQ(RenderCaption(c.expected, static_cast<int>(std::strlen(c.expected))), c.opener == 'W' ? 8 : 4);
    EXPECT_EQ(rendered, window()) << c.what;
  }
  // The window still holds the DX case, which ran last. Cells are 20 pixels wide, so column 300 is
  // in cell 15.
  EXPECT_EQ(pixel(300, 200), kGrey) << "the DX layout leaves the cells beyond 8 untouched";
}

// Text-window lines as the station stores them: each line zero-padded to the same stride.
std::string windowLines(const std::vector<std::string>& lines, std::size_t stride) {
  std::string out;
  // A line must not be longer than the stride: the difference is unsigned and would wrap to a huge
  // count.
  for (const std::string& l : lines) out += l + std::string(stride - l.size(), '\0');
  return out;
}

TEST_F(TextEditor, HelpWindowsOfBothModes) {
  const std::string editHelp = windowLines(
      {"        EDITOR HELP WINDOW       ", " Use cursor keys, bsp, home, end ", "and Pg-up/down to set the cursor.",
       "  '_' represents text overlay.", "  Alt-C: clear text screen.", "  ALT-I: insert your callsign.",
       "Ctrl-Ret: enter text in tx-window", "  TAB: go to color adjust mode.", "  Press any key to continue.."},
      34);
  const std::string colourHelp = windowLines(
      {"        HELP WINDOW        ", " Use cursor keys to select", " the RGB color components.",
       " Pg-up/down: change values.", "  '+/-': flowing colors,", " +: min->max, -: max->min.",
       "   '_': transparent mode.", "   TAB: go to edit mode.", "Press any key to continue.."},
      28);
  // F10 is queued first, so wait 0 shows the editor's help and "x" closes it. Tab answers wait 1
  // and F10 wait 2, now in colour mode; wait 3 shows the other help, and wait 4 takes the Esc.
  KeyWaitSpy spy({"x", "Tab", "F10", "x", "Esc"});
  press({"F10"});
  textEditor('W');
  ASSERT_EQ(spy.waits(), 5);
  EXPECT_TRUE(spy.showed(0, editHelp, 173, 54, 9));
  // At wait 2 the colour help is not open yet, which shows that the check can also say no.
  EXPECT_FALSE(spy.showed(2, colourHelp, 215, 54, 9));
  EXPECT_TRUE(spy.showed(3, colourHelp, 215, 54, 9));
}

TEST_F(TextEditor, KeysOfOtherScreensCloseItAndAreHandedOn) {
  struct Case {
    std::vector<const char*> keys;
    uint8_t handedOn;  // 0: nothing, the editor closed with Esc
  };
  const Case cases[] = {
      {{"Shift-Tab"}, 'P'}, {{"Tab", "Shift-Tab"}, 'P'}, {{"F8"}, 'w'}, {{"Tab", "Shift-F8"}, 'w'},
      {{"Alt-W", "Esc"}, 0}, {{"Tab", "F", "Esc"}, 0},  // in colour mode ordinary keys go to T, H and R
  };
  // As in the other screens, the first nextKey takes the key handed on and the second must find
  // none. Both modes hand on the same letters.
  for (const Case& c : cases) {
    edit(c.keys);
    EXPECT_EQ(nextKey(), c.handedOn);
    EXPECT_EQ(nextKey(), 0);
  }
}

TEST_F(TextEditor, AltWIsIgnoredInBothModes) {
  // In the second list the x arrives in colour mode, where it stores nothing. Had Alt-W opened
  // another editor, that one would start in edit mode and put the x into the first row.
  for (const std::vector<const char*>& keys : {std::vector<const char*>{"Alt-W", "Tab", "x", "Esc"},
                                               std::vector<const char*>{"Tab", "Alt-W", "x", "Esc"}}) {
    fillOverlayTextWithSpaces();
    edit(keys);
    EXPECT_EQ(row(0), std::string(16, '_')) << "a second editor took the x";
    EXPECT_EQ(nextKey(), 0);
  }
}

TEST_F(TextEditor, CtrlBreakEndsTheProgram) {
  // Unlike the fill and paint screens, which just close on a break, the editor leaves through the
  // exit path, seen here as an exception.
  station().breakPressed = 1;
  press({"a"});
  EXPECT_THROW(textEditor('W'), StationExited);
}

TEST_F(TextEditor, StartUpFillsTheLinesWithSpaces) {
  // Drops the text of earlier tests, so the spaces found below come from the start-up.
  resetOverlayText();
  initialiseStation();
  for (int r = 0; r < 8; ++r) EXPECT_EQ(row(r), std::string(16, ' ')) << r;
  // So a letter typed at the end of the first row is rendered in the last cell, not the first.
  FillRect(0, 182, 318, 437, 128, 128, 128);
  edit({"End", "A", "Ctrl-Return"});
  // Column 300 is in cell 15, where End put the "A", and shows the blue background of entry 0.
  // Cells that hold a space leave the grey of the window as it was, as column 0 shows.
  EXPECT_EQ(pixel(300, 195), rgb(2, 2, 254));
  EXPECT_EQ(pixel(0, 195), kGrey);
}

}  // namespace
}  // namespace quelm::testing
