// Picture files through the imaging component and the station's loader: any file is fitted into
// the TX window's 319 x 256 pixels with grey margins, or refused with an error code.
#include <cstdint>

#include "files/imaging.h"
#include "files/picture_loader.h"
#include "fuzz_station.h"

using namespace quelm;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::openFuzzStation();
  RegisterFilters();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::writeInput("PICTURE.DAT", data, size);
  ImageInfo("PICTURE.DAT");
  loadPicture("PICTURE.DAT", nullptr, 0);
  return 0;
}
