// Photo CD image pacs: any file is drawn into the RX window, or refused with its message.
#include <cstdint>

#include "files/photo_cd.h"
#include "fuzz_station.h"
#include "platform/keyboard.h"

using namespace quelm;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::openFuzzStation();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::writeInput("IMAGE.PCD", data, size);
  platform::resetKeyboard();
  platform::pressKey({27});  // answers the error window
  ReadPhotoCd("IMAGE.PCD", nullptr, 321);
  return 0;
}
