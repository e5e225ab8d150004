// Icon files: any ICON_00.IMG shows its thumbnail, fills a window, or is refused with a
// message, and the half-size shift copy reads it too.
#include <cstdint>

#include "fuzz_station.h"
#include "platform/keyboard.h"
#include "store/icon_slots.h"

using namespace quelm;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::openFuzzStation();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::writeInput("ICON_00.IMG", data, size);
  platform::resetKeyboard();
  for (int i = 0; i < 8; ++i) platform::pressKey({27});  // answers error windows and the shift window
  LoadIconThumbnail(0, 0);
  IconToWindow(0, 0, true, 0);
  IconToWindow(0, 0, false, 321);
  return 0;
}
