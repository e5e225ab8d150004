/*
 * Passes pixels through the image loader and saver in 24-bit form and measures how far two
 * pictures differ. A load gathers the callback's blocks into one run of rows, which is then laid
 * out top row first so that it can be compared with the source picture. A save goes the other way,
 * its callback filling each block from the picture. Both set up a bitmap first and give up early
 * if it can't be allocated.
 */
#include "loaded_rows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "files/imaging.h"

namespace quelm::testing {

LoadedRows loadRows(const std::string& file, int width, int height) {
  LoadedRows out;
  Bitmap bitmap;
  DescribeBitmap(bitmap, width, height, 24);
  if (AllocateBitmap(bitmap) < 1) return out;
  out.result = LoadImageFile(
      file, bitmap,
      [&](const uint8_t* rows, int count, int stride) {
        ++out.calls;
        out.largestBlock = std::max(out.largestBlock, count);
        out.stridesRight = out.stridesRight && stride == width * 3;
        // Copies width * 3 bytes of each row and skips any padding up to the stride, so the
        // gathered rows lie back to back.
        for (int i = 0; i < count; ++i)
          out.rows.insert(out.rows.end(), rows + i * stride, rows + i * stride + width * 3);
        return 1;
      },
      24);
  FreeBitmap(bitmap);
  return out;
}

Picture asPicture(const LoadedRows& loaded, int width, int height, bool bottomFirst) {
  Picture p{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 3)};
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  // Stops at the last complete row, so after a load that broke off the remaining picture rows stay
  // black.
  for (int i = 0; i < height && (i + 1) * row <= loaded.rows.size(); ++i) {
    const int y = bottomFirst ? height - 1 - i : i;
    std::memcpy(&p.bgr[y * row], &loaded.rows[i * row], row);
  }
  return p;
}

int savePicture(const std::string& file, const Picture& picture, int format, int quality, int* calls) {
  Bitmap bitmap;
  DescribeBitmap(bitmap, picture.width, picture.height, 24);
  const int allocated = AllocateBitmap(bitmap);
  if (allocated < 1) return allocated;
  // Counts rows across calls, because each block continues where the one before ended.
  int next = 0;
  const int result = SaveImageFile(
      file, bitmap,
      [&](uint8_t* rows, int count, int stride) {
        if (calls) ++*calls;
        for (int i = 0; i < count; ++i, ++next)
          std::memcpy(rows + i * stride, picture.pixel(0, next), picture.width * 3);
        return 1;
      },
      24, format, quality);
  FreeBitmap(bitmap);
  return result;
}

int largestDifference(const Picture& a, const Picture& b, int block) {
  // With block 16, the remainders 4 to 11 are compared; block 0 compares every pixel.
  auto inside = [block](int v) { return block == 0 || (v % block >= 4 && v % block < block - 4); };
  int largest = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (inside(x) && inside(y))
        for (int k = 0; k < 3; ++k) largest = std::max(largest, std::abs(a.pixel(x, y)[k] - b.pixel(x, y)[k]));
  return largest;
}

double meanDifference(const Picture& a, const Picture& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.bgr.size(); ++i) sum += std::abs(a.bgr[i] - b.bgr[i]);
  return sum / static_cast<double>(a.bgr.size());
}

}  // namespace quelm::testing
