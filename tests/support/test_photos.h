// The natural photos the tests own (tests/data/photos: fine texture, strong colour) by name, at
// the 320 x 256 of a received picture, and how close a received picture comes to one: the
// loader and the measure of natural_photos.h.
#pragma once

#include "rx/picture_collector.h"
#include "test_picture.h"

namespace quelm::testing {

// tests/data/photos/NAME.png at 320 x 256.
TestPicture testPhoto(const char* name);

// A received picture (32-bit screen rows) as 320 x 256 RGB.
TestPicture receivedRgb(const ReceivedPicture& picture);

// PSNR in dB of 8-bit RGB over the three channels, at the best whole-pixel offset within 8 px
// each way, over the picture less 8 px at each edge; the picture is the first `rows` rows (the
// lines the mode sends).
double alignedPsnr(const TestPicture& decoded, const TestPicture& source, int rows = 256);

}  // namespace quelm::testing
