// Damaged files, absurd sizes and misused bitmaps end in an error code: no decoder sees a file
// that is cut short or declares a size beyond the limits, and no row reaches the callback.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/imaging.h"
#include "loaded_rows.h"
#include "picture_writers.h"
#include "temp_dir.h"

namespace quelm {
namespace {

using namespace quelm::testing;

// The filters must be registered before a picture can be loaded, so a failure there ends the test
// at once. The files are written by relative names into the fixture's temporary folder.
class ImagingDamage : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(RegisterFilters(), 1); }
  InTempDir dir;
};

// Makes its CMP bytes with the program's own save and reads them back. The check is an EXPECT
// because gtest's ASSERT macros cannot be used in a function that returns a value.
std::string cmpFile(const Picture& picture) {
  EXPECT_EQ(savePicture("SOURCE.CMP", picture, kImageFormatCmp, -2), 1);
  return readBytes("SOURCE.CMP");
}

// Works on a copy and overwrites bytes one after another from the given offset, so the length
// stays the same. The offset and the values must lie within the bytes.
std::string patched(std::string bytes, std::size_t at, std::initializer_list<uint8_t> values) {
  for (uint8_t v : values) bytes[at++] = static_cast<char>(v);
  return bytes;
}

// A PCX header that declares 32,768 bytes a line, followed by enough run-length data for it.
std::string pcxLongLines(const Picture& picture) {
  // Only the 128-byte header is kept. The word at 66 is the length of a line, low byte first:
  // 0x00, 0x80 is 0x8000, or 32768.
  std::string bytes = patched(pcx24(picture).substr(0, 128), 66, {0x00, 0x80});
  // Three colour planes for each row: a picture 3 rows high needs 32768 * 3 * 3 = 294912 decoded
  // bytes.
  const std::size_t total = std::size_t{32768} * 3 * static_cast<std::size_t>(picture.height);
  // In each pair 0xFF is a run of 63 (its low six bits) and 0x80 the repeated value. The 294912
  // bytes of 3 rows thus take 4682 pairs, and the file cannot be refused merely for being too
  // short.
  for (std::size_t decoded = 0; decoded < total; decoded += 63) bytes += "\xFF\x80";
  return bytes;
}

// Some decoders fill what is missing without a word (JPEG, TGA, PCX), others fail: either way
// the load must fail, for a file cut in the middle or by a single byte.
TEST_F(ImagingDamage, CutShortFilesAreDamaged) {
  const Picture picture = gradientPicture(16, 12);
  const Picture blocks = blockPicture(64, 48, 16);
  const std::pair<const char*, std::string> files[] = {
      {"BMP 8-bit", bmp8(picture)},       {"BMP 24-bit", bmp24(picture, false)},
      {"TIFF", tiffRgb(picture, false)},  {"TIFF in strips", tiffStrips(picture, 2)},
      {"PCX 24-bit", pcx24(picture)},
      {"PCX 256 colours", pcx8(picture)}, {"TGA RLE", tgaRle(blocks, false)},
      {"JPEG", jpeg(blocks, 90)},         {"CMP", cmpFile(blocks)},
  };
  for (const auto& [name, bytes] : files) {
    const std::size_t singleByte = bytes.size() - 1;
    // A file of 1000 bytes, for example, is tried at 600 and at 999.
    for (std::size_t length : {bytes.size() * 6 / 10, singleByte}) {
      SCOPED_TRACE(::testing::Message() << name << " cut to " << length << " of " << bytes.size());
      writeBytes("CUT.DAT", bytes.substr(0, length));
      const LoadedRows loaded = loadRows("CUT.DAT", 16, 12);
      EXPECT_EQ(loaded.result, kImageErrorDamaged);
      EXPECT_EQ(loaded.calls, 0);
    }
  }
}

