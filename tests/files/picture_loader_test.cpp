// The loader fits a picture of any size into the 319 x 256 window with grey margins, in the
// row order of its format, and refuses what it cannot read with the error window; the writer
// stores a window as JPEG or CMP at the quality of the current save format.
#include "files/picture_loader.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/key_input.h"
#include "files/file_screens.h"
#include "files/imaging.h"
#include "files/picture_saver.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/screen_geometry.h"
#include "key_wait_spy.h"
#include "picture_writers.h"
#include "platform/dos_file.h"
#include "temp_dir.h"
#include "test_display.h"

namespace quelm {
namespace {

using namespace quelm::testing;

constexpr uint32_t kGrey = 0x808080, kUntouched = 0xFF00FF;

// One colour throughout, stored as blue 40, green 60, red 200, so a test can tell picture from
// margin at any pixel without knowing the scaling.
Picture flat(int width, int height) {
  Picture p{width, height, {}};
  for (int i = 0; i < width * height; ++i) p.bgr.insert(p.bgr.end(), {40, 60, 200});
  return p;
}

// The limits leave room for JPEG loss around red 200 and blue 40. Margin grey fails on its red of
// 128, and the magenta marker fails on its blue of 255.
bool isPicture(uint32_t c) { return ((c >> 16) & 0xFF) > 170 && (c & 0xFF) < 80; }

uint32_t at(int x, int row) { return GetPixel(kTxWindowX + x, pictureScreenRow(row)); }

// Picture rows that hold picture pixels.
std::set<int> drawnRows() {
  std::set<int> rows;
  // One column is enough: the middle one, 159, lies inside even the narrowest picture loaded here,
  // which covers columns 127 to 190.
  for (int r = 0; r < kWindowHeight; ++r)
    if (isPicture(at(kWindowWidth / 2, r))) rows.insert(r);
  return rows;
}

// Paints the window magenta, which is neither margin nor picture, so a pixel the loader never
// reached counts as wrong in either place.
void fillTxWindow() {
  for (int y = 0; y < kWindowHeight; ++y)
    for (int x = 0; x < kWindowWidth; ++x) PutPixel(x, pictureScreenRow(y), 255, 0, 255);
}

class PictureLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(openTestDisplay(0x112, 32));
    openTestXms(4096);
    ASSERT_EQ(RegisterFilters(), 1);
    fillTxWindow();
  }
  // The poll and the write failure are set outside the fixture object, so they are reset here to
  // keep them from reaching the next test.
  void TearDown() override {
    setReceivePoll(nullptr);
    platform::failWritesAfter(-1);
  }
  InTempDir dir;
};

// The longer side relative to the window sets the scale and the other side is cut to a whole
// number: 640 x 480 gives 480 * 319 / 640 = 239 rows. The picture is centred across, as in (319 -
// 64) / 2 = 127, but not down: the top margin is 13 rows, or the spare rows if there are fewer, as
// 256 - 255 = 1. A side that would shrink to nothing stays 1, as for 32768 x 1.
TEST(PictureFit, SizesAboveTheWindowKeepTheirShape) {
  struct Case {
    int width, height;
    PictureFit fit;
  };
  for (const Case& c :
       {Case{640, 480, {319, 239, 0, 13}}, Case{1024, 768, {319, 239, 0, 13}}, Case{320, 256, {319, 255, 0, 1}},
        Case{160, 120, {160, 120, 79, 13}}, Case{100, 400, {64, 256, 127, 0}}, Case{638, 512, {319, 256, 0, 0}},
        Case{319, 256, {319, 256, 0, 0}}, Case{32768, 32768, {256, 256, 31, 0}}, Case{32768, 1, {319, 1, 0, 13}},
        Case{1, 32768, {1, 256, 159, 0}}}) {
    const PictureFit f = fitPicture(c.width, c.height);
    // Compared as vectors so that a failure prints all four numbers together.
    EXPECT_EQ((std::vector<int>{f.width, f.height, f.offset, f.margin}),
              (std::vector<int>{c.fit.width, c.fit.height, c.fit.offset, c.fit.margin}))
        << c.width << " x " << c.height;
  }
}

