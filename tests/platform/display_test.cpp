/*
 * Runs the emulated VBE card from mode switch to picture on screen. Setting a mode lays out the
 * shared display surface; a test then writes bytes into its pixels, adds the rectangle to the
 * surface's changed area, and calls presentDisplay, which shows it if a window is open and the
 * last showing is long enough ago. Surface, window, card and settings are global, so the fixture
 * resets them between tests. The settings file's card keys are checked last, without the fixture.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include "platform/display_surface.h"
#include "platform/display_window.h"
#include "platform/settings.h"
#include "platform/vbe_card.h"
#include "temp_dir.h"

namespace quelm::platform {
namespace {

// TearDown closes down the window and card but leaves the settings as the test made them; the next
// SetUp puts the defaults back.
class Display : public ::testing::Test {
 protected:
  void SetUp() override {
    platformSettings() = PlatformSettings{};
    useHeadlessDisplay();
    resetVbeCard();
  }
  void TearDown() override {
    useHeadlessDisplay();
    resetVbeCard();
  }
};

TEST_F(Display, ModeSwitchGivesAClearedSurfaceOfTheModesLayout) {
  struct Case {
    uint16_t mode;
    int bits112;
    SurfaceLayout layout;
    int pitch;
  };
  // The pitch is 640 pixels times the bytes of one pixel: 2 gives 1280, 3 gives 1920, 4 gives
  // 2560. Mode 0x112 comes twice because vbeBits112 decides between its two layouts.
  for (const Case c : {Case{0x110, 32, SurfaceLayout::Xrgb1555, 1280}, {0x111, 32, SurfaceLayout::Rgb565, 1280},
                       {0x112, 24, SurfaceLayout::Bgr24, 1920}, {0x112, 32, SurfaceLayout::Bgrx32, 2560}}) {
    platformSettings().vbeBits112 = c.bits112;
    ASSERT_EQ(vbeSetMode(c.mode), kVbeSuccess);
    const DisplaySurface& s = displaySurface();
    EXPECT_EQ(s.layout, c.layout);
    EXPECT_EQ(s.pitch, c.pitch);
    EXPECT_EQ(s.pixels.size(), static_cast<std::size_t>(c.pitch) * 480);
    uint16_t current = 0;
    EXPECT_EQ(vbeReturnCurrentMode(current), kVbeSuccess);
    EXPECT_EQ(current, c.mode);
  }
  displaySurface().pixels[0] = 7;
  ASSERT_EQ(vbeSetMode(0x8112), kVbeSuccess);  // bit 15: the memory is kept
  EXPECT_EQ(displaySurface().pixels[0], 7);
  ASSERT_EQ(vbeSetMode(0x112), kVbeSuccess);
  EXPECT_EQ(displaySurface().pixels[0], 0);
  EXPECT_EQ(vbeSetMode(0x101), kVbeFailed);
  EXPECT_EQ(vbeSetMode(kTextMode), kVbeSuccess);
  EXPECT_TRUE(displaySurface().pixels.empty());
}

TEST_F(Display, HeadlessScreenshotNeedsNoDisplay) {
  // Holds only while no earlier test in the process has left SDL's video running.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  testing::TempDir dir;
  const std::string path = (dir.path() / "SHOT.PNG").string();
  std::string error;
  EXPECT_FALSE(saveDisplayPng(path, error));  // text mode: nothing to show
  EXPECT_FALSE(error.empty());
  ASSERT_EQ(vbeSetMode(0x111), kVbeSuccess);
  EXPECT_FALSE(displayWindowOpen());
  presentDisplay();
  EXPECT_TRUE(saveDisplayPng(path, error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_FALSE(saveDisplayPng((dir.path() / "no" / "such" / "dir.png").string(), error));
}

TEST_F(Display, WindowShowsChangesAtMostAboutSixtyTimesASecond) {
  useDisplayWindow(2);
  EXPECT_FALSE(displayWindowOpen());  // opens with a graphics mode
  ASSERT_EQ(vbeSetMode(0x112), kVbeSuccess);
  ASSERT_TRUE(displayWindowOpen());
  const int first = presentedFrames();
  EXPECT_EQ(first, 1);
  presentDisplay();  // nothing changed
  EXPECT_EQ(presentedFrames(), first);
  // At four bytes a pixel, byte i belongs to pixel i / 4, so the loop touches pixels 0 to 249 of
  // the top row. A thousand showings are asked for, and at most two may come through.
  for (int i = 0; i < 1000; ++i) {
    displaySurface().pixels[i] = 0xFF;
    displaySurface().changed.add(i / 4, 0, i / 4, 0);
    presentDisplay();
  }
  EXPECT_LE(presentedFrames(), first + 2);
  // 20 ms is longer than a sixtieth of a second (16.7 ms), so the next showing is due.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  displaySurface().changed.add(0, 0, 0, 0);
  presentDisplay();
  EXPECT_GE(presentedFrames(), first + 1);
  ASSERT_EQ(vbeSetMode(kTextMode), kVbeSuccess);
  EXPECT_FALSE(displayWindowOpen());
}

// Looks through SDL's window numbers, which start at 1, and takes the first that exists. The
// helpers below use the result unchecked, so a window must be open.
SDL_Window* stationWindow() {
  for (Uint32 id = 1; id < 100; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

// The window's own picture at (x, y), as red, green and blue in one number.
uint32_t windowPixel(int x, int y) {
  SDL_Surface* w = SDL_GetWindowSurface(stationWindow());
  uint32_t value = 0;
  // Only the pixel's own bytes are copied and the rest of value stays zero, which on a
  // little-endian machine is the number SDL_GetRGB expects.
  std::memcpy(&value, static_cast<uint8_t*>(w->pixels) + y * w->pitch + x * w->format->BytesPerPixel,
              w->format->BytesPerPixel);
  uint8_t r = 0, g = 0, b = 0;
  SDL_GetRGB(value, w->format, &r, &g, &b);
  return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
}

// Writes to the window's surface behind the display code's back, so the mark lasts until a showing
// copies over that spot.
void paintWindowPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  SDL_Surface* w = SDL_GetWindowSurface(stationWindow());
  const uint32_t value = SDL_MapRGB(w->format, r, g, b);
  std::memcpy(static_cast<uint8_t*>(w->pixels) + y * w->pitch + x * w->format->BytesPerPixel, &value,
              w->format->BytesPerPixel);
}

// A showing copies only the rectangle that was written, scaled by whole pixels, in every pixel
// layout; a window the desktop uncovered gets its whole picture again.
TEST_F(Display, WindowShowsOnlyWhatChanged) {
  struct Case {
    uint16_t mode;
    int bits112;
    std::vector<uint8_t> magenta;  // (255, 0, 255) as the layout stores it
  };
  // In 1555, red 31 << 10 plus blue 31 is 0x7C1F, in 565 red 31 << 11 plus blue is 0xF81F, low
  // byte first. The vector's size also serves as the bytes per pixel.
  const Case cases[] = {{0x110, 32, {0x1F, 0x7C}}, {0x111, 32, {0x1F, 0xF8}},
                        {0x112, 24, {0xFF, 0x00, 0xFF}}, {0x112, 32, {0xFF, 0x00, 0xFF, 0x00}}};
  useDisplayWindow(2);
  for (const Case& c : cases) {
    platformSettings().vbeBits112 = c.bits112;
    ASSERT_EQ(vbeSetMode(c.mode), kVbeSuccess);
    ASSERT_TRUE(displayWindowOpen());
    // The cleared screen must be shown before the mark is painted, or its full copy would wipe the
    // mark later.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    presentDisplay();                      // the cleared screen
    paintWindowPixel(1000, 900, 1, 2, 3);  // a mark in the window, far from the change
    DisplaySurface& s = displaySurface();
    // Surface pixel (200, 100) covers window pixels 400 to 401 across and 200 to 201 down at scale
    // 2. The mark at (1000, 900) lies over surface pixel (500, 450).
    std::memcpy(s.pixels.data() + 100 * s.pitch + 200 * c.magenta.size(), c.magenta.data(), c.magenta.size());
    s.changed.add(200, 100, 200, 100);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int before = presentedFrames();
    presentDisplay();
    ASSERT_EQ(presentedFrames(), before + 1) << c.mode;
    for (int dy : {0, 1})
      for (int dx : {0, 1}) EXPECT_EQ(windowPixel(400 + dx, 200 + dy), 0xFF00FFu) << c.mode;
    EXPECT_EQ(windowPixel(402, 200), 0u) << c.mode;
    EXPECT_EQ(windowPixel(1000, 900), 0x010203u) << c.mode;

    // Stands in for the desktop's own event. The surface is black under the mark, so a full
    // repaint removes it and keeps the magenta.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(stationWindow());
    SDL_PushEvent(&exposed);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    presentDisplay();
    EXPECT_EQ(windowPixel(1000, 900), 0u) << c.mode;
    EXPECT_EQ(windowPixel(401, 201), 0xFF00FFu) << c.mode;
  }
}

TEST(VbeSettings, CardKeysAreReadAndCheckedFromTheSettingsFile) {
  std::istringstream in(
      "vbe_signature = vesa\n"
      "vbe_modes = 0x111, 272 0x112\n"
      "vbe_bits_112 = 24\n"
      "vbe_window_a = 0x05\n"
      "vbe_window_b = 3\n"
      "vbe_segment_b = 0xB000\n"
      "vbe_signature = VESA2\n"
      "vbe_modes = 0x111 twelve\n"
      "vbe_bits_110 = 40\n");
  std::ostringstream errors;
  // The last three lines are the ones refused, and a refused line leaves the earlier value: the
  // signature stays "vesa" and the mode list keeps its three entries, where 272 is 0x110 in
  // decimal.
  EXPECT_EQ(readPlatformSettings(in, "QUELM.INI", errors), 3);
  const PlatformSettings& s = platformSettings();
  EXPECT_EQ(s.vbeSignature, "vesa");
  EXPECT_EQ(s.vbeModes, (std::vector<uint16_t>{0x111, 0x110, 0x112}));
  EXPECT_EQ(s.vbeBits112, 24);
  EXPECT_EQ(s.vbeBits110, 15);
  EXPECT_EQ(s.vbeWindowA, 5);
  EXPECT_EQ(s.vbeWindowB, 3);
  EXPECT_EQ(s.vbeSegmentB, 0xB000);

  std::istringstream none("vbe_signature = none\nvbe_modes = none\n");
  EXPECT_EQ(readPlatformSettings(none, "QUELM.INI", errors), 0);
  EXPECT_TRUE(platformSettings().vbeSignature.empty());
  EXPECT_TRUE(platformSettings().vbeModes.empty());
  platformSettings() = PlatformSettings{};
}

}  // namespace
}  // namespace quelm::platform
