// Caption templates and caption files: any text is drawn into the TX window or refused.
#include <cstdint>

#include "fuzz_station.h"
#include "gfx/caption.h"

using namespace quelm;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::openFuzzStation();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  RenderCaption(reinterpret_cast<const char*>(data), static_cast<int>(size));
  fuzz::writeInput("CAPTION.TXT", data, size);
  LoadCaptionFile("CAPTION.TXT");
  return 0;
}
