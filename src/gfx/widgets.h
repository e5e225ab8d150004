// The recurring pieces of the station's screens: label boxes and buttons, indicator lamps,
// the receive progress marker, text windows, the choice dialog and the error windows.
#pragma once

#include <cstdint>
#include <string>

#include "core/xms.h"
#include "gfx/draw.h"

namespace quelm {

// A bevelled box with an optional medium-font caption.
struct LabelBox {
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  uint8_t style = 0;   // bit 7: underline the first caption cell; 1 raised and filled, 4 raised,
                       // 2 or 3 sunken, anything else no frame
  uint8_t border = 0;
  uint16_t colourIndex = 0;
  uint8_t textDx = 0;
  uint8_t textDy = 0;
  const char* text = nullptr;
};

inline constexpr uint8_t kUnderlineFirst = 0x80;

// The lamps' colours: dim green (off), bright green, orange and red.
inline constexpr Rgb kLampDim{32, 80, 32};
inline constexpr Rgb kLampBright{32, 255, 32};
inline constexpr Rgb kLampOrange{255, 128, 32};
inline constexpr Rgb kLampRed{255, 32, 32};
inline constexpr int kLampCount = 10;

struct IndicatorPosition {
  int16_t x, y;
  uint16_t extra;  // kept for the main screen
};
extern const IndicatorPosition IndicatorTable[kLampCount];

// The receive progress marker between the two windows.
struct RxMarker {
  int originRow = 182;
  int row = 255;
};

struct WidgetState {
  XmsHandle openWindowHandle = kNoXmsHandle;  // the text window open now
  RxMarker rxMarker;
};

WidgetState& widgetState();
void resetWidgets();

void DrawLabelBox(const LabelBox& box);
void DrawIndicator(int lamp, uint8_t r, uint8_t g, uint8_t b);
inline void DrawIndicator(int lamp, Rgb c) { DrawIndicator(lamp, c.r, c.g, c.b); }
void FillIndicator(int lamp, uint8_t r, uint8_t g, uint8_t b);
void DrawRxMarker(int row);

// `lines` holds `count` equally long zero-terminated lines one after another; line 0 is the
// title, a line starting with "-" is drawn as a rule.
void OpenTextWindow(const char* lines, int x, int y, int count);
void CloseTextWindow();
// The size of a text window with these lines.
int TextWindowWidth(const char* lines);
int TextWindowHeight(const char* lines, int count);

// Lets the operator pick one of columns x rows cells over text lines 1 to rows; returns
// row x 256 + column, or -1 for Escape.
int ChoiceDialog(const char* lines, int x, int y, int count, int columns, int rows);

// The three lines of an error window: title, message and the key instruction.
std::string ErrorWindowLines(const char* message);
// A three-line error window; waits for any key and closes.
void ShowErrorWindow(const char* message, int x, int y);
// "        DISK - ERROR       " with the second line given, at (100, 56).
void ShowDiskErrorWindow(const char* message);

}  // namespace quelm
