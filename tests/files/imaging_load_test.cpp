// Every readable format loads at its size and colours, and its rows arrive in the order the
// loader draws them: bottom row first for BMP and TGA, top row first for the rest.
#include <gtest/gtest.h>

#include <cmath>

#include "files/imaging.h"
#include "loaded_rows.h"
#include "picture_writers.h"
#include "temp_dir.h"

namespace quelm {
namespace {

using namespace quelm::testing;

struct FormatCase {
  const char* name;
  std::string bytes;
  Picture picture;
  int format;
  int tolerance;  // largest colour difference allowed
  int block = 0;  // compare only inside the picture's blocks (lossy codecs blur their edges)
};

std::vector<FormatCase> formatCases() {
  const Picture gradient = gradientPicture(7, 30);  // odd width: row padding; 210 colours
  const Picture blocks = blockPicture(18, 30, 6);
  const Picture jpegBlocks = blockPicture(64, 48, 16);
  return {
      {"BMP 8-bit palette", bmp8(gradient), gradient, kImageFormatBmp, 0},
      {"BMP 24-bit bottom-up", bmp24(gradient, false), gradient, kImageFormatBmp, 0},
      {"BMP 24-bit top-down", bmp24(gradient, true), gradient, kImageFormatBmp, 0},
      {"TIFF little-endian", tiffRgb(gradient, false), gradient, kImageFormatTiff, 0},
      {"TIFF big-endian", tiffRgb(gradient, true), gradient, kImageFormatTiff, 0},
      {"TIFF in strips of 4 rows", tiffStrips(gradient, 4), gradient, kImageFormatTiff, 0},
      {"PCX 24-bit", pcx24(gradient), gradient, kImageFormatPcx, 0},
      {"PCX 256 colours", pcx8(gradient), gradient, kImageFormatPcx, 0},
      {"TGA RLE runs bottom-up", tgaRle(blocks, false), blocks, kImageFormatTga, 0},
      {"TGA RLE raw top-down", tgaRle(gradient, true), gradient, kImageFormatTga, 0},
      {"JPEG", jpeg(jpegBlocks, 95), jpegBlocks, kImageFormatJpeg, 4, 16},
  };
}

class ImagingLoad : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(RegisterFilters(), 1); }
  InTempDir dir;
};

TEST_F(ImagingLoad, EachFormatAtItsSizeColoursAndRowOrder) {
  for (const FormatCase& c : formatCases()) {
    SCOPED_TRACE(c.name);
    writeBytes("PICTURE.DAT", c.bytes);  // the name says nothing: formats are known by content
    const ImageFileInfo info = ImageInfo("PICTURE.DAT");
    EXPECT_EQ(info.result, 1);
    EXPECT_EQ(info.format, c.format);
    EXPECT_EQ(info.width, c.picture.width);
    EXPECT_EQ(info.height, c.picture.height);
    EXPECT_TRUE(IsReadableFormat(info.format));

    const LoadedRows loaded = loadRows("PICTURE.DAT", c.picture.width, c.picture.height);
    ASSERT_EQ(loaded.result, 1);
    EXPECT_EQ(loaded.largestBlock, kImageRowsPerBlock);
    EXPECT_EQ(loaded.calls, (c.picture.height + kImageRowsPerBlock - 1) / kImageRowsPerBlock);
    EXPECT_TRUE(loaded.stridesRight);
    const bool bottomFirst = c.format == kImageFormatBmp || c.format == kImageFormatTga;
    EXPECT_EQ(RowsBottomFirst(info.format), bottomFirst);
    const Picture got = asPicture(loaded, c.picture.width, c.picture.height, bottomFirst);
    EXPECT_LE(largestDifference(got, c.picture, c.block), c.tolerance);
  }
}

TEST_F(ImagingLoad, OtherPictureFormatsAreKnownButRefused) {
  writeBytes("PICTURE.GIF", std::string("GIF89a\x2A\x00\x11\x00\x80\x00\x00", 13));
  const ImageFileInfo info = ImageInfo("PICTURE.GIF");
  EXPECT_EQ(info.result, 1);
  EXPECT_EQ(info.format, kImageFormatGif);
  EXPECT_EQ(info.width, 42);
  EXPECT_EQ(info.height, 17);
  EXPECT_FALSE(IsReadableFormat(info.format));
  EXPECT_EQ(loadRows("PICTURE.GIF", 42, 17).result, kImageErrorUnsupported);

  // A PCX with an alpha plane is a PCX, but not one the decoder reads.
  writeBytes("PICTURE.PCX", pcxRgba(gradientPicture(7, 30)));
  EXPECT_EQ(ImageInfo("PICTURE.PCX").format, kImageFormatPcx);
  EXPECT_EQ(loadRows("PICTURE.PCX", 7, 30).result, kImageErrorUnsupported);
}

// Every target pixel is the mean of the area it covers: on linear ramps that is the ramp's value
// at the centre of the area, so any shift, stretch or overflow in the scaling shows.
TEST_F(ImagingLoad, ScalesToTheDescribedSizeByAreaAveraging) {
  struct Size {
    int fromWidth, fromHeight, toWidth, toHeight;
  };
  for (const Size s :
       {Size{1024, 768, 319, 239}, Size{100, 400, 64, 256}, Size{160, 120, 160, 120}, Size{3, 2, 7, 5}}) {
    SCOPED_TRACE(::testing::Message() << s.fromWidth << "x" << s.fromHeight << " to " << s.toWidth << "x"
                                      << s.toHeight);
    Picture ramp{s.fromWidth, s.fromHeight, {}};
    auto along = [](double at, int length) { return length > 1 ? 255.0 * at / (length - 1) : 0.0; };
    for (int y = 0; y < s.fromHeight; ++y)
      for (int x = 0; x < s.fromWidth; ++x)
        ramp.bgr.insert(ramp.bgr.end(), {uint8_t{200}, static_cast<uint8_t>(std::lround(along(y, s.fromHeight))),
                                         static_cast<uint8_t>(std::lround(along(x, s.fromWidth)))});
    writeBytes("RAMP.BMP", bmp24(ramp, false));
    const LoadedRows loaded = loadRows("RAMP.BMP", s.toWidth, s.toHeight);
    ASSERT_EQ(loaded.result, 1);
    const Picture got = asPicture(loaded, s.toWidth, s.toHeight, true);
    const bool enlarged = s.toWidth > s.fromWidth;
    for (int y = 0; y < s.toHeight; ++y)
      for (int x = 0; x < s.toWidth; ++x) {
        const uint8_t* px = got.pixel(x, y);
        ASSERT_EQ(px[0], 200);
        if (enlarged) continue;  // a target pixel inside one source pixel takes its value
        const double cx = (x + 0.5) * s.fromWidth / s.toWidth - 0.5;
        const double cy = (y + 0.5) * s.fromHeight / s.toHeight - 0.5;
        ASSERT_NEAR(px[2], along(cx, s.fromWidth), 1.0) << x << "," << y;
        ASSERT_NEAR(px[1], along(cy, s.fromHeight), 1.0) << x << "," << y;
      }
    if (enlarged) {
      EXPECT_EQ(got.pixel(0, 0)[2], 0);  // first target pixel lies inside source pixel 0
      EXPECT_EQ(got.pixel(s.toWidth - 1, s.toHeight - 1)[1], 255);
    }
  }
}

}  // namespace
}  // namespace quelm
