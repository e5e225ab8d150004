// Makes the desktop icon from a screenshot of the station: the title bar over the test card in
// the TX window, a square scaled by area averaging to every usual icon size, written as
// DIR/NxN/apps/quelm.png.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pixels/area_average.h"
#include "platform/png_file.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// The square: the title bar's rows 0-31 from column 137 (the whole of the station's title) above
// the TX window's rows 182-437 from column 16 (the middle of the test card).
constexpr int kSide = 288, kTitleRows = 32, kTitleLeft = 137, kTxTop = 182, kTxLeft = 16;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icons SCREEN.png DIR\n");
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  SDL_Surface* screen = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  if (!screen || screen->w != 640 || screen->h != 480) {
    std::fprintf(stderr, "make_icons: %s is not a 640 x 480 screenshot of the station\n", argv[1]);
    return 1;
  }
  std::vector<uint8_t> square(kSide * kSide * 3);
  for (int y = 0; y < kSide; ++y) {
    const bool title = y < kTitleRows;
    const int row = title ? y : kTxTop + y - kTitleRows;
    const int left = title ? kTitleLeft : kTxLeft;
    std::memcpy(&square[static_cast<std::size_t>(y * kSide * 3)],
                static_cast<const uint8_t*>(screen->pixels) + row * screen->pitch + left * 3, kSide * 3);
  }
  for (const int size : kSizes) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 24, SDL_PIXELFORMAT_RGB24);
    std::string error;
    const auto folder = std::filesystem::path(argv[2]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!icon || !quelm::areaAverage(square.data(), kSide, kSide, kSide * 3, static_cast<uint8_t*>(icon->pixels), size,
                                     size, icon->pitch) ||
        !quelm::platform::writePngFile(icon, (folder / "quelm.png").string(), error)) {
      std::fprintf(stderr, "make_icons: the %d-pixel icon was not written: %s\n", size, error.c_str());
      return 1;
    }
    SDL_FreeSurface(icon);
  }
  return 0;
}