TEST_F(ImagingDamage, HeadersWithUnusableSizes) {
  const Picture picture = gradientPicture(4, 3);
  const std::string jpegFile = jpeg(picture, 90);
  struct Header {
    const char* name;
    std::string bytes;
    int result;
  };
  // The patches overwrite size fields, low byte first: 0xA0, 0x86, 0x01 is 0x186A0, or 100000. A
  // BMP has its width at 18 and its height at 22. TIFF entries are 12 bytes each from offset 10
  // with their value 8 bytes in, hence 10 + 8 and 22 + 8. The inverted PCX window starts at column
  // 5 but ends at column 3, and a JPEG's height lies 5 bytes after the start of its 0xFFC0 marker.
  const Header headers[] = {
      {"BMP 100000 x 100000", patched(bmp24(picture, false), 18, {0xA0, 0x86, 0x01, 0, 0xA0, 0x86, 0x01, 0}),
       kImageErrorTooLarge},
      {"BMP 70000 wide", patched(bmp24(picture, false), 18, {0x70, 0x11, 0x01, 0}), kImageErrorTooLarge},
      {"BMP 20000 x 20000", patched(bmp24(picture, false), 18, {0x20, 0x4E, 0, 0, 0x20, 0x4E, 0, 0}),
       kImageErrorTooLarge},
      {"BMP height -2^31", patched(bmp24(picture, false), 22, {0, 0, 0, 0x80}), kImageErrorTooLarge},
      {"BMP width 0", patched(bmp24(picture, false), 18, {0, 0, 0, 0}), kImageErrorDamaged},
      {"TIFF 65535 x 65535",
       patched(patched(tiffRgb(picture, false), 10 + 8, {0xFF, 0xFF, 0, 0}), 22 + 8, {0xFF, 0xFF}),
       kImageErrorTooLarge},
      {"TGA height 0", patched(tgaRle(picture, false), 14, {0, 0}), kImageErrorDamaged},
      {"PCX window inverted", patched(pcx24(picture), 4, {5, 0}), kImageErrorDamaged},
      {"PCX lines too short", patched(pcx24(picture), 66, {1, 0}), kImageErrorDamaged},
      {"PCX lines of 32768 bytes", pcxLongLines(picture), kImageErrorDamaged},
      {"JPEG height 0", patched(jpegFile, jpegFile.find("\xFF\xC0") + 5, {0, 0}), kImageErrorDamaged},
      {"BMP header only", bmp24(picture, false).substr(0, 20), kImageErrorDamaged},
  };
  for (const Header& h : headers) {
    SCOPED_TRACE(h.name);
    writeBytes("SIZE.DAT", h.bytes);
    // Asking for the size and loading must give the same error, so a caller may rely on either.
    EXPECT_EQ(ImageInfo("SIZE.DAT").result, h.result);
    const LoadedRows loaded = loadRows("SIZE.DAT", 4, 3);
    EXPECT_EQ(loaded.result, h.result);
    EXPECT_EQ(loaded.calls, 0);
  }
}

// A TIFF whose strips the decoder cannot read wholly (a compression it does not know, strip data
// that does not decode) gives no picture: not one of black rows or a wrong band.
TEST_F(ImagingDamage, TiffsWhoseStripsDoNotDecodeAreDamaged) {
  const Picture picture = wavePicture(48, 40);
  std::vector<std::pair<std::size_t, std::size_t>> strips;
  const std::string deflate = tiffDeflate(picture, 8, &strips);
  // 40 rows at 8 to a strip make 5 strips.
  ASSERT_EQ(strips.size(), 5u);
  // The intact file must first load without any difference. Otherwise the failure below could come
  // from deflate as such and not from the damage.
  writeBytes("GOOD.TIF", deflate);
  const LoadedRows good = loadRows("GOOD.TIF", 48, 40);
  ASSERT_EQ(good.result, 1);
  EXPECT_EQ(largestDifference(asPicture(good, 48, 40, false), picture), 0);

  std::string damagedStrip = deflate;
  const auto [at, length] = strips[2];
  // Inverts six bytes a third of the way into the third strip. The strip's start, the other strips
  // and the file's length stay intact, so only decoding can find the damage.
  for (std::size_t i = at + length / 3; i < at + length / 3 + 6; ++i) damagedStrip[i] = static_cast<char>(~damagedStrip[i]);
  // Offset 54 is the value of the fourth entry (10 + 3 * 12 + 8), and 0x39, 0x30 is 0x3039, or
  // 12345.
  const std::pair<const char*, std::string> files[] = {
      {"compression 12345", patched(tiffRgb(picture, false), 54, {0x39, 0x30})},
      {"damaged strip", damagedStrip},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    writeBytes("BAD.TIF", bytes);
    const LoadedRows loaded = loadRows("BAD.TIF", 48, 40);
    EXPECT_EQ(loaded.result, kImageErrorDamaged);
    EXPECT_EQ(loaded.calls, 0);
  }
}

