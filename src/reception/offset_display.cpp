/*
 * Redraws the tag only when its rounded value differs from the one last drawn. INT_MIN as the
 * remembered value, which no clamped offset can equal, forces the next drawing.
 */
#include "reception/offset_display.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "gfx/draw.h"
#include "gfx/text.h"
#include "platform/pc_model.h"
#include "rx/receiver_state.h"

namespace quelm {

namespace {

constexpr int kTagChars = 7;  // " +60 Hz", "-100 Hz"
constexpr int kTagX = 632 - kTagChars * kSmallAdvance, kTagY = 133;
constexpr int kFieldColours = 1;  // yellow on the button face, as the mode field

int shown = INT_MIN;

}  // namespace

void showFrequencyOffset() {
  const Receiver& r = receiver();
  if (!r.followSignal) return;
  double hz = 0;
  {
    // Interrupts are held off just for the copy, not for the drawing.
    platform::InterruptsOff off;
    hz = r.offset.hz;
  }
  // The clamp keeps sign and digits within four characters, so the text always fills kTagChars.
  const int rounded = std::clamp(static_cast<int>(std::lround(hz)), -999, 999);
  if (rounded == shown) return;
  shown = rounded;
  char text[16];
  std::snprintf(text, sizeof text, "%+4d Hz", rounded);
  const TextCursor kept = textCursor();
  textCursor() = {kTagX, kTagY};
  DrawText(text, kSmallFont, kFieldColours);
  textCursor() = kept;
}

void forgetFrequencyOffset() { shown = INT_MIN; }

void clearFrequencyOffset() {
  if (shown == INT_MIN) return;
  FillRect(kTagX, kTagY, 632, 143, 90, 90, 90);
  shown = INT_MIN;
}

}  // namespace quelm
