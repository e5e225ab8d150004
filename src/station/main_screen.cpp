/*
 * Draws the fixed parts of the main screen and then lays the current settings over them. A full
 * draw clears everything and brings the receive switches into line with the stored flags, while a
 * refresh repaints only the strips above and below the windows, as zoomWindow needs. Either way
 * showStationSettings comes near the end, so that the mode name and lamps go on top of the boxes
 * and the bar.
 */
#include "station/main_screen.h"

#include "controls/command_bar.h"
#include "controls/receive_options.h"
#include "core/mode_records.h"
#include "core/station_config.h"
#include "files/auto_name.h"
#include "gfx/draw.h"
#include "gfx/text.h"
#include "gfx/widgets.h"
#include "modes/mode_table.h"
#include "reception/receive_control.h"
#include "station/receive_switches.h"
#include "store/gallery.h"

namespace quelm {

namespace {

// The order matters: entry i sits at x = 5 + 70 * i, and the loop that draws them ties entries 6
// to 8 to lamps 0 to 2.
constexpr const char* kCommandCaptions[9] = {"Mode ", "Load ", "Save ", "Fill ", "Paint", "Words", "Tx   ", "Hld  ", "RX   "};

}  // namespace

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

  DrawLabelBox(mainScreenBox(5, 4, 208, 26, 1, 2, 10, 6, "Mode"));
  DrawLabelBox(mainScreenBox(215, 4, 208, 26, 1, 2, 10, 6, "PIRNAX SSTV CONVERTER"));
  DrawLabelBox(mainScreenBox(425, 4, 208, 26, 1, 2, 10, 6, "Version:  QUELM - 2.22"));
  for (int i = 0; i < 9; ++i) {
    DrawLabelBox(mainScreenBox(5 + 70 * i, 31, 68, 22, 1 | kUnderlineFirst, 2, 12, 4, kCommandCaptions[i]));
    if (i == 6) DrawIndicator(0, Rgb{80, 32, 32});
    if (i == 7) DrawIndicator(1, kLampOrange);
    if (i == 8) DrawIndicator(2, kLampDim);
  }
  // modeName(0) only fills the box for now; showStationSettings writes the current mode over it at
  // (61, 10), the box's corner plus the 6 and 2 given here.
  DrawLabelBox(mainScreenBox(55, 8, 150, 18, 3, 1, 6, 2, modeName(0)));
  DrawLabelBox(mainScreenBox(515, 8, 107, 18, 3, 1, 0, 0, nullptr));

  DrawGallery();

  DrawLabelBox(mainScreenBox(1, 151, 317, 30, 1, 2, 40, 9, "TX-window"));
  DrawLabelBox(mainScreenBox(135, 157, 120, 19, 3, 1, 0, 0, nullptr));
  if (refreshOnly) {
    // The divider's rows outside the windows; between them it carries the progress marker.
    FillRect(319, 149, 320, 181, 64, 64, 64);
    FillRect(319, 438, 320, 439, 64, 64, 64);
  } else {
    widgetState().rxMarker = RxMarker{182, 255};
    DrawRectOutline(319, 149, 320, 439, 64, 64, 64);
  }
  DrawLabelBox(mainScreenBox(322, 151, 317, 30, 1, 2, 40, 9, "RX-window"));
  DrawLabelBox(mainScreenBox(452, 157, 120, 19, 3, 1, 0, 0, nullptr));

  DrawHLine(0, 639, 439, 0, 0, 0);
  DrawRectOutline(2, 439, 637, 477, 0, 0, 0);
  drawFunctionKeyBar();
  if (!refreshOnly) {
    for (int l : {3, 4, 5, 9}) DrawIndicator(l, kLampDim);
    // A stored F-Run flag is not carried into a full draw unless the mode forces it.
    if (modeDescriptor(w.currentMode).forceFreeRun == 0) w.stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
    else if (w.stationFlags & kFlagFreeRun) freeRunSwitch();
    // visSwitch turns the setting over instead of setting it, so it brings VIS on only when vis is
    // 0 at this point.
    if (w.stationFlags & kFlagVisSwitch) visSwitch();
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
  DrawIndicator(4, receiveOptions().vis ? kLampBright : kLampDim);
  DrawIndicator(5, w.stationFlags & (1u << kSaveOptionShift) ? kLampBright : kLampDim);
  scopeKey(0);
}

}  // namespace quelm
