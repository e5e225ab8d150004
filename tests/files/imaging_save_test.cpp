// JPEG and CMP pictures written through the row callback and read back; quality factors in
// order; refusals that write nothing; a failed write that keeps the old file.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <utility>

#include "files/imaging.h"
#include "loaded_rows.h"
#include "picture_writers.h"
#include "platform/dos_file.h"
#include "temp_dir.h"

namespace quelm {
namespace {

using namespace quelm::testing;

// Saves pictures as JPEG and CMP, then checks the result code, the file on disk and the colours
// that loadRows reads back. Filters have to be registered before each test. The write limit set
// through platform::failWritesAfter is shared state outside the fixture, so TearDown lifts it even
// when a test ends early. Files go to the temporary directory held by dir.
class ImagingSave : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(RegisterFilters(), 1); }
  void TearDown() override { platform::failWritesAfter(-1); }
  InTempDir dir;
};

struct Saved {
  int format;
  int quality;
  int tolerance;  // inside the blocks
};

TEST_F(ImagingSave, WrittenAndReadBack) {
  // 319 is no multiple of 32, so the last block column is 31 pixels wide (319 - 9 * 32) and
  // partial blocks are covered too.
  const Picture picture = blockPicture(319, 256, 32);  // the size of a picture window
  // The two scales run differently: a smaller JPEG factor means better quality, and so does a CMP
  // factor nearer to zero. The tolerance shrinks with them.
  for (const Saved s :
       {Saved{kImageFormatJpeg, 130, 8}, Saved{kImageFormatJpeg, 35, 6}, Saved{kImageFormatJpeg, 7, 3},
        Saved{kImageFormatCmp, -6, 16}, Saved{kImageFormatCmp, -4, 10}, Saved{kImageFormatCmp, -2, 4}}) {
    SCOPED_TRACE(::testing::Message() << "format " << s.format << " quality " << s.quality);
    int calls = 0;
    ASSERT_EQ(savePicture("PIC_0001.OUT", picture, s.format, s.quality, &calls), 1);
    EXPECT_EQ(calls, 16);  // 256 rows asked for in blocks of 16, top row first
    EXPECT_FALSE(std::filesystem::exists("PIC_0001.OUT.tmp"));

    const ImageFileInfo info = ImageInfo("PIC_0001.OUT");
    EXPECT_EQ(info.result, 1);
    EXPECT_EQ(info.format, s.format);
    EXPECT_EQ(info.width, 319);
    EXPECT_EQ(info.height, 256);
    const LoadedRows loaded = loadRows("PIC_0001.OUT", 319, 256);
    ASSERT_EQ(loaded.result, 1);
    // Both formats hand back the top row first, hence false. The 32 matches the block size of the
    // picture, which keeps blurred block edges out of the comparison.
    EXPECT_LE(largestDifference(asPicture(loaded, 319, 256, false), picture, 32), s.tolerance);
  }
}

// Each step up in quality gives a larger file that is closer to the picture.
TEST_F(ImagingSave, QualityFactorsInOrder) {
  const Picture picture = wavePicture(319, 256);
  for (const auto& [format, factors] :
       {std::pair{kImageFormatJpeg, std::array{130, 35, 7}}, std::pair{kImageFormatCmp, std::array{-6, -4, -2}}}) {
    SCOPED_TRACE(format);
    // These start values let the first factor pass both checks; each later one is measured against
    // its predecessor.
    uintmax_t lastSize = 0;
    double lastError = 1e9;
    for (int factor : factors) {
      ASSERT_EQ(savePicture("WAVES.OUT", picture, format, factor), 1);
      const uintmax_t size = std::filesystem::file_size("WAVES.OUT");
      const double error = meanDifference(asPicture(loadRows("WAVES.OUT", 319, 256), 319, 256, false), picture);
      EXPECT_GT(size, lastSize) << factor;
      EXPECT_LT(error, lastError) << factor;
      lastSize = size;
      lastError = error;
    }
  }
}

TEST_F(ImagingSave, RefusalsWriteNothing) {
  struct Refusal {
    int width, format, quality, result;
  };
  // Each row breaks one rule. The last has a valid CMP factor, -2, so its refusal can come from
  // the width alone.
  for (const Refusal r :
       {Refusal{8, kImageFormatJpeg, 1, kImageErrorQuality}, Refusal{8, kImageFormatJpeg, 256, kImageErrorQuality},
        Refusal{8, kImageFormatJpeg, -6, kImageErrorQuality}, Refusal{8, kImageFormatCmp, 0, kImageErrorQuality},
        Refusal{8, kImageFormatCmp, -9, kImageErrorQuality}, Refusal{8, kImageFormatCmp, 35, kImageErrorQuality},
        Refusal{8, kImageFormatBmp, 35, kImageErrorUnsupported},
        Refusal{8, kImageFormatTiff, 35, kImageErrorUnsupported},
        Refusal{kMaxCmpSide + 1, kImageFormatCmp, -2, kImageErrorTooLarge}}) {
    SCOPED_TRACE(::testing::Message() << r.width << " " << r.format << " " << r.quality);
    EXPECT_EQ(savePicture("REFUSED.OUT", blockPicture(r.width, 2, 4), r.format, r.quality), r.result);
    EXPECT_FALSE(std::filesystem::exists("REFUSED.OUT"));
  }
}

TEST_F(ImagingSave, FailedWriteKeepsTheOldFile) {
  writeBytes("PIC_0002.JPG", "the old picture");
  // A JPEG's tables alone take more than 100 bytes, so the write fails partway and not at its end.
  platform::failWritesAfter(100);  // the disk fills up during the write
  EXPECT_EQ(savePicture("PIC_0002.JPG", wavePicture(64, 64), kImageFormatJpeg, 7), kImageErrorWrite);
  EXPECT_EQ(readBytes("PIC_0002.JPG"), "the old picture");
  EXPECT_FALSE(std::filesystem::exists("PIC_0002.JPG.tmp"));
  // Without lifting the limit, the error below could come from it instead of from the absent
  // folder.
  platform::failWritesAfter(-1);
  EXPECT_EQ(savePicture("no-such-folder/PIC_0003.JPG", wavePicture(8, 8), kImageFormatJpeg, 7), kImageErrorWrite);
}

TEST_F(ImagingSave, CallbackCanStopTheSave) {
  Bitmap bitmap;
  DescribeBitmap(bitmap, 32, 40, 24);
  ASSERT_EQ(AllocateBitmap(bitmap), 1);
  int calls = 0;
  // Returning 0 from the second call ends the save; the count staying at 2 shows that no more rows
  // are requested afterwards.
  EXPECT_EQ(
      SaveImageFile(
          "STOPPED.JPG", bitmap, [&](uint8_t*, int, int) { return ++calls == 2 ? 0 : 1; }, 24, kImageFormatJpeg, 35),
      kImageErrorStopped);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(std::filesystem::exists("STOPPED.JPG"));
  FreeBitmap(bitmap);
}

}  // namespace
}  // namespace quelm
