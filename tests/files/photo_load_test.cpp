// Photos as cameras, phones and editors write them, through the loader into the TX window: the
// EXIF orientation, CMYK JPEGs, transparency, very large pictures and the "too large" refusal.
// Every fixture is written here: JPEGs by libjpeg, an EXIF segment put in after the start marker.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <string>
#include <vector>

#include "files/imaging.h"
#include "files/picture_loader.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"
#include "key_wait_spy.h"
#include "picture_writers.h"
#include "temp_dir.h"
#include "test_display.h"

namespace quelm {
namespace {

using namespace quelm::testing;

struct Colour {
  int r, g, b;
};

// A JPEG written by libjpeg from `rows` rows that `row(y)` gives as `components` bytes a pixel:
// blue, green, red (3), or four inks (4), stored as they are.
template <typename Row>
std::string libjpegFile(int width, int height, int components, Row row) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 4 ? JCS_CMYK : JCS_EXT_BGR;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW line = const_cast<JSAMPROW>(row(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

// Quadrants red, green / blue, white: every turn and mirror puts them elsewhere.
const Colour kQuadrants[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

std::string quadrantJpeg(int width, int height) {
  std::vector<uint8_t> line(static_cast<std::size_t>(width) * 3);
  return libjpegFile(width, height, 3, [&](int y) {
    for (int x = 0; x < width; ++x) {
      const Colour c = kQuadrants[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
      line[static_cast<std::size_t>(x) * 3] = static_cast<uint8_t>(c.b);
      line[static_cast<std::size_t>(x) * 3 + 1] = static_cast<uint8_t>(c.g);
      line[static_cast<std::size_t>(x) * 3 + 2] = static_cast<uint8_t>(c.r);
    }
    return line.data();
  });
}

// The JPEG with an EXIF segment that records `orientation`, as a camera puts it after the start.
std::string withOrientation(const std::string& jpeg, int orientation) {
  const std::string tiff = std::string("II*\0\x08\0\0\0", 8) + std::string("\x01\0", 2) +         // one entry
                           std::string("\x12\x01\x03\0\x01\0\0\0", 8) +                           // Orientation, SHORT, 1
                           std::string(1, static_cast<char>(orientation)) + std::string(3, '\0') +  // its value
                           std::string(4, '\0');                                                  // no next directory
  const std::string payload = std::string("Exif\0\0", 6) + tiff;
  const std::size_t length = payload.size() + 2;
  const std::string segment = std::string("\xFF\xE1", 2) + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + payload;
  return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

class PhotoLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(openTestDisplay(0x112, 32));
    openTestXms(4096);
    ASSERT_EQ(RegisterFilters(), 1);
  }
  // Loads the bytes into the TX window; true when the loader says it loaded them, with no
  // error window.
  bool load(const std::string& bytes) {
    writeBytes("PHOTO.JPG", bytes);
    KeyWaitSpy spy;
    return LoadPictureFile("PHOTO.JPG", nullptr, kTxWindowX) == 1 && spy.waits() == 0;
  }
  static Colour at(int x, int row) {
    const uint32_t c = GetPixel(kTxWindowX + x, pictureScreenRow(row));
    return {static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c & 0xFF)};
  }
  static bool near(Colour a, Colour b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  InTempDir dir;
};

// A 200 x 100 picture stored with each orientation: the window shows it upright, 100 x 200 when
// it was stored turned (orientations 5 to 8).
TEST_F(PhotoLoad, EveryExifOrientationLoadsUpright) {
  const std::string stored = quadrantJpeg(200, 100);
  // Which stored quadrant (0 red, 1 green, 2 blue, 3 white) shows top left, top right, bottom
  // left and bottom right.
  const int shown[9][4] = {{}, {0, 1, 2, 3}, {1, 0, 3, 2}, {3, 2, 1, 0}, {2, 3, 0, 1},
                           {0, 2, 1, 3}, {2, 0, 3, 1}, {3, 1, 2, 0}, {1, 3, 0, 2}};
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(::testing::Message() << "orientation " << orientation);
    const bool turned = orientation >= 5;
    const int w = turned ? 100 : 200, h = turned ? 200 : 100;
    const ImageFileInfo info = (writeBytes("PHOTO.JPG", withOrientation(stored, orientation)), ImageInfo("PHOTO.JPG"));
    EXPECT_EQ(info.width, w);
    EXPECT_EQ(info.height, h);
    ASSERT_TRUE(load(withOrientation(stored, orientation)));
    const int x0 = (kWindowWidth - w) / 2, y0 = 13;
    const int xs[2] = {x0 + w / 4, x0 + 3 * w / 4}, ys[2] = {y0 + h / 4, y0 + 3 * h / 4};
    for (int q = 0; q < 4; ++q) {
      const Colour c = at(xs[q % 2], ys[q / 2]);
      EXPECT_TRUE(near(c, kQuadrants[shown[orientation][q]], 40))
          << "quadrant " << q << " shows " << c.r << ", " << c.g << ", " << c.b;
    }
  }
}

// Stored as photo editors store CMYK, with an Adobe marker: 255 minus each ink. Colours come
// from the inks and the black, not from the bytes read as red, green, blue and alpha.
TEST_F(PhotoLoad, ACmykJpegShowsItsColours) {
  struct Block {
    uint8_t c, m, y, k;  // as stored
    Colour shown;
  };
  const Block blocks[] = {{255, 0, 0, 255, {255, 0, 0}},     {0, 0, 255, 255, {0, 0, 255}},
                          {255, 255, 0, 255, {255, 255, 0}}, {255, 255, 255, 128, {128, 128, 128}}};
  constexpr int kBlock = 64;
  std::vector<uint8_t> line(4 * kBlock * 4);
  const std::string cmyk = libjpegFile(4 * kBlock, kBlock, 4, [&](int) {
    for (int x = 0; x < 4 * kBlock; ++x) {
      const Block& b = blocks[x / kBlock];
      const uint8_t inks[4] = {b.c, b.m, b.y, b.k};
      std::copy(inks, inks + 4, line.begin() + x * 4);
    }
    return line.data();
  });
  ASSERT_TRUE(load(cmyk));
  const int x0 = (kWindowWidth - 4 * kBlock) / 2;
  for (int i = 0; i < 4; ++i) {
    const Colour c = at(x0 + kBlock * i + kBlock / 2, 13 + kBlock / 2);
    EXPECT_TRUE(near(c, blocks[i].shown)) << "block " << i << " shows " << c.r << ", " << c.g << ", " << c.b;
  }
}

// Clear pixels show the window's margin grey whatever colour they store; half-clear ones are
// half grey.
TEST_F(PhotoLoad, ATransparentPngIsLaidOverTheMarginGrey) {
  constexpr int kSide = 60;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3 * kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  const uint8_t pixels[3][4] = {{255, 0, 0, 0}, {0, 0, 255, 255}, {255, 255, 255, 128}};  // red, blue, white
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < 3 * kSide; ++x)
      std::copy(pixels[x / kSide], pixels[x / kSide] + 4, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4);
  ASSERT_EQ(IMG_SavePNG(s, "CLEAR.PNG"), 0);
  SDL_FreeSurface(s);
  {
    KeyWaitSpy spy;
    ASSERT_EQ(LoadPictureFile("CLEAR.PNG", nullptr, kTxWindowX), 1);
  }
  const int x0 = (kWindowWidth - 3 * kSide) / 2;
  const Colour shown[3] = {{128, 128, 128}, {0, 0, 255}, {192, 192, 192}};
  for (int i = 0; i < 3; ++i) {
    const Colour c = at(x0 + kSide * i + kSide / 2, 13 + kSide / 2);
    EXPECT_TRUE(near(c, shown[i], 1)) << "block " << i << " shows " << c.r << ", " << c.g << ", " << c.b;
  }
}

// A 201-megapixel photo loads, its rows in their places; a header that declares more than the
// loader takes is refused as too large, in the error window.
TEST_F(PhotoLoad, PicturesOfTwoHundredMegapixelsLoadAndLargerOnesAreTooLarge) {
  constexpr int kWidth = 16384, kHeight = 12288;
  std::vector<uint8_t> top(static_cast<std::size_t>(kWidth) * 3), bottom(top.size());
  for (int x = 0; x < kWidth; ++x) {
    top[static_cast<std::size_t>(x) * 3 + 2] = 255;     // red
    bottom[static_cast<std::size_t>(x) * 3] = 255;      // blue
  }
  const std::string big = libjpegFile(kWidth, kHeight, 3, [&](int y) { return y < kHeight / 2 ? top.data() : bottom.data(); });
  ASSERT_TRUE(load(big));
  EXPECT_TRUE(near(at(160, 13 + 60), {255, 0, 0}));
  EXPECT_TRUE(near(at(160, 13 + 180), {0, 0, 255}));

  std::string huge = quadrantJpeg(64, 48);
  const std::size_t frame = huge.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  huge[frame + 5] = '\x4E', huge[frame + 6] = '\x20', huge[frame + 7] = '\x4E', huge[frame + 8] = '\x20';  // 20000 x 20000
  writeBytes("HUGE.JPG", huge);
  KeyWaitSpy spy;
  EXPECT_EQ(LoadPictureFile("HUGE.JPG", nullptr, kTxWindowX), 0);
  EXPECT_TRUE(spy.onlyError("Image is too large", 177, 54));
}

}  // namespace
}  // namespace quelm
