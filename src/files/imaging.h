// The imaging component: reads BMP, TIFF, PCX, JPEG, TGA, CMP and PNG pictures and writes JPEG and
// CMP pictures, over SDL2_image and libwebp (CMP is a WebP bitstream). Pictures pass in both
// directions as rows of 3-byte triples (blue, green, red), in blocks through a row callback.
// Every failure is a result below 1: sizes are checked from the header before any decoding, and
// files cut short are refused even where SDL2_image would decode them in part.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quelm {

// Format codes. GIF is recognised so that the caller can name it unsupported.
inline constexpr int kImageFormatBmp = 1;
inline constexpr int kImageFormatTiff = 2;
inline constexpr int kImageFormatPcx = 3;
inline constexpr int kImageFormatJpeg = 4;
inline constexpr int kImageFormatTga = 5;
inline constexpr int kImageFormatCmp = 6;
inline constexpr int kImageFormatPng = 7;
inline constexpr int kImageFormatGif = 8;

// Error codes.
inline constexpr int kImageErrorOpen = -1;           // the file cannot be opened or read
inline constexpr int kImageErrorUnknownFormat = -2;  // not a picture file the component knows
inline constexpr int kImageErrorDamaged = -3;        // truncated or corrupt file
inline constexpr int kImageErrorTooLarge = -4;       // dimensions or file size beyond the limits
inline constexpr int kImageErrorNoMemory = -5;       // an allocation failed
inline constexpr int kImageErrorBitmap = -6;         // bitmap not described or allocated for the call
inline constexpr int kImageErrorUnsupported = -7;    // format not read or written by the component
inline constexpr int kImageErrorQuality = -8;        // quality factor outside the format's range
inline constexpr int kImageErrorWrite = -9;          // the file could not be written
inline constexpr int kImageErrorStopped = -10;       // the row callback asked to stop
inline constexpr int kImageErrorEncode = -11;        // the encoder failed

// Limits on pictures read and bitmaps allocated: 256 megapixels (a 200-megapixel camera picture
// loads), 65,535 pixels a side, files of 1 GB.
inline constexpr int kMaxImageSide = 65535;
inline constexpr int64_t kMaxImagePixels = int64_t{1} << 28;
inline constexpr int64_t kMaxImageFileBytes = int64_t{1} << 30;
inline constexpr int kMaxCmpSide = 16383;  // the WebP bitstream's limit
// Rows handed to the row callback per call.
inline constexpr int kImageRowsPerBlock = 16;

struct ImageFileInfo {
  int result = 0;  // 1 when recognised, otherwise an error code
  int format = 0;
  int width = 0;
  int height = 0;
};

// A picture in memory: `height` rows of `width` triples, in the order they are handed over.
struct Bitmap {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  std::unique_ptr<uint8_t[]> pixels;
  int stride() const { return width * 3; }
};

// Row callbacks get `count` rows, `stride` bytes apart, and return 1 to go on.
using LoadRowCallback = std::function<int(const uint8_t* rows, int count, int stride)>;
using SaveRowCallback = std::function<int(uint8_t* rows, int count, int stride)>;

// Makes the readers and writers available; 1, or kImageErrorUnsupported when a codec is missing.
int RegisterFilters();

// Format and size of a picture file, read from its header without decoding it.
ImageFileInfo ImageInfo(const std::string& fileName);

// Whether the format is one the station reads (BMP, TIFF, PCX, JPEG, TGA, CMP and PNG).
bool IsReadableFormat(int format);
// Whether LoadImageFile hands the rows over bottom row first (BMP and TGA, however the file
// stores them); all other formats come top row first.
bool RowsBottomFirst(int format);

// Describes a bitmap of width x height pixels at bitsPerPixel (only 24 is allocated) and
// releases any pixels it held.
void DescribeBitmap(Bitmap& bitmap, int width, int height, int bitsPerPixel);
// Takes the described bitmap's pixel memory: 1, or kImageErrorBitmap / kImageErrorNoMemory.
int AllocateBitmap(Bitmap& bitmap);
void FreeBitmap(Bitmap& bitmap);

// Decodes the whole file, scales it by area averaging to the bitmap's size as its rows come (so
// the decoded picture is never held twice, a JPEG's not at all) and hands the rows to the
// callback in blocks, in the order RowsBottomFirst names. A JPEG is turned upright as its EXIF
// orientation says (ImageInfo gives the upright size); pixels of a picture with transparency
// are laid over grey 128. 1, or an error code.
int LoadImageFile(const std::string& fileName, Bitmap& bitmap, const LoadRowCallback& callback, int bitsPerPixel);

// Asks the callback for the bitmap's rows from the top row down, in blocks, and writes them as
// `format` (JPEG or CMP). The quality factor: JPEG 2 to 255, CMP -1 to -8; the smaller its
// magnitude, the better the picture (JPEG 130, 35, 7 and CMP -6, -4, -2 low to high). The file is
// replaced only when completely written. 1, or an error code.
int SaveImageFile(const std::string& fileName, Bitmap& bitmap, const SaveRowCallback& callback, int bitsPerPixel,
                  int format, int quality);

}  // namespace quelm
