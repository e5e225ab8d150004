// The Photo CD reader straight, as the load screen calls it: into a window and into an icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/station_config.h"
#include "files/photo_cd.h"
#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/widgets.h"
#include "key_wait_spy.h"
#include "store/icon_file.h"
#include "store/icon_transfer.h"
#include "temp_dir.h"
#include "test_display.h"

namespace quelm {
namespace {

constexpr std::size_t kImageOffset = 47104, kPairBytes = 1152, kFileBytes = kImageOffset + 128 * kPairBytes;

// An image pac whose source pixel (row, column) has luminance y(row, column) and whose
// chrominance samples are c1 and c2 everywhere.
template <class Luminance>
std::string imagePac(Luminance y, uint8_t c1 = 156, uint8_t c2 = 137) {
  std::string file(kFileBytes, '\0');
  file.replace(2048, 7, "PCD_IPI");
  for (int p = 0; p < 128; ++p) {
    char* pair = &file[kImageOffset + p * kPairBytes];
    for (int x = 0; x < 384; ++x) {
      pair[x] = static_cast<char>(y(2 * p, x));
      pair[384 + x] = static_cast<char>(y(2 * p + 1, x));
    }
    for (int i = 0; i < 192; ++i) {
      pair[768 + i] = static_cast<char>(c1);
      pair[960 + i] = static_cast<char>(c2);
    }
  }
  return file;
}

uint8_t hashed(int row, int column) { return static_cast<uint8_t>((row * 151 + column * 37) ^ (column >> 3)); }

uint32_t grey(int v) {
  const uint32_t c = static_cast<uint32_t>(v > 255 ? 255 : v);
  return c << 16 | c << 8 | c;
}

class PhotoCd : public ::testing::Test {
 protected:
  void SetUp() override {
    resetConfigState();
    resetWidgets();
    ASSERT_TRUE(testing::openTestDisplay(0x112, 32));
    testing::openTestXms(16384);
    for (int y = 0; y < 480; ++y) FillRect(0, y, 639, y, 10, static_cast<uint8_t>(y), 20);
  }
  std::vector<uint32_t> area(int x0, int y0, int x1, int y1) {
    std::vector<uint32_t> px;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) px.push_back(GetPixel(x, y));
    return px;
  }
  testing::InTempDir dir;
};

// Picture row 13 + j shows source row j + j / 18 (every 19th row dropped), picture column c
// the shrunk column c + 16, which is source column k + k / 11 (every 12th dropped).
TEST_F(PhotoCd, ShrinksByDroppingEvery19thRowAndEvery12thColumn) {
  testing::writeBytes("ROWS.PCD", imagePac(hashed));
  testing::KeyWaitSpy spy;
  ASSERT_EQ(ReadPhotoCd("ROWS.PCD", nullptr, 321), 1);
  EXPECT_EQ(spy.waits(), 0);
  for (int r = 0; r < 13; ++r)
    for (int x = 321; x <= 639; ++x) ASSERT_EQ(GetPixel(x, 182 + r), 0x808080u);
  for (int j = 0; j < 243; ++j)
    for (int c = 0; c < 319; ++c) {
      const int k = c + 16, sourceColumn = k + k / 11, sourceRow = j + j / 18;
      ASSERT_EQ(GetPixel(321 + c, 195 + j), grey((174 * hashed(sourceRow, sourceColumn)) >> 7))
          << "picture row " << 13 + j << " column " << c;
    }
  // The named rows: 13 holds source row 0, 30 source row 17, 31 source row 19 (picture
  // column 9 is source column 27).
  EXPECT_EQ(GetPixel(330, 182 + 13), grey((174 * hashed(0, 27)) >> 7));
  EXPECT_EQ(GetPixel(330, 182 + 30), grey((174 * hashed(17, 27)) >> 7));
  EXPECT_EQ(GetPixel(330, 182 + 31), grey((174 * hashed(19, 27)) >> 7));
  // Loaded into the RX window, nothing reaches the divider or the TX window.
  SetUp();
  const auto outside = area(0, 182, 320, 437);
  ReadPhotoCd("ROWS.PCD", nullptr, 321);
  EXPECT_EQ(area(0, 182, 320, 437), outside);
}

TEST_F(PhotoCd, ConvertsWithTruncatingIntegerArithmetic) {
  struct Case {
    uint8_t y, c1, c2;
    uint32_t rgb;
  };
  const Case cases[] = {
      {128, 156, 137, 0xAEAEAE},  // no chrominance: grey 174
      {255, 156, 137, 0xFFFFFF},  // 346 clamped
      {0, 0, 137, 0x004300},      // U = -346: blue 0; G = -346 x 90 / 464 = -67
      {200, 200, 50, 0x71FFFF},   // V = -158 and G = -80 + 18, both truncated toward zero
  };
  for (const Case& c : cases) {
    testing::writeBytes("ONE.PCD", imagePac([&](int, int) { return c.y; }, c.c1, c.c2));
    ASSERT_EQ(ReadPhotoCd("ONE.PCD", nullptr, 0), 1);
    EXPECT_EQ(GetPixel(100, 300), c.rgb) << int(c.y) << " " << int(c.c1) << " " << int(c.c2);
  }
}

TEST_F(PhotoCd, RefusesWhatIsNoImagePacAndDrawsNothing) {
  std::string wrongText = imagePac(hashed);
  wrongText.replace(2048, 7, "PCD_OPA");
  testing::writeBytes("WRONG.PCD", wrongText);
  testing::writeBytes("SHORT.PCD", std::string(2000, 'x'));
  const std::pair<const char*, const char*> cases[] = {
      {"MISSING.PCD", "File could not be opened"},
      {"SHORT.PCD", "File to small"},
      {"WRONG.PCD", "Not Kodak-Photo-CD Format"},
  };
  for (const auto& [file, message] : cases) {
    const auto screen = area(0, 0, 639, 479);
    testing::KeyWaitSpy spy;
    EXPECT_EQ(ReadPhotoCd(file, nullptr, 0), 0) << file;
    EXPECT_TRUE(spy.onlyError(message, 177, 54)) << file;
    EXPECT_EQ(area(0, 0, 639, 479), screen) << file;
  }
}

TEST_F(PhotoCd, TruncatedFileShowsTheRowsReadThenGreyAndSaysItIsDamaged) {
  // Cut inside row pair 40 (source rows 80 and 81): source rows 0-79 less the four dropped
  // ones fill picture rows 13-88.
  testing::writeBytes("CUT.PCD", imagePac(hashed).substr(0, kImageOffset + 40 * kPairBytes + 500));
  testing::KeyWaitSpy spy;
  EXPECT_EQ(ReadPhotoCd("CUT.PCD", nullptr, 0), 0);
  EXPECT_TRUE(spy.onlyError("Photo-CD file is damaged", 177, 54));
  EXPECT_EQ(GetPixel(0, 182 + 88), grey((174 * hashed(79, 17)) >> 7));  // column 0: source 17
  for (int r = 89; r < 256; ++r)
    for (int x = 0; x <= 318; ++x) ASSERT_EQ(GetPixel(x, 182 + r), 0x808080u) << r;
}

TEST_F(PhotoCd, IntoAnIconTheRowsAreTheWindowsAndADamagedFileKeepsTheOldIcon) {
  testing::writeBytes("ROWS.PCD", imagePac(hashed));
  testing::writeBytes("CUT.PCD", imagePac(hashed).substr(0, kImageOffset + 100 * kPairBytes));
  ReadPhotoCd("ROWS.PCD", nullptr, 0);
  const std::size_t rowBytes = 319 * 4;
  std::string shown;
  for (int y = 182; y <= 437; ++y) {
    ReadRow(y, 0, 319);
    shown.append(reinterpret_cast<const char*>(RowBuffer().data()), rowBytes);
  }
  for (const char* file : {"ROWS.PCD", "CUT.PCD"}) {
    testing::KeyWaitSpy spy;
    IconTransfer* t = beginIconLoad(1, 0);
    ASSERT_NE(t, nullptr);
    ReadPhotoCd(file, t, 0);
    finishIconLoad(1, 0);
    const std::string icon = testing::readBytes(iconFilePath(1)).substr(iconPictureOffset(4));
    // The damaged file does not replace the icon: the complete one is still there.
    EXPECT_TRUE(icon == shown) << file << ": " << icon.size() << " bytes, first difference at "
                               << std::mismatch(icon.begin(), icon.end(), shown.begin()).first - icon.begin();
    if (std::string(file) == "CUT.PCD") {
      EXPECT_TRUE(spy.onlyError("Photo-CD file is damaged", 177, 54));
    }
  }
}

}  // namespace
}  // namespace quelm
