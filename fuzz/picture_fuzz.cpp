// Picture files through the imaging component: any file is loaded and fitted to a window's
// 319 x 256 pixels, or refused with an error code.
#include <cstdint>

#include "files/imaging.h"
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
  Bitmap bitmap;
  DescribeBitmap(bitmap, 319, 256, 24);
  if (AllocateBitmap(bitmap) != 1) return 0;
  LoadImageFile("PICTURE.DAT", bitmap, [](const uint8_t*, int, int) { return 1; }, 24);
  FreeBitmap(bitmap);
  return 0;
}
