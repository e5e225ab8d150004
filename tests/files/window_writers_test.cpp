// The station's own BMP and TIFF writers of a picture window and SCREEN.BMP: their bytes as the
// formats lay them down, read back by SDL2_image, and what a failed write leaves behind.
#include "files/window_writers.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/key_input.h"
#include "files/screen_bmp.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"
#include "key_wait_spy.h"
#include "platform/dos_file.h"
#include "temp_dir.h"
#include "test_display.h"

namespace quelm {
namespace {

using namespace quelm::testing;

// Reads `size` bytes, at most 4, as a little-endian number, starting with the highest byte and
// shifting each earlier one in below it: 36 C0 03 00 gives 0x0003C036 = 245,814. The cast to
// uint8_t keeps bytes from 0x80 up from being sign-extended. `at + size` must lie within the
// string, so callers assert the file size first.
uint32_t le(const std::string& bytes, std::size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

// A colour for every pixel of the RX window, so rows and columns out of place show.
void paintRxWindow() {
  for (int y = 0; y < kWindowHeight; ++y)
    for (int x = 0; x < kWindowWidth; ++x)
      PutPixel(kRxWindowX + x, pictureScreenRow(y), static_cast<uint8_t>(x), static_cast<uint8_t>(y),
               static_cast<uint8_t>(x ^ y));
}

// Every pixel of a picture file read back by SDL2_image equals the screen's, row for row.
void expectReadsBackAsTheScreen(const char* file, int width, int height, int screenX, int screenY) {
  // The screen must still hold what was written, since it is the reference here. A failed ASSERT
  // leaves only this helper; the calling test runs on.
  SDL_Surface* loaded = IMG_Load(file);
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // Whatever layout the loader chose, this gives 32-bit pixels with red in bits 16 to 23, green in
  // 8 to 15 and blue in 0 to 7.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(rgb->w, width);
  ASSERT_EQ(rgb->h, height);
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The pitch is in bytes, hence the division by 4. The top byte of this format carries no
      // colour, so it is masked off.
      const uint32_t got = static_cast<const uint32_t*>(rgb->pixels)[y * rgb->pitch / 4 + x] & 0xFFFFFF;
      // Counted rather than expected one by one, so a shifted picture gives one failure instead of
      // tens of thousands.
      wrong += got != GetPixel(screenX + x, screenY + y);
    }
  SDL_FreeSurface(rgb);
  EXPECT_EQ(wrong, 0) << file;
}

class WindowWriters : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(openTestDisplay(0x112, 32));
    openTestXms(4096);
  }
  // Runs even when an ASSERT ended the test early, so neither a write limit nor a poll callback
  // reaches the next test.
  void TearDown() override {
    platform::failWritesAfter(-1);
    setReceivePoll(nullptr);
  }
  InTempDir dir;
};

