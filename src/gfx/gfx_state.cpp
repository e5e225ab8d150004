/*
 * Holds the one state record the graphics toolkit shares and puts its parts, and the emulated
 * card, back to their defaults.
 */
#include "gfx/gfx_state.h"

#include "platform/vbe_card.h"

namespace quelm {

namespace {
GfxState state;
}

GfxState& gfxState() { return state; }

void resetGfx() {
  state.display = DisplayInfo{};
  state.screen = ScreenAccess{};
  state.rowBuffer.fill(0);
  state.savedRects.clear();
  state.outline = SavedOutline{};
  state.cursor = TextCursor{};
  state.bigColours = BigTextColours{};
  platform::resetVbeCard();
}

}  // namespace quelm
