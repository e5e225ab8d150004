/*
 * Draws the button and help window of the tool screens and passes on keys they don't use, telling
 * the calling screen whether it must close.
 */
#include "tools/tool_panel.h"

#include <cctype>

#include "core/key_input.h"
#include "core/station_state.h"
#include "gfx/widgets.h"
#include "station/station_keys.h"

namespace quelm {

namespace {

constexpr uint8_t kButtonOpenStyle = 130;    // sunken, first letter underlined
constexpr uint8_t kButtonClosedStyle = 132;  // raised, first letter underlined

}  // namespace

void drawToolButton(int x, const char* caption, bool open) {
  LabelBox b;
  b.x = static_cast<int16_t>(x);
  b.y = 31;
  b.width = 68;
  b.height = 22;
  b.style = open ? kButtonOpenStyle : kButtonClosedStyle;
  b.border = 2;
  b.colourIndex = open ? 1 : 0;
  b.textDx = 12;
  b.textDy = 4;
  b.text = caption;
  DrawLabelBox(b);
}

void showToolHelp(const char* lines, int x, int y, int count) {
  OpenTextWindow(lines, x, y, count);
  // An extended key comes as 0 and then its scan code; the second part is read here too, or the
  // tool screen would take it for a key of its own.
  if (waitKey() == 0) waitKey();
  CloseTextWindow();
}

bool passExtendedKey(uint8_t scan, uint8_t reopen) {
  const int bits = extendedKeyPreDispatch(scan);
  // The bits are tested one by one, so a key may run a command and still close the screen for a
  // zoom.
  if (bits & kFunctionKeyCommand) runFunctionKeyCommand(scan);
  if (bits & kZoomKey) {
    pushBackKey(reopen);
    return true;
  }
  return station().breakPressed != 0;
}

bool passPlainKey(uint8_t key, char ownLetter) {
  const bool own = std::toupper(key) == std::toupper(static_cast<unsigned char>(ownLetter));
  if (!own && subScreenKeyFilter(key)) return true;
  stationKey(key);
  return false;
}

}  // namespace quelm
