// The natural photos of tests/data/photos, scaled to a picture of 320 x 256 by area averaging,
// and picture quality measured on them: 8-bit RGB over the three channels, at the best
// whole-pixel offset within 8 pixels either way, on the picture less 8 pixels at each edge.
#pragma once

#include <string>
#include <vector>

#include "test_picture.h"

namespace quelm::testing {

struct NamedPhoto {
  std::string name;
  TestPicture picture;
};

// Every photo of tests/data/photos (loaded once).
const std::vector<NamedPhoto>& naturalPhotos();

// The photo `name` (astronaut, chelsea, coffee, ihc, rocket) scaled to width x height.
TestPicture naturalPhoto(const char* name, int width, int height);

// PSNR in dB of `decoded` (rows of 1280 bytes in blue-green-red-zero order) against the first
// `rows` rows of `source`.
double photoPsnr(const std::vector<uint8_t>& decoded, const TestPicture& source, int rows);

// The same for two RGB pictures of the same size.
double photoPsnr(const TestPicture& decoded, const TestPicture& source, int rows);

}  // namespace quelm::testing
