/*
 * Saves the current screen to a temporary PNG, loads it and the stored PNG into one pixel layout,
 * and fails the running test if a pixel differs. In update mode the new shot replaces the stored
 * file first, so that run compares the shot with its own copy.
 */
#include "golden_png.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/display_surface.h"
#include "temp_dir.h"

namespace quelm::testing {

namespace {

SDL_Surface* loadRgb(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  // With both pictures in RGB24, alpha is dropped and pixel x starts at byte 3 * x, which the
  // comparison relies on.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  return rgb;
}

// Number of pixels that differ.
int differences(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return a->w * a->h;
  int n = 0;
  for (int y = 0; y < a->h; ++y) {
    // Rows are stepped by each surface's own pitch, because padding can make it larger than 3 * w.
    const auto* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
    const auto* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w; ++x) n += pa[3 * x] != pb[3 * x] || pa[3 * x + 1] != pb[3 * x + 1] || pa[3 * x + 2] != pb[3 * x + 2];
  }
  return n;
}

}  // namespace

void expectScreenMatchesGolden(const std::string& name) {
  TempDir dir;
  const std::string shot = (dir.path() / "screen.png").string();
  std::string error;
  ASSERT_TRUE(platform::saveDisplayPng(shot, error)) << error;
  const std::string golden = std::string(QUELM_TEST_DATA) + "/" + name;
  // Only the variable's presence counts, so a value of 0 updates the file too.
  if (std::getenv("QUELM_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
  }
  SDL_Surface* want = loadRgb(golden);
  ASSERT_NE(want, nullptr) << golden << " is missing; run with QUELM_UPDATE_GOLDEN=1 to create it";
  SDL_Surface* got = loadRgb(shot);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(differences(want, got), 0) << "differs from " << golden;
  SDL_FreeSurface(want);
  SDL_FreeSurface(got);
}

}  // namespace quelm::testing
