// The video digitiser command against the platform's card: without a camera (no syncs) and
// with a picture file standing for the camera, live and frozen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/station_config.h"
#include "files/imaging.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/widgets.h"
#include "key_wait_spy.h"
#include "platform/settings.h"
#include "platform/vd720_card.h"
#include "screen/video_capture.h"
#include "temp_dir.h"
#include "test_display.h"

namespace quelm {
namespace {

struct Colour {
  uint8_t r, g, b;
};

// A picture file of the card's own size (360 x 288), coloured by position.
void writePicture(const std::string& path, const std::function<Colour(int x, int y)>& colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 360, 288, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < 288; ++y)
    for (int x = 0; x < 360; ++x) {
      const Colour c = colour(x, y);
      uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + 3 * x;
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
  ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
  SDL_FreeSurface(s);
}

uint32_t rgb(Colour c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

class VideoCapture : public ::testing::TestWithParam<testing::ScreenFormat> {
 protected:
  void SetUp() override {
    resetConfigState();
    resetWidgets();
    resetVideoDigitiser();
    ASSERT_TRUE(testing::openTestDisplay(GetParam()));
    testing::openTestXms(16384);
    platform::resetVd720Card();
  }
  void TearDown() override { platform::resetVd720Card(); }
  void useCamera(const std::string& picture) {
    RegisterFilters();  // as the station does at start: the camera picture is read by the imaging component
    platform::platformSettings().videoCamera = "file";
    platform::platformSettings().videoCameraFile = picture;
    platform::resetVd720Card();
  }
  testing::InTempDir dir;
};

TEST_P(VideoCapture, WithoutACameraEveryGrabRunsOutAndTheKeyStillEndsTheCommand) {
  EXPECT_EQ(videoGrab(1, 1, 0, 256), 0);
  EXPECT_EQ(platform::vd720Card().statusReads, 65536u);
  platform::resetVd720Card();
  testing::KeyWaitSpy spy;  // a key at the first wait, after one live frame
  videoCapture();
  EXPECT_EQ(spy.waits(), 1);
  EXPECT_EQ(platform::vd720Card().statusReads, 2 * 65536u);  // the live frame's grab and the freeze
  // What an empty bus gives: 0xFF bytes, grey 255 live and this colour frozen.
  EXPECT_EQ(spy.pixelAt(0, 100, 300), GetParam().bitsPerPixel >= 24 ? 0xFFFFFFu : 0xF8F8F8u | (GetParam().bitsPerPixel == 16 ? 0x0400 : 0));
  const uint32_t frozen = GetPixel(100, 300);
  EXPECT_EQ(frozen, rgb({127, 255, 127}) & (GetParam().bitsPerPixel >= 24 ? 0xFFFFFF : GetParam().bitsPerPixel == 16 ? 0xF8FCF8 : 0xF8F8F8));
}

TEST_P(VideoCapture, PictureCameraShowsItsPictureLiveInGreyAndFrozenInColour) {
  const Colour red{200, 40, 40}, blue{40, 40, 200}, green{40, 200, 40};
  writePicture("CAMERA.BMP", [&](int x, int y) { return y >= 100 ? green : x < 180 ? red : blue; });
  useCamera("CAMERA.BMP");
  testing::KeyWaitSpy spy;
  videoCapture();
  ASSERT_EQ(spy.waits(), 1);
  const uint32_t mask = GetParam().bitsPerPixel >= 24 ? 0xFFFFFF : GetParam().bitsPerPixel == 16 ? 0xF8FCF8 : 0xF8F8F8;
  auto grey = [&](int v) { return (uint32_t(v) << 16 | uint32_t(v) << 8 | uint32_t(v)) & mask; };
  // The card's pixels 20 on and rows 0 on: its column 180 is TX column 160, its row 100 window
  // row 100. Live: the luminance (R + 2G + B) / 4.
  EXPECT_EQ(spy.pixelAt(0, 159, 182), grey(80));
  EXPECT_EQ(spy.pixelAt(0, 160, 182), grey(80));
  EXPECT_EQ(spy.pixelAt(0, 100, 182 + 100), grey(120));
  // Frozen: red and blue exact, green one lower (the card's colour bytes are centred on 127).
  EXPECT_EQ(GetPixel(0, 182), rgb({200, 39, 40}) & mask);
  EXPECT_EQ(GetPixel(159, 182 + 99), rgb({200, 39, 40}) & mask);
  EXPECT_EQ(GetPixel(160, 182), rgb({40, 39, 200}) & mask);
  EXPECT_EQ(GetPixel(317, 182 + 99), rgb({40, 39, 200}) & mask);  // 318 pairs with a pixel not read
  EXPECT_EQ(GetPixel(200, 182 + 100), rgb({40, 199, 40}) & mask);
  EXPECT_EQ(GetPixel(317, 437), rgb({40, 199, 40}) & mask);
  EXPECT_EQ(GetPixel(319, 300), 0u);  // the divider is not written
}

INSTANTIATE_TEST_SUITE_P(Formats, VideoCapture, ::testing::ValuesIn(testing::kScreenFormats),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(VideoCard, ACameraThatCannotBeOpenedIsNamedAndGivesNoSyncs) {
  testing::InTempDir dir;
  platform::platformSettings() = platform::PlatformSettings{};
  platform::platformSettings().videoCamera = "v4l2";
  platform::platformSettings().videoCameraDevice = "/nonexistent/video9";
  platform::resetVd720Card();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(videoGrab(1, 1, 0, 256), 0);
  EXPECT_EQ(videoGrab(1, 1, 0, 256), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "quelm: VD-720: cannot open the camera \"/nonexistent/video9\": No such file or directory\n");
  platform::platformSettings().videoCamera = "file";
  platform::platformSettings().videoCameraFile = "MISSING.BMP";
  platform::resetVd720Card();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(videoGrab(1, 1, 0, 256), 0);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot read the camera picture \"MISSING.BMP\""), std::string::npos);
  platform::platformSettings() = platform::PlatformSettings{};
  platform::resetVd720Card();
}

TEST(VideoColourRow, ColourBytesOfAPixelPair) {
  ASSERT_TRUE(testing::openTestDisplay(0x112, 32));
  struct Case {
    uint8_t y, colour;
    uint32_t rgb;
  };
  const Case cases[] = {{200, 128, 0xC7C8C7}, {250, 0, 0xFF7AFF}};
  for (const Case& c : cases) {
    uint8_t line[640] = {};
    for (int i = 0; i < 640; i += 2) line[i] = c.y, line[i + 1] = c.colour;
    videoColourRow(line);
    WriteRow(300, 0, 320);
    EXPECT_EQ(GetPixel(0, 300), c.rgb) << int(c.y);
    EXPECT_EQ(GetPixel(1, 300), c.rgb) << int(c.y);
  }
}

}  // namespace
}  // namespace quelm
