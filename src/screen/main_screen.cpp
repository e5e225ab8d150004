/*
 * Paints the station's main screen at fixed pixel positions and redraws the parts that change
 * later. drawMainScreen lays down background, bars, gallery, window labels and function keys in
 * turn, each over what is already there, and ends with showStationSettings, which puts in the mode
 * name and lamps. The smaller functions repaint single buttons or labels over that picture, so it
 * must have been drawn first.
 */
#include "screen/main_screen.h"

#include "core/station_config.h"
#include "files/auto_name.h"
#include "gfx/draw.h"
#include "gfx/text.h"
#include "gfx/widgets.h"
#include "modes/mode_table.h"
#include "reception/receive_control.h"
#include "screen/function_keys.h"
#include "store/gallery.h"

namespace quelm {

namespace {

constexpr const char* kCommandCaptions[9] = {"Mode ", "Load ", "Save ", "Fill ", "Paint", "Words", "Tx   ", "Hld  ", "RX   "};
// Each label is five characters long, as are H-res and V-res, so a replacement takes up the same
// character cells.
constexpr const char* kFunctionKeyLabels[10] = {"/osc/", "Confg", "F-Run", " VIS ", "FSave", "TX<RX", "TX>RX", "Zoom+", "Scope", "Help "};
constexpr const char* kFunctionKeyNames[10] = {"F1 ", "F2 ", "F3 ", "F4 ", "F5 ", "F6 ", "F7 ", "F8 ", "F9 ", "F10"};


// The int arguments are narrowed unchecked: dx and dy must fit 0 to 255, position and size 16
// signed bits.
LabelBox box(int x, int y, int w, int h, uint8_t style, uint8_t border, int dx, int dy, const char* text, int colour = 0) {
  LabelBox b;
  b.x = static_cast<int16_t>(x);
  b.y = static_cast<int16_t>(y);
  b.width = static_cast<int16_t>(w);
  b.height = static_cast<int16_t>(h);
  b.style = style;
  b.border = border;
  b.colourIndex = static_cast<uint16_t>(colour);
  b.textDx = static_cast<uint8_t>(dx);
  b.textDy = static_cast<uint8_t>(dy);
  b.text = text;
  return b;
}

void drawFunctionKeyButton(int i) {
  DrawLabelBox(box(5 + 63 * i, 441, 62, 35, 1, 2, 8, 19, kFunctionKeyNames[i]));
  drawFunctionKeyLabel(i, kFunctionKeyLabels[i]);
}

}  // namespace

// Pressing and releasing redraw the frame only, as the function-key buttons do, so the caption
// and the button's lamp stay as they are.
void drawCommandButton(int index, bool pressed) {
  DrawLabelBox(box(5 + 70 * index, 31, 68, 22, pressed ? 3 : 4, 2, 0, 0, nullptr));
}

void drawFunctionKeyLabel(int i, const char* label) {
  // The button's left edge plus 8: F3 (i = 2) gives 131 + 8 = 139. The line at row 458 parts the
  // label from the key name, placed at 441 + 19 = 460.
  textCursor() = {13 + 63 * i, 444};
  DrawText(label, kMediumFont, 0);
  DrawHLine(9 + 63 * i, 62 + 63 * i, 458, 40, 40, 80);
}

void showReceiveKeyLabels(bool receiving) {
  drawFunctionKeyLabel(0, receiving ? "H-res" : kFunctionKeyLabels[0]);
  drawFunctionKeyLabel(1, receiving ? "V-res" : kFunctionKeyLabels[1]);
  for (int l : {6, 7}) {
    if (receiving) DrawIndicator(l, kLampDim);
    else FillIndicator(l, 80, 80, 140);
  }
}

void drawMainScreen(int refreshOnly) {
  WorkingConfig& w = workingConfig();
  if (refreshOnly) {
    FillRect(0, 0, 639, 181, 128, 128, 128);
    FillRect(0, 438, 639, 479, 128, 128, 128);
  } else {
    ClearScreen(128);
  }
  DrawRectOutline(2, 2, 637, 149, 0, 0, 0);
  DrawHLine(0, 639, 149, 0, 0, 0);

  DrawLabelBox(box(5, 4, 208, 26, 1, 2, 10, 6, "Mode"));
  DrawLabelBox(box(215, 4, 208, 26, 1, 2, 10, 6, "PIRNAX SSTV CONVERTER"));
  DrawLabelBox(box(425, 4, 208, 26, 1, 2, 10, 6, "Version:  QUELM - 2.22"));
  for (int i = 0; i < 9; ++i) {
    DrawLabelBox(box(5 + 70 * i, 31, 68, 22, 1 | kUnderlineFirst, 2, 12, 4, kCommandCaptions[i]));
    if (i == 6) DrawIndicator(0, Rgb{80, 32, 32});
    if (i == 7) DrawIndicator(1, kLampOrange);
    if (i == 8) DrawIndicator(2, kLampDim);
  }
  // The text starts at (55 + 6, 8 + 2), the same (61, 10) where showStationSettings later writes
  // the current mode over this first name.
  DrawLabelBox(box(55, 8, 150, 18, 3, 1, 6, 2, modeName(0)));
  DrawLabelBox(box(515, 8, 107, 18, 3, 1, 0, 0, nullptr));

  DrawGallery();

  DrawLabelBox(box(1, 151, 317, 30, 1, 2, 40, 9, "TX-window"));
  DrawLabelBox(box(135, 157, 120, 19, 3, 1, 0, 0, nullptr));
  if (refreshOnly) {
    // The divider's rows outside the windows; between them it carries the progress marker.
    FillRect(319, 149, 320, 181, 64, 64, 64);
    FillRect(319, 438, 320, 439, 64, 64, 64);
  } else {
    // Only a full draw resets the marker; a refresh keeps its state and the divider between the
    // windows.
    widgetState().rxMarker = RxMarker{182, 255};
    DrawRectOutline(319, 149, 320, 439, 64, 64, 64);
  }
  DrawLabelBox(box(322, 151, 317, 30, 1, 2, 40, 9, "RX-window"));
  DrawLabelBox(box(452, 157, 120, 19, 3, 1, 0, 0, nullptr));

  DrawHLine(0, 639, 439, 0, 0, 0);
  DrawRectOutline(2, 439, 637, 477, 0, 0, 0);
  // These are the idle labels, so after a redraw during reception showReceiveKeyLabels(true) must
  // run to bring back H-res and V-res.
  for (int i = 0; i < 10; ++i) drawFunctionKeyButton(i);
  if (!refreshOnly) {
    for (int l : {3, 4, 5, 9}) DrawIndicator(l, kLampDim);
    // A full draw also alters the settings: it clears the F-Run bit unless the current mode forces
    // free run. A refresh leaves the bit alone.
    if (modeDescriptor(w.currentMode).forceFreeRun == 0) w.stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
    else if (w.stationFlags & kFlagFreeRun) functionKeyCommand(61);
    if (w.stationFlags & kFlagVisSwitch) functionKeyCommand(62);
    else receiveOptions().vis = 0;
  }

  showStationSettings();
  ShowNextName();
}

void showStationSettings() {
  const WorkingConfig& w = workingConfig();
  textCursor() = {61, 10};
  DrawText(modeName(w.currentMode), kMediumFont, 1);
  DrawIndicator(3, w.stationFlags & kFlagFreeRun ? kLampBright : kLampDim);
  // The VIS lamp follows receiveOptions(), while its two neighbours read stationFlags directly.
  DrawIndicator(4, receiveOptions().vis ? kLampBright : kLampDim);
  DrawIndicator(5, w.stationFlags & (1u << kSaveOptionShift) ? kLampBright : kLampDim);
  scopeKey(0);
}

}  // namespace quelm
