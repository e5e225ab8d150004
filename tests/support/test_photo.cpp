/*
 * Loads a photo into a TestPicture, ending the program if it is unreadable or not 320 x 256.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "test_picture.h"

namespace quelm::testing {

TestPicture coffeePhoto() {
  const char* path = QUELM_TEST_DATA "/rx/coffee.png";
  SDL_Surface* loaded = IMG_Load(path);
  // Gives three bytes per pixel in the order R, G, B, whatever the file's format.
  SDL_Surface* rgb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  SDL_FreeSurface(loaded);
  if (!rgb || rgb->w != 320 || rgb->h != 256) {
    std::fprintf(stderr, "cannot read the test photo %s\n", path);
    std::abort();
  }
  TestPicture p;
  for (int y = 0; y < p.height; ++y) {
    // Rows lie pitch bytes apart, which can exceed 3 * width.
    const auto* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
    for (int x = 0; x < p.width; ++x) p.at(x, y) = {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
  }
  SDL_FreeSurface(rgb);
  return p;
}

}  // namespace quelm::testing
