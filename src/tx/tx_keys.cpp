#include "tx/tx_keys.h"

#include "core/key_input.h"
#include "core/station_config.h"
#include "gfx/widgets.h"
#include "platform/keyboard.h"
#include "platform/settings.h"
#include "platform/tone_output.h"
#include "tx/transmitter_state.h"

namespace quelm {

namespace {

constexpr int kLampTx = 0;
constexpr int kLampFreeRun = 3;
constexpr uint8_t kScanF3 = platform::scan::kF1 + 2;

void repeatOff(ControlState& c) {
  c.singlePicture = true;
  DrawIndicator(kLampTx, 255, 128, 32);
}

}  // namespace

int pollTxKeys() {
  ControlState& c = transmitter().control;
  // A keyed radio without its audio sends a dead carrier: a playback device that went away ends
  // the transmission.
  if (platform::toneOutput().lost) {
    c.txKeyResult = 'h';
    return 1;
  }
  if (!keyWaiting()) return 0;
  const uint8_t key = readKey();
  switch (key) {
    case 0: {
      const uint8_t scan = readKey();
      // Alt-X (or the window closed) stops the picture and leaves PTT before the main loop asks
      // whether to exit.
      if (scan == platform::scan::kAltX && platform::onAirStandard(platform::platformSettings())) {
        platform::pressKey({0, platform::scan::kAltX});
        c.txKeyResult = 'h';
        return 1;
      }
      if (scan == kScanF3) {
        uint16_t& flags = workingConfig().stationFlags;
        flags ^= kFlagFreeRun;
        DrawIndicator(kLampFreeRun, 32, flags & kFlagFreeRun ? 255 : 80, 32);
      }
      c.txKeyResult = 'x';
      return 0;
    }
    case 'T':
    case 't':
      if (c.singlePicture) {
        c.singlePicture = false;
        DrawIndicator(kLampTx, 255, 32, 32);
      } else {
        repeatOff(c);
      }
      c.txKeyResult = 't';
      return 0;
    case 'R':
    case 'r': c.txKeyResult = 'r'; return 1;
    case kKeyEscape: c.txKeyResult = 'x'; return 1;
    case 'H':
    case 'h': c.txKeyResult = 'h'; return 1;
    default:
      if (!c.singlePicture) repeatOff(c);
      c.txKeyResult = 'x';
      return 0;
  }
}

}  // namespace quelm
