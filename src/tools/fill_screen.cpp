/*
 * Runs the test-card chooser as one FillScreen object per opening: the constructor saves the
 * screen area and draws the panel, key handles one key at a time, and the destructor puts the area
 * back. The chosen card and component live in state and so survive closing, while the gradient
 * colours are edited directly in the working configuration. Tab and Shift+Tab push a key back
 * before closing, which leaves that key for whoever reads next.
 */
#include "tools/fill_screen.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/key_input.h"
#include "core/station_config.h"
#include "files/screen_bmp.h"
#include "gfx/caption.h"
#include "gfx/draw.h"
#include "gfx/saved_areas.h"
#include "gfx/text.h"
#include "platform/keyboard.h"
#include "tools/colour_settings.h"
#include "tools/sample_tiles.h"
#include "tools/test_cards.h"
#include "tools/text_editor.h"
#include "tools/tool_panel.h"

namespace quelm {

namespace {

namespace scan = platform::scan;

FillScreenState state;

const char kFillHelp[5][28] = {
    "      FILL HELP WINDOW     ", " Use cursor keys to select ", "a testcard. Press return to",
    "load it into the TX window.", "Press any key to continue..",
};

constexpr int kMarkerRow = 93;

char* settings() { return reinterpret_cast<char*>(workingConfig().testCardSettings.data()); }

// Cards lie 45 pixels apart, those below 3 in the upper row and the others in the lower: card 4
// gets x = 47 + 180 = 227, right below card 1 at 182 + 45. The gradient card's frame is 77 wide
// instead of 41, so it also takes in the RGB settings that start at column 322.
FrameRecord selectionFrame(int card) {
  if (card == kMonoColorCard) return {272, 65, 77, 34, kFrameSunken, 1};
  const int x = card < 3 ? 182 + 45 * card : 47 + 45 * card;
  return {static_cast<int16_t>(x), static_cast<int16_t>(card < 3 ? 65 : 105), 41, 34, kFrameSunken, 1};
}

// One opening of the screen.
class FillScreen {
 public:
  FillScreen() {
    drawToolButton(215, "Fill ", true);
    // Saved before drawPanel runs, or the destructor would put the panel itself back.
    saved_ = SaveScreenRect(175, 56, 359, 147);
    drawPanel();
    caption_ = TestCardCaptionTemplate(workingConfig().callsign.data());
  }
  ~FillScreen() {
    RestoreScreenRect(saved_);
    drawToolButton(215, "Fill ", false);
  }
  FillScreen(const FillScreen&) = delete;
  FillScreen& operator=(const FillScreen&) = delete;

  // Handles one key; false when the screen closes.
  bool key(uint8_t key) {
    if (key == 0) return extendedKey(waitKey());
    switch (key) {
      case kKeyEscape: return false;
      case kKeyTab: pushBackKey('P'); return false;
      case kKeyReturn:
        textCursor() = {140, 160};
        DrawText(testCardName(state.selectedCard), kMediumFont, 0);
        paintTestCard(state.selectedCard, settings(), caption_);
        // The next key read is this Escape, so the screen closes once the card is drawn.
        pushBackKey(kKeyEscape);
        break;
      case '1': WriteScreenBmp(); break;
      default: break;
    }
    return !passPlainKey(key, 'F');
  }

 private:
  bool extendedKey(uint8_t code) {
    const bool gradient = state.selectedCard == kMonoColorCard;
    char& setting = settings()[state.selectedComponent];
    switch (code) {
      case scan::kRight:
        // On the gradient card the key first walks through red, green and blue; from blue it goes
        // on to the next card. The component is kept, so coming back with Left starts at blue.
        if (gradient && state.selectedComponent < 2) ++state.selectedComponent;
        else state.selectedCard = std::min(state.selectedCard + 1, kTestCardCount - 1);
        break;
      case scan::kLeft:
        if (gradient && state.selectedComponent > 0) --state.selectedComponent;
        else state.selectedCard = std::max(state.selectedCard - 1, 0);
        break;
      case scan::kDown:
        if (gradient) setting = loweredSetting(setting);
        else if (state.selectedCard < 2) state.selectedCard += 3;
        else return true;
        break;
      case scan::kUp:
        if (gradient) setting = raisedSetting(setting);
        else if (state.selectedCard > 2) state.selectedCard -= 3;
        else return true;
        break;
      case scan::kShiftTab: pushBackKey('S'); return false;
      case kHelpKey: showToolHelp(&kFillHelp[0][0], 152, 54, 5); return true;
      default: {
        const bool close = passExtendedKey(code, 'f');
        if (code == kDxLayoutKey) drawPanel();  // the text editor's gallery covers it
        return !close;
      }
    }
    if (gradient && (code == scan::kUp || code == scan::kDown)) drawSampleTile(kMonoColorCard, settings());
    drawSelection();
    return true;
  }

  void drawPanel() {
    FillRect(175, 56, 359, 146, 128, 128, 128);
    DrawBevelFrame({177, 56, 180, 90, kFrameSunken, 2});
    // The fill has already wiped the old frame, so drawSelection has none to erase.
    shown_.reset();
    drawSelection();
    for (int code = 0; code < kTestCardCount; ++code) drawSampleTile(code, settings());
    textCursor() = {322, 72};
    DrawText("RGB", kSmallFont, 3);
  }

  void drawSelection() {
    if (shown_) DrawBevelFrame({shown_->x, shown_->y, shown_->width, shown_->height, kFrameErase, 1});
    DrawHLine(322, 343, kMarkerRow, 128, 128, 128);
    shown_ = selectionFrame(state.selectedCard);
    DrawBevelFrame(*shown_);
    if (state.selectedCard == kMonoColorCard) {
      const int k = state.selectedComponent;
      const Rgb c = kComponentColours[k];
      // Component 2 is marked from column 336 to 341, inside the 322 to 343 cleared above.
      DrawHLine(322 + 7 * k, 327 + 7 * k, kMarkerRow, c.r, c.g, c.b);
    }
  }

  XmsHandle saved_ = kNoXmsHandle;
  std::optional<FrameRecord> shown_;
  std::string caption_;
};

}  // namespace

const FillScreenState& fillScreenState() { return state; }

void resetFillScreen() { state = FillScreenState{}; }

void OpenFillScreen() {
  FillScreen screen;
  while (screen.key(waitKey())) {
  }
}

}  // namespace quelm
