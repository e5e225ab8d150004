/*
 * Brings up an emulated screen for a test from default settings, whatever the test before left
 * behind.
 */
#include "test_display.h"

#include "core/xms.h"
#include "gfx/display_info.h"
#include "gfx/gfx_state.h"
#include "gfx/vesa_setup.h"
#include "platform/display_window.h"
#include "platform/settings.h"
#include "store/gallery.h"
#include "store/icon_transfer.h"
#include "store/rx_stack.h"

namespace quelm::testing {

bool openTestDisplay(uint16_t mode, int bitsPerPixel) {
  platform::PlatformSettings& s = platform::platformSettings();
  // Drops all earlier settings, so a caller's own must be made after this call.
  s = platform::PlatformSettings{};
  s.vbeModes = {mode};
  if (mode == 0x110) s.vbeBits110 = bitsPerPixel;
  if (mode == 0x111) s.vbeBits111 = bitsPerPixel;
  if (mode == 0x112) s.vbeBits112 = bitsPerPixel;
  platform::useHeadlessDisplay();
  resetGfx();
  resetXms();
  resetRxStack();
  resetIconTransfer();
  resetGallery();
  // The mode is set only if detection found exactly the one offered.
  return DetectVesa() == mode && SetVesaMode(mode) == 0;
}

bool openTestDisplay(const ScreenFormat& format) { return openTestDisplay(format.mode, format.bitsPerPixel); }

void openTestXms(int kb) {
  // The size has to be in place before detection runs.
  platform::platformSettings().xmsKilobytes = kb;
  XmsDetect();
}

}  // namespace quelm::testing
