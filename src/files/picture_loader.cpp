/*
 * Shrinks a picture to fit the 319 x 256 window, or an icon transfer, and lays grey around it. The
 * file's format and size are checked first, fitPicture then fixes size and position, and the
 * decoder hands blocks of rows to a callback that passes them through RowBuffer to the screen or
 * the icon. Failures travel back as a code with a message, which LoadPictureFile turns into an
 * error window.
 */
#include "files/picture_loader.h"

#include <algorithm>
#include <cstdint>

#include "core/key_input.h"
#include "files/imaging.h"
#include "gfx/display_info.h"
#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/screen_geometry.h"
#include "gfx/widgets.h"
#include "store/icon_transfer.h"

namespace quelm {

namespace {

constexpr uint8_t kGrey = 128;
constexpr int kAspectWindow = 79;  // 319 x 64 / 256, the window's width to height in 64ths
constexpr int kMostMargin = 13;
// Beyond the imaging component's limits (imaging.h): more pixels, a longer side or a larger file.
constexpr const char* kTooLarge = "Image is too large";

// Counts in pixels, with `to` excluded; RowPutRgb takes a byte offset, hence the multiplication.
void greyPixels(int from, int to) {
  const int bpp = displayInfo().bytesPerPixel;
  for (int x = from; x < to; ++x) RowPutRgb(x * bpp, kGrey, kGrey, kGrey);
}

// Grey picture rows first to last - 1 of an icon transfer.
void greyIconRows(IconTransfer* iconFile, int first, int last) {
  // RowBuffer is filled once and written repeatedly, so nothing inside the loop may change it.
  greyPixels(0, kWindowWidth);
  for (int row = first; row < last; ++row) WriteIconRow(row, iconFile, kWindowWidth);
}

}  // namespace

// A picture that already fits keeps its size; none is enlarged. For 640 x 480, r is 85, above 79,
// so the height becomes 480 * 319 / 640 = 239, the margin min(17, 13) = 13 and the offset 0.
PictureFit fitPicture(int width, int height) {
  int w = width, h = height;
  if (w > kWindowWidth || h > kWindowHeight) {
    const int64_t r = int64_t{w} * 64 / h;
    if (r > kAspectWindow) {
      h = std::max(1, static_cast<int>(int64_t{h} * kWindowWidth / w));
      w = kWindowWidth;
    } else if (r < kAspectWindow) {
      // For 480 x 640, r is 48: the width becomes 480 * 256 / 640 = 192 and the offset 63. The
      // lower bound of 1 keeps an extremely narrow picture from vanishing.
      w = std::max(1, static_cast<int>(int64_t{w} * kWindowHeight / h));
      h = kWindowHeight;
    } else {
      w = kWindowWidth;
      h = kWindowHeight;
    }
  }
  // The cap places a low picture near the top, with the remaining grey below it.
  const int margin = h < kWindowHeight ? std::min(kWindowHeight - h, kMostMargin) : 0;
  const int offset = w < kWindowWidth ? (kWindowWidth - w) / 2 : 0;
  return {w, h, offset, margin};
}

PictureLoad loadPicture(const char* fileName, IconTransfer* iconFile, int windowX) {
  const ImageFileInfo info = ImageInfo(fileName);
  if (info.result == kImageErrorTooLarge) return {info.result, kTooLarge};
  if (info.result < 1) return {info.result, "Error at opening the image"};
  if (!IsReadableFormat(info.format)) return {kImageErrorUnsupported, "Image format is not supported"};

  const PictureFit fit = fitPicture(info.width, info.height);
  if (iconFile) {
    greyIconRows(iconFile, 0, fit.margin);
  } else {
    FillRect(windowX, kWindowTop, windowX + kWindowWidth - 1, kWindowTop + fit.margin - 1, kGrey, kGrey, kGrey);
    FillRect(windowX, kWindowTop + fit.margin + fit.height, windowX + kWindowWidth - 1, kWindowBottom, kGrey, kGrey,
             kGrey);
  }
  const bool upward = RowsBottomFirst(info.format);
  // Captured by reference below, so the row position carries over from one block to the next;
  // bottom-first files count down from the last picture row.
  int next = upward ? fit.margin + fit.height - 1 : fit.margin;

  Bitmap bitmap;
  DescribeBitmap(bitmap, fit.width, fit.height, 24);
  if (const int allocated = AllocateBitmap(bitmap); allocated < 1) return {allocated, "Memory allocation error"};
  const int decoded = LoadImageFile(
      fileName, bitmap,
      [&](const uint8_t* rows, int count, int stride) {
        for (int i = 0; i < count && next >= 0 && next < kWindowHeight; ++i, next += upward ? -1 : 1) {
          // The receive poll draws through RowBuffer too, so the grey sides are laid anew.
          greyPixels(0, fit.offset);
          greyPixels(fit.offset + fit.width, kWindowWidth);
          RowFromTriples(rows + static_cast<std::ptrdiff_t>(i) * stride, fit.offset, fit.width);
          if (iconFile)
            WriteIconRow(next, iconFile, kWindowWidth);
          else
            WriteRow(pictureScreenRow(next), windowX, kWindowWidth);
        }
        // Polls only after the block's rows have left RowBuffer, which the poll may overwrite.
        receivePoll();
        return 1;
      },
      24);
  FreeBitmap(bitmap);
  if (decoded == kImageErrorNoMemory) return {decoded, "Memory allocation error"};
  if (decoded < 1) return {decoded, "Bad image format"};
  // An icon gets its lower margin only after a successful decode, whereas the window had both
  // margins filled beforehand.
  if (iconFile) greyIconRows(iconFile, fit.margin + fit.height, kWindowHeight);
  return {1, nullptr};
}

int LoadPictureFile(const char* fileName, IconTransfer* iconFile, int windowX) {
  const PictureLoad load = loadPicture(fileName, iconFile, windowX);
  if (load.result < 1) ShowErrorWindow(load.message, 177, 54);
  return load.result < 1 ? 0 : 1;
}

}  // namespace quelm