TEST_F(ImagingDamage, FilesThatAreNoPictures) {
  std::filesystem::create_directory("FOLDER.BMP");
  writeBytes("EMPTY.BMP", "");
  writeBytes("README.TXT", "This is not a picture.\n");
  // The length is given because the text starts with a zero byte, which would otherwise end it at
  // once.
  writeBytes("NOISE.TGA", std::string("\x00\x07\x63\x11\x22\x33\x44\x55\x66\x77\x88\x99\xAA\xBB\xCC\xDD\xEE\xFF", 18));
  // What cannot be opened as a file, a folder included, is told apart from a file that opens but
  // has no known format.
  const std::pair<const char*, int> files[] = {{"MISSING.JPG", kImageErrorOpen},
                                               {"FOLDER.BMP", kImageErrorOpen},
                                               {"EMPTY.BMP", kImageErrorUnknownFormat},
                                               {"README.TXT", kImageErrorUnknownFormat},
                                               {"NOISE.TGA", kImageErrorUnknownFormat}};
  for (const auto& [name, result] : files) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ImageInfo(name).result, result);
    EXPECT_EQ(loadRows(name, 4, 4).result, result);
  }
}

TEST_F(ImagingDamage, BitmapsOutsideTheLimitsOrNotAllocated) {
  struct Description {
    int width, height, bits;
  };
  // Covers a zero and a negative side, one pixel over the side limit, a picture of 400 million
  // pixels and a depth of 8 bits.
  for (const Description d : {Description{0, 10, 24}, Description{10, -1, 24}, Description{kMaxImageSide + 1, 1, 24},
                              Description{20000, 20000, 24}, Description{10, 10, 8}}) {
    SCOPED_TRACE(::testing::Message() << d.width << "x" << d.height << "x" << d.bits);
    Bitmap bitmap;
    // Describing reports nothing; the description is judged when the bitmap is allocated.
    DescribeBitmap(bitmap, d.width, d.height, d.bits);
    EXPECT_EQ(AllocateBitmap(bitmap), kImageErrorBitmap);
  }

  writeBytes("PICTURE.BMP", bmp24(gradientPicture(4, 4), false));
  // Returning 1 lets the work go on. The pointer type is left open so that one callback serves
  // both loading and saving.
  const auto ignore = [](auto*, int, int) { return 1; };
  Bitmap bitmap;
  DescribeBitmap(bitmap, 4, 4, 24);
  EXPECT_EQ(LoadImageFile("PICTURE.BMP", bitmap, ignore, 24), kImageErrorBitmap);  // not allocated
  EXPECT_EQ(SaveImageFile("OUT.JPG", bitmap, ignore, 24, kImageFormatJpeg, 35), kImageErrorBitmap);
  ASSERT_EQ(AllocateBitmap(bitmap), 1);
  // The bitmap is allocated now, but the 8 bits asked for do not match its 24.
  EXPECT_EQ(LoadImageFile("PICTURE.BMP", bitmap, ignore, 8), kImageErrorBitmap);
  EXPECT_EQ(LoadImageFile("PICTURE.BMP", bitmap, ignore, 24), 1);
  FreeBitmap(bitmap);
  EXPECT_EQ(LoadImageFile("PICTURE.BMP", bitmap, ignore, 24), kImageErrorBitmap);  // freed
  // The refused save must not leave a file behind either.
  EXPECT_FALSE(std::filesystem::exists("OUT.JPG"));
}

TEST_F(ImagingDamage, CallbackCanStopTheLoad) {
  writeBytes("TALL.BMP", bmp24(gradientPicture(4, 40), false));
  Bitmap bitmap;
  DescribeBitmap(bitmap, 4, 40, 24);
  ASSERT_EQ(AllocateBitmap(bitmap), 1);
  int calls = 0;
  // The comma expression counts the call and then returns 0, which asks the loader to stop.
  EXPECT_EQ(LoadImageFile(
                "TALL.BMP", bitmap, [&](const uint8_t*, int, int) { return ++calls, 0; }, 24),
            kImageErrorStopped);
  // The picture has 40 rows, but after the first 0 the callback is not called again.
  EXPECT_EQ(calls, 1);
  FreeBitmap(bitmap);
}

}  // namespace
}  // namespace quelm