// Each picture lands in its place with grey around it; the first block of rows shows the order.
TEST_F(PictureLoader, FitsEachPictureIntoTheWindowRowByRow) {
  struct Case {
    const char* name;
    std::string bytes;
    PictureFit fit;
    int firstBlockTop;  // the rows drawn before the first receive poll start here
  };
  // Formats delivered from the top start their first block at the margin. Those delivered from the
  // bottom start it 16 rows above the picture's end: 13 + 239 - 16 = 236 for the BMP, 1 + 255 - 16
  // = 240 for the TGA.
  const Case cases[] = {
      {"640 x 480 JPEG", jpeg(flat(640, 480), 90), {319, 239, 0, 13}, 13},
      {"1024 x 768 BMP", bmp24(flat(1024, 768), false), {319, 239, 0, 13}, 236},
      {"320 x 256 TGA", tgaRle(flat(320, 256), true), {319, 255, 0, 1}, 240},
      {"160 x 120 PCX", pcx24(flat(160, 120)), {160, 120, 79, 13}, 13},
      {"100 x 400 PNG", png(flat(100, 400)), {64, 256, 127, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes the previous case's picture, whose pixels could otherwise pass for this one's.
    fillTxWindow();
    writeBytes("PICTURE", c.bytes);
    // Static, so that the poll's lambda can reach it without a capture.
    static std::set<int> firstBlock;
    firstBlock.clear();
    setReceivePoll([] {
      // Keeps the first poll that finds picture rows; later polls see more blocks and must not
      // replace it.
      if (firstBlock.empty()) firstBlock = drawnRows();
    });
    ASSERT_EQ(LoadPictureFile("PICTURE", nullptr, kTxWindowX), 1);
    ASSERT_FALSE(firstBlock.empty());
    EXPECT_EQ(*firstBlock.begin(), c.firstBlockTop);
    EXPECT_EQ(firstBlock.size(), 16u);
    const PictureFit& f = c.fit;
    for (int row = 0; row < kWindowHeight; ++row) {
      const bool pictureRow = row >= f.margin && row < f.margin + f.height;
      int wrong = 0;
      for (int x = 0; x < kWindowWidth; ++x) {
        const bool picture = pictureRow && x >= f.offset && x < f.offset + f.width;
        // Margins must match the grey exactly, while picture pixels may be off by the codec's
        // loss. Counting per row gives one message for a bad row instead of hundreds.
        wrong += picture ? !isPicture(at(x, row)) : at(x, row) != kGrey;
      }
      EXPECT_EQ(wrong, 0) << "row " << row;
    }
  }
}

// The receive poll draws through the row buffer as well; the grey sides stay grey.
TEST_F(PictureLoader, ReceptionBetweenBlocksLeavesTheMarginsGrey) {
  writeBytes("SMALL.PCX", pcx24(flat(160, 120)));
  // Overwrites the shared row buffer with green at four bytes a pixel, so grey that was put there
  // before the poll and not renewed would show up green.
  setReceivePoll([] {
    for (int i = 0; i < 319; ++i) RowPutRgb(i * 4, 0, 255, 0);
  });
  ASSERT_EQ(LoadPictureFile("SMALL.PCX", nullptr, kTxWindowX), 1);
  // The 120 picture rows start at 13, and the picture covers columns 79 to 238, so columns 0 and
  // 318 are both side margin.
  for (int row = 13; row < 133; ++row) {
    EXPECT_EQ(at(0, row), kGrey) << row;
    EXPECT_EQ(at(318, row), kGrey) << row;
  }
}

TEST_F(PictureLoader, RefusesWhatItCannotReadWithItsMessage) {
  const std::string good = jpeg(flat(64, 48), 90);
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
    bool windowUntouched;
  };
  // The first two are refused before anything is drawn, so the marker colour must survive. The cut
  // JPEG may have drawn some rows already, so its window isn't checked.
  const Case cases[] = {
      {"not a picture", "plain text, no picture", "Error at opening the image", true},
      {"GIF", std::string("GIF89a\x2A\x00\x11\x00\x80\x00\x00", 13), "Image format is not supported", true},
      {"JPEG cut short", good.substr(0, good.size() / 2), "Bad image format", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes("PICTURE", c.bytes);
    KeyWaitSpy spy;
    EXPECT_EQ(LoadPictureFile("PICTURE", nullptr, kTxWindowX), 0);
    EXPECT_TRUE(spy.onlyError(c.message, 177, 54));
    if (c.windowUntouched) {
      EXPECT_EQ(at(100, 100), kUntouched);
    }
  }
  KeyWaitSpy spy;
  EXPECT_EQ(LoadPictureFile("MISSING.JPG", nullptr, kTxWindowX), 0);
  EXPECT_TRUE(spy.onlyError("Error at opening the image", 177, 54));
}

// The writer: the current save format picks JPEG or CMP and the quality.
TEST_F(PictureLoader, WriterSavesTheWindowAtTheCurrentFormatsQuality) {
  // A picture full of detail, because a flat one would hardly change in size with the quality.
  const Picture scene = wavePicture(319, 256);
  writeBytes("SCENE.BMP", bmp24(scene, false));
  ASSERT_EQ(LoadPictureFile("SCENE.BMP", nullptr, kTxWindowX), 1);
  std::vector<std::uintmax_t> sizes;
  for (int format : {0, 2, 3, 5}) {
    fileScreens().currentSaveFormat = format;
    const std::string name = "OUT" + std::to_string(format);
    ASSERT_EQ(SavePictureFile(name.c_str(), nullptr, 0), 1);
    sizes.push_back(std::filesystem::file_size(name));
    const ImageFileInfo info = ImageInfo(name);
    EXPECT_EQ(info.format, format < 3 ? kImageFormatJpeg : kImageFormatCmp);
    EXPECT_EQ(info.width, 319);
    EXPECT_EQ(info.height, 256);
  }
  EXPECT_LT(sizes[0], sizes[1]);  // LOW-Q against HIGH-Q
  EXPECT_LT(sizes[2], sizes[3]);

  // OUT0 holds the smaller format 0 file. Saving format 2 over it with writes failing from the
  // start must leave that file, and a completed save would show as a larger size.
  fileScreens().currentSaveFormat = 2;
  PutPixel(0, 0, 0, 0, 0);
  KeyWaitSpy spy;
  platform::failWritesAfter(0);
  EXPECT_EQ(SavePictureFile("OUT0", nullptr, 0), 0);
  EXPECT_TRUE(spy.onlyError("Save error:  -9", 247, 54));
  EXPECT_EQ(std::filesystem::file_size("OUT0"), sizes[0]);
}

}  // namespace
}  // namespace quelm
