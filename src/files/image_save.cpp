// SaveImageFile: collects the rows from the callback, encodes them and replaces the file only
// when every byte is written.
#include <algorithm>
#include <vector>

#include "files/image_bitmap.h"
#include "files/image_encode.h"
#include "files/image_quality.h"
#include "files/imaging.h"
#include "platform/dos_file.h"

namespace quelm {

int SaveImageFile(const std::string& fileName, Bitmap& bitmap, const SaveRowCallback& callback, int bitsPerPixel,
                  int format, int quality) {
  // Each argument check precedes the first callback, so a refused call asks for no rows.
  if (!bitmapReady(bitmap, bitsPerPixel)) return kImageErrorBitmap;
  if (format != kImageFormatJpeg && format != kImageFormatCmp) return kImageErrorUnsupported;
  const int encoderQualityValue = encoderQuality(format, quality);
  // 0 can only mean a factor out of range, since the tables' qualities run from 5 to 95.
  if (encoderQualityValue == 0) return kImageErrorQuality;
  if (format == kImageFormatCmp && (bitmap.width > kMaxCmpSide || bitmap.height > kMaxCmpSide))
    return kImageErrorTooLarge;

  const int stride = bitmap.stride();
  // The last block may be shorter: 100 rows come as six blocks of 16 and one of 4. The callback
  // writes straight into the bitmap, which therefore holds the whole picture before encoding.
  for (int row = 0; row < bitmap.height; row += kImageRowsPerBlock) {
    const int count = std::min(kImageRowsPerBlock, bitmap.height - row);
    if (callback(bitmap.pixels.get() + static_cast<std::ptrdiff_t>(row) * stride, count, stride) != 1)
      return kImageErrorStopped;
  }

  std::vector<uint8_t> bytes;
  const bool encoded = format == kImageFormatJpeg ? encodeJpeg(bitmap, encoderQualityValue, bytes)
                                                  : encodeCmp(bitmap, encoderQualityValue, bytes);
  if (!encoded) return kImageErrorEncode;
  // The writer is created only after encoding has succeeded, and commit runs only if the write
  // did, so a failure in either never reaches the replacement.
  platform::ReplacingFileWriter file(fileName);
  return file.write(bytes.data(), bytes.size()) && file.commit() ? 1 : kImageErrorWrite;
}

}  // namespace quelm
