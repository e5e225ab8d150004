#include "screen/mode_selection.h"

#include "controls/command_bar.h"
#include "core/key_input.h"
#include "core/mode_records.h"
#include "core/station_config.h"
#include "gfx/draw.h"
#include "gfx/saved_areas.h"
#include "gfx/text.h"
#include "gfx/widgets.h"
#include "modes/further_modes.h"
#include "modes/mode_table.h"
#include "platform/keyboard.h"
#include "station/station_keys.h"

namespace quelm {

namespace {

ModeSelection selection;

const char kModeHelp[11][35] = {
    "         MODE HELP WINDOW         ",
    " Use up/down keys to select mode  ",
    " Use return key to enter new mode ",
    "----------------------------------",
    " Martin:  by an English amateur   ",
    " Scottie: by a Scottish amateur   ",
    " Robot:   from an American maker  ",
    "          of scan converters      ",
    " SC-1, SC-2: from a German maker  ",
    "          of scan converters      ",
    "    Press any key to continue..   ",
};

int lastListed() { return listedModeCount() - 1; }
int lastTop() { return listedModeCount() - kModeListLines; }

// The place of mode m in the list, or -1.
int listPlace(int m) {
  if (m < kListedStationModes) return m;
  return isFurtherMode(m) && m < knownModeCount() ? kListedStationModes + m - kFurtherModeFirst : -1;
}
constexpr int kModeButton = 0;
constexpr int kLampFreeRun = 3;
constexpr uint8_t kF10 = platform::scan::kF1 + 9;

// Text styles of the list lines.
constexpr int kStyleCurrent = 4;  // yellow on grey
constexpr int kStyleNormal = 3;   // white on grey
constexpr int kStyleGreyed = 7;   // dark grey on grey

// A mode without lines in the built-in table has no picture to choose.
bool choosable(int m) { return isFurtherMode(m) || kDefaultModeTable[static_cast<std::size_t>(m)].lineCount != 0; }

void drawLine(int k, const char* text, int style) {
  textCursor() = {13, 64 + 13 * k};
  DrawText(text, kSmallFont, style);
}

void drawModeLine(int k) {
  const int m = listedMode(selection.modeListTop + k);
  const int style = m == workingConfig().currentMode ? kStyleCurrent : choosable(m) ? kStyleNormal : kStyleGreyed;
  drawLine(k, modeName(m), style);
}

void drawAllLines() {
  for (int k = 0; k < kModeListLines; ++k) drawModeLine(k);
}

FrameRecord windowFrame(uint8_t style) { return {5, 56, 120, 90, style, 2}; }

FrameRecord cursorBar(uint8_t style) {
  const int line = selection.modeCursor - selection.modeListTop;
  return {10, static_cast<int16_t>(61 + 13 * line), 110, 13, style, 1};
}

// Moves the cursor bar; the list scrolls by one line when the cursor leaves it.
void moveCursor(int cursor) {
  DrawBevelFrame(cursorBar(kFrameErase));
  selection.modeCursor = static_cast<uint16_t>(cursor);
  if (cursor < selection.modeListTop) {
    --selection.modeListTop;
    drawAllLines();
  } else if (cursor >= selection.modeListTop + kModeListLines) {
    ++selection.modeListTop;
    drawAllLines();
  }
  DrawBevelFrame(cursorBar(kFrameSunken));
}

void jumpTo(int cursor, int top) {
  DrawBevelFrame(cursorBar(kFrameErase));
  selection.modeCursor = static_cast<uint16_t>(cursor);
  selection.modeListTop = static_cast<uint8_t>(top);
  drawAllLines();
  DrawBevelFrame(cursorBar(kFrameSunken));
}

void showInModeField(const char* name) {
  textCursor() = {61, 10};
  DrawText(name, kMediumFont, 1);
}

// F-Run follows the chosen mode: on where the mode forces it, off where the mode leaves it free.
void matchFreeRun(int m) {
  uint16_t& flags = workingConfig().stationFlags;
  const bool forced = modeDescriptor(m).forceFreeRun != 0;
  const bool on = (flags & kFlagFreeRun) != 0;
  if (forced && !on) {
    DrawIndicator(kLampFreeRun, kLampBright);
    flags |= kFlagFreeRun;
  } else if (!forced && on) {
    DrawIndicator(kLampFreeRun, kLampDim);
    flags &= static_cast<uint16_t>(~kFlagFreeRun);
  }
}

// Return: the mode under the cursor becomes the current mode and the window closes.
void chooseMode() {
  const int m = listedMode(selection.modeCursor);
  if (!choosable(m)) return;
  WorkingConfig& w = workingConfig();
  const int previous = w.currentMode;
  w.currentMode = static_cast<uint16_t>(m);
  const int previousLine = listPlace(previous) - selection.modeListTop;
  if (listPlace(previous) >= 0 && previousLine >= 0 && previousLine < kModeListLines) drawModeLine(previousLine);
  showInModeField(modeName(m));
  drawModeLine(selection.modeCursor - selection.modeListTop);
  matchFreeRun(m);
  pushBackKey(kKeyEscape);
}

void showHelp() {
  OpenTextWindow(&kModeHelp[0][0], 26, 54, 11);
  if (waitKey() == 0) waitKey();
  CloseTextWindow();
}

// One extended key; false when the window must close.
bool extendedKey(uint8_t scan) {
  namespace sc = platform::scan;
  const int cursor = selection.modeCursor;
  switch (scan) {
    case sc::kUp:
      if (cursor > 0) moveCursor(cursor - 1);
      return true;
    case sc::kDown:
      if (cursor < lastListed()) moveCursor(cursor + 1);
      return true;
    case sc::kHome:
    case sc::kPgUp: jumpTo(0, 0); return true;
    case sc::kEnd:
    case sc::kPgDn: jumpTo(lastListed(), lastTop()); return true;
    case sc::kRight: pushBackKey('L'); return false;  // the load screen, the next button along
    case kF10: showHelp(); return true;
    default: {
      const int bits = extendedKeyPreDispatch(scan);
      if (bits & kFunctionKeyCommand) runFunctionKeyCommand(scan);
      if (bits & kZoomKey) {
        pushBackKey('m');  // the zoom has redrawn the screen: open again over it
        return false;
      }
      return true;
    }
  }
}

// One plain key other than Escape and Return; false when the window must close.
bool plainKey(uint8_t key) {
  if (key == kKeyTab) key = 'l';
  bool close = false;
  if (key != 'M' && key != 'm') {
    if (subScreenKeyFilter(key)) {
      close = true;
    } else if (key == 'R' || key == 'r') {
      pushBackKey(key);
      close = true;
    }
  }
  stationKey(key);
  return !close;
}

bool keyStep() {
  const uint8_t key = waitKey();
  switch (key) {
    case kKeyEscape: return false;
    case kKeyReturn: chooseMode(); return true;
    case 0: return extendedKey(waitKey());
    default: return plainKey(key);
  }
}

void closeWindow(XmsHandle saved) {
  drawCommandButton(kModeButton, false);
  DrawBevelFrame(windowFrame(kFrameErase));
  DrawBevelFrame(cursorBar(kFrameErase));
  for (int k = 0; k < kModeListLines; ++k) drawLine(k, "               ", kStyleNormal);
  RestoreScreenRect(saved);
}

}  // namespace

ModeSelection& modeSelection() { return selection; }

int listedModeCount() { return kListedStationModes + knownModeCount() - kModeCount; }

int listedMode(int k) { return k < kListedStationModes ? k : kFurtherModeFirst + k - kListedStationModes; }

void resetModeSelection() { selection = ModeSelection{}; }

void modeSelectionWindow() {
  selection = ModeSelection{};
  drawCommandButton(kModeButton, true);
  const XmsHandle saved = SaveScreenRect(5, 56, 125, 147);
  FillRect(5, 56, 125, 146, 128, 128, 128);
  DrawBevelFrame(windowFrame(kFrameRaised));
  DrawBevelFrame(cursorBar(kFrameSunken));
  drawAllLines();
  while (keyStep()) {
  }
  closeWindow(saved);
}

}  // namespace quelm