TEST_F(WindowWriters, BmpHasTheHeaderAndRowsOfTheFormat) {
  paintRxWindow();
  // A pure red corner shows both the row order and the channel order in the raw bytes.
  PutPixel(kRxWindowX, kWindowTop, 255, 0, 0);
  ASSERT_EQ(WriteWindowBmp("RX.BMP", nullptr, 1), 1);
  const std::string f = readBytes("RX.BMP");
  // A row is 319 * 3 = 957 bytes, padded to 960 as BMP rows must be multiples of 4: 54 + 256 * 960
  // = 245,814.
  ASSERT_EQ(f.size(), 245'814u);
  EXPECT_EQ(f.substr(0, 2), "BM");
  struct Field {
    std::size_t at;
    int size;
    uint32_t value;
  };
  // The positive height at offset 22 is what declares the rows bottom first.
  for (const Field& field : {Field{2, 4, 245'814}, Field{6, 4, 0}, Field{10, 4, 54}, Field{14, 4, 40},
                             Field{18, 4, 319}, Field{22, 4, 256}, Field{26, 2, 1}, Field{28, 2, 24}, Field{30, 4, 0},
                             Field{34, 4, 245'760}, Field{38, 4, 0}, Field{42, 4, 0}, Field{46, 4, 0}, Field{50, 4, 0}})
    EXPECT_EQ(le(f, field.at, field.size), field.value) << "offset " << field.at;
  // The last stored row is the window's top row; it starts with the red pixel.
  EXPECT_EQ(f.substr(54 + 255 * 960, 3), std::string("\x00\x00\xFF", 3));
  expectReadsBackAsTheScreen("RX.BMP", kWindowWidth, kWindowHeight, kRxWindowX, kWindowTop);
}

TEST_F(WindowWriters, TiffHasItsDirectoryAndRowsOfTheFormat) {
  paintRxWindow();
  PutPixel(kRxWindowX, kWindowTop, 255, 0, 0);
  ASSERT_EQ(WriteWindowTiff("RX.TIF", nullptr, 1), 1);
  const std::string f = readBytes("RX.TIF");
  // TIFF rows have no padding: 192 + 256 * 957 = 245,184.
  ASSERT_EQ(f.size(), 245'184u);
  EXPECT_EQ(f.substr(0, 4), std::string("II\x2A\x00", 4));
  EXPECT_EQ(le(f, 4, 4), 8u);
  EXPECT_EQ(le(f, 8, 2), 13u);
  // Tag, type, count, value. Where the data exceeds the 4-byte value field, the value is a file
  // offset: the three bit depths of tag 258 take 6 bytes and lie at 186, the two resolutions at
  // 170 and 178.
  const uint32_t entries[13][4] = {{254, 3, 1, 0},   {256, 3, 1, 319},     {257, 3, 1, 256}, {258, 3, 3, 186},
                                   {259, 3, 1, 1},   {262, 3, 1, 2},       {273, 4, 1, 192}, {277, 3, 1, 3},
                                   {278, 3, 1, 256}, {279, 4, 1, 244'992}, {282, 5, 1, 170}, {283, 5, 1, 178},
                                   {284, 3, 1, 1}};
  for (std::size_t i = 0; i < 13; ++i) {
    // The directory starts at 8 with a 2-byte count, then 12 bytes per entry. Reading a 16-bit
    // value as 4 bytes also checks that its unused half is zero.
    const std::size_t at = 10 + 12 * i;
    EXPECT_EQ((std::vector<uint32_t>{le(f, at, 2), le(f, at + 2, 2), le(f, at + 4, 4), le(f, at + 8, 4)}),
              (std::vector<uint32_t>(entries[i], entries[i] + 4)))
        << "entry " << i;
  }
  // Zero ends the chain of directories; the field follows the last entry at 10 + 13 * 12 = 166.
  EXPECT_EQ(le(f, 166, 4), 0u);
  EXPECT_EQ((std::vector<uint32_t>{le(f, 170, 4), le(f, 174, 4), le(f, 178, 4), le(f, 182, 4)}),
            (std::vector<uint32_t>{300, 1, 300, 1}));
  EXPECT_EQ(f.substr(186, 6), std::string("\x08\x00\x08\x00\x08\x00", 6));
  EXPECT_EQ(f.substr(192, 3), std::string("\xFF\x00\x00", 3));
  expectReadsBackAsTheScreen("RX.TIF", kWindowWidth, kWindowHeight, kRxWindowX, kWindowTop);
}

// White in the 16-bit formats keeps only the bits the pixel word holds.
TEST_F(WindowWriters, WhiteInTheSixteenBitFormats) {
  struct Case {
    uint16_t mode;
    int bits;
    std::string bgr;
  };
  // With 5 bits a full channel reads back as 0xF8, with 6 bits as 0xFC; the missing low bits stay
  // zero. Only mode 0x111 has a sixth bit, for green.
  for (const Case& c : {Case{0x111, 16, "\xF8\xFC\xF8"}, Case{0x110, 15, "\xF8\xF8\xF8"}}) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(openTestDisplay(c.mode, c.bits));
    // The window's bottom left pixel comes first in the BMP, at 54, but opens the last row of the
    // TIFF, at 192 + 255 * 957.
    PutPixel(kTxWindowX, kWindowBottom, 255, 255, 255);
    ASSERT_EQ(WriteWindowBmp("TX.BMP", nullptr, 0), 1);
    ASSERT_EQ(WriteWindowTiff("TX.TIF", nullptr, 0), 1);
    EXPECT_EQ(readBytes("TX.BMP").substr(54, 3), c.bgr);
    const std::string rgb(c.bgr.rbegin(), c.bgr.rend());
    EXPECT_EQ(readBytes("TX.TIF").substr(192 + 255 * 957, 3), rgb);
  }
}

TEST_F(WindowWriters, ScreenBmpHoldsTheWholeScreenBottomRowFirst) {
  for (int y = 0; y < kScreenHeight; y += 3)
    for (int x = 0; x < kScreenWidth; x += 5) PutPixel(x, y, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 99);
  WriteScreenBmp();
  const std::string f = readBytes("SCREEN.BMP");
  // 640 * 3 = 1920 is already a multiple of 4, so there is no padding: 54 + 480 * 1920 = 921,654.
  ASSERT_EQ(f.size(), 921'654u);
  EXPECT_EQ(le(f, 2, 4), 921'654u);
  EXPECT_EQ(le(f, 18, 4), 640u);
  EXPECT_EQ(le(f, 22, 4), 480u);
  EXPECT_EQ(le(f, 34, 4), 921'600u);
  expectReadsBackAsTheScreen("SCREEN.BMP", kScreenWidth, kScreenHeight, 0, 0);
}

TEST_F(WindowWriters, EveryRowIsFollowedByTheReceivePoll) {
  // Static so that the lambda can count without a capture; it outlives the test body, hence the
  // separate reset.
  static int polls;
  polls = 0;
  setReceivePoll([] { ++polls; });
  WriteWindowBmp("A.BMP", nullptr, 1);
  EXPECT_EQ(polls, 256);
  WriteScreenBmp();
  EXPECT_EQ(polls, 256);  // SCREEN.BMP runs no poll
}

// A file that cannot be created or written is reported, and an older picture of the same name
// stays as it was; SCREEN.BMP too.
TEST_F(WindowWriters, AFailedWriteKeepsTheOlderFile) {
  struct Case {
    int (*writer)(const char*, IconTransfer*, int);
    long long budget;
    const char* message;
  };
  // A budget of 0 stops the creation, 20 falls inside the 54-byte BMP header, and 100,000 falls
  // among the pixel rows.
  for (const Case& c :
       {Case{WriteWindowBmp, 0, "Could not create data file"}, Case{WriteWindowBmp, 20, "File write error"},
        Case{WriteWindowBmp, 100'000, "File write error"}, Case{WriteWindowTiff, 0, "Could not create data file"},
        Case{WriteWindowTiff, 100'000, "Error: Writing to file"}}) {
    SCOPED_TRACE(::testing::Message() << c.message << " after " << c.budget);
    writeBytes("OLD.PIC", "the older picture");
    KeyWaitSpy spy;
    platform::failWritesAfter(c.budget);
    EXPECT_EQ(c.writer("OLD.PIC", nullptr, 1), 0);
    // Lifted before the next round, so that its older file is not written under this budget.
    platform::failWritesAfter(-1);
    EXPECT_TRUE(spy.onlyError(c.message, 247, 54));
    EXPECT_EQ(readBytes("OLD.PIC"), "the older picture");
    EXPECT_FALSE(std::filesystem::exists("OLD.PIC.tmp"));
  }
  // WriteScreenBmp is called without a result to check, so the message and the files left behind
  // have to show the failure.
  for (const auto& [budget, message] : {std::pair{0LL, "Could not create data file"}, std::pair{5000LL, "File write error"}}) {
    writeBytes("SCREEN.BMP", "the older screen");
    KeyWaitSpy spy;
    platform::failWritesAfter(budget);
    WriteScreenBmp();
    platform::failWritesAfter(-1);
    EXPECT_TRUE(spy.onlyError(message, 247, 54)) << budget;
    EXPECT_EQ(readBytes("SCREEN.BMP"), "the older screen");
    EXPECT_FALSE(std::filesystem::exists("SCREEN.BMP.tmp"));
  }
}

}  // namespace
}  // namespace quelm
