#include "tools/paint_screen.h"

#include "core/key_input.h"
#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/saved_areas.h"
#include "gfx/text.h"
#include "platform/idle.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "tools/arrow_cursor.h"
#include "tools/colour_settings.h"
#include "tools/text_editor.h"
#include "tools/tool_panel.h"

namespace quelm {

namespace {

namespace scan = platform::scan;

PaintScreenState state;

const char kPaintHelp[5][40] = {
    "           PAINT HELP WINDOW           ", "Install mouse drv. on the free COM-port",
    "Press left mouse botton to paint image", " Use cursor keys to modify the color",
    "     Press any key to continue..",
};

constexpr int kMarkerRow = 93;

Rgb paintColour() {
  const auto& d = state.paintColourDigits;
  return {digitLevel(d[0]), digitLevel(d[1]), digitLevel(d[2])};
}

void drawColourPanel() {
  const auto& d = state.paintColourDigits;
  const char digits[4] = {d[0], d[1], d[2], '\0'};
  textCursor() = {325, 85};
  DrawText(digits, kSmallFont, 4);
  const Rgb c = paintColour();
  FillRect(285, 70, 315, 93, c.r, c.g, c.b);
  DrawHLine(325, 346, kMarkerRow, 128, 128, 128);
  const int k = state.paintComponent;
  const Rgb m = kComponentColours[k];
  DrawHLine(325 + 7 * k, 329 + 7 * k, kMarkerRow, m.r, m.g, m.b);
}

void drawPanel() {
  FillRect(273, 56, 360, 107, 128, 128, 128);
  DrawBevelFrame({275, 56, 83, 51, kFrameSunken, 2});
  textCursor() = {325, 72};
  DrawText("RGB", kSmallFont, 3);
  drawColourPanel();
}

// A rounded 5 x 5 mark up and left of the arrow's tip at (x, y).
void paintBrush(int x, int y) {
  const Rgb c = paintColour();
  for (int i = 0, index = 0; i < 5; ++i) index = RowPutRgb(index, c.r, c.g, c.b);
  WriteRow(y - 4, x - 3, 3);
  for (int row = y - 3; row <= y - 1; ++row) WriteRow(row, x - 4, 5);
  WriteRow(y, x - 3, 3);
}

// One opening of the screen.
class PaintScreen {
 public:
  PaintScreen() {
    drawToolButton(285, "Paint", true);
    saved_ = SaveScreenRect(273, 56, 360, 108);
    drawPanel();
    platform::mouseReset();
    platform::mouseSetMickeyRatio(10, 20);
    platform::mouseSetHorizontalRange(16, 1272);
    platform::mouseSetVerticalRange(186, 437);
  }
  ~PaintScreen() {
    RestoreScreenRect(saved_);
    drawToolButton(285, "Paint", false);
    cursor_.hide();
  }
  PaintScreen(const PaintScreen&) = delete;
  PaintScreen& operator=(const PaintScreen&) = delete;

  // Handles one key; false when the screen closes.
  bool key(uint8_t key) {
    if (key == 0) return extendedKey(waitKey());
    switch (key) {
      case kKeyEscape: return false;
      case kKeyTab: pushBackKey('W'); return false;
      default:
        cursor_.hide();  // T sends the window, the other screens draw over it
        return !passPlainKey(key, 'P');
    }
  }

  // Follows the mouse; false when the right button closes the screen.
  bool mouse() {
    const platform::MouseStatus m = platform::mouseStatus();
    const int x = m.x / platform::kMouseUnitsPerPixel, y = m.y;
    if (x != cursor_.x() || y != cursor_.y()) cursor_.moveTo(x, y);
    if (m.buttons & platform::kMouseLeftButton) paintBrush(x, y);
    return !(m.buttons & platform::kMouseRightButton);
  }

 private:
  bool extendedKey(uint8_t code) {
    char& digit = state.paintColourDigits[static_cast<std::size_t>(state.paintComponent)];
    switch (code) {
      case scan::kShiftTab: pushBackKey('F'); return false;
      case scan::kUp: if (digit != '9') ++digit; break;
      case scan::kDown: if (digit != '0') --digit; break;
      case scan::kLeft: if (state.paintComponent > 0) --state.paintComponent; break;
      case scan::kRight: if (state.paintComponent < 2) ++state.paintComponent; break;
      case kHelpKey: showToolHelp(&kPaintHelp[0][0], 65, 54, 5); return true;
      default: {
        cursor_.hide();  // commands redraw the window or take it as a picture
        const bool close = passExtendedKey(code, 'p');
        if (code == kDxLayoutKey) drawPanel();  // the text editor's gallery covers it
        return !close;
      }
    }
    drawColourPanel();
    return true;
  }

  XmsHandle saved_ = kNoXmsHandle;
  ArrowCursor cursor_;
};

}  // namespace

const PaintScreenState& paintScreenState() { return state; }

void resetPaintScreen() { state = PaintScreenState{}; }

// Keys first; while none is waiting the mouse is followed. The receive poll runs after every
// pass, and a pass that found no key waits a moment, so painting does not spin.
void OpenPaintScreen() {
  PaintScreen screen;
  for (;;) {
    const bool keyed = keyWaiting();
    if (keyed ? !screen.key(readKey()) : !screen.mouse()) return;
    receivePoll();
    if (!keyed) platform::idleWait();
  }
}

}  // namespace quelm
