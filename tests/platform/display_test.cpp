#include <SDL.h>
#include <gtest/gtest.h>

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
  for (int i = 0; i < 1000; ++i) {
    displaySurface().pixels[i] = 0xFF;
    displaySurface().changed = true;
    presentDisplay();
  }
  EXPECT_LE(presentedFrames(), first + 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  displaySurface().changed = true;
  presentDisplay();
  EXPECT_GE(presentedFrames(), first + 1);
  ASSERT_EQ(vbeSetMode(kTextMode), kVbeSuccess);
  EXPECT_FALSE(displayWindowOpen());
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
