/*
 * Adapts photos and received pictures to TestPicture, so that both can be compared.
 */
#include "test_photos.h"

#include "natural_photos.h"

namespace quelm::testing {

TestPicture testPhoto(const char* name) { return naturalPhoto(name, 320, 256); }

TestPicture receivedRgb(const ReceivedPicture& picture) {
  TestPicture p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      // A row is 320 pixels of 4 bytes, 1280 in all, with blue first and red third.
      const uint8_t* q = &picture.pixels[static_cast<std::size_t>(y * 1280 + x * 4)];
      p.at(x, y) = {q[2], q[1], q[0]};
    }
  return p;
}

double alignedPsnr(const TestPicture& decoded, const TestPicture& source, int rows) {
  return photoPsnr(decoded, source, rows);
}

}  // namespace quelm::testing
