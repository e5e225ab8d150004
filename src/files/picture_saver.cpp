#include "files/picture_saver.h"

#include <cstdio>

#include "core/key_input.h"
#include "files/file_screens.h"
#include "files/imaging.h"
#include "files/save_formats.h"
#include "files/window_rows.h"
#include "gfx/row_buffer.h"
#include "gfx/screen_geometry.h"
#include "gfx/widgets.h"
#include "reception/rx_full_picture.h"

namespace quelm {

namespace {

void fail(const char* format, int code) {
  char message[32];
  std::snprintf(message, sizeof message, format, code);
  ShowErrorWindow(message, 247, 54);
}

// The RX window's whole picture (a mode of its own size, still shown fitted) in its own size.
int saveFullPicture(const char* fileName, const SaveFormat& format, const WidePicture& full) {
  Bitmap bitmap;
  DescribeBitmap(bitmap, full.width, full.height, 24);
  if (const int c = AllocateBitmap(bitmap); c < 1) {
    fail("Alloc error: %3d", c);
    return 0;
  }
  int next = 0;
  const int c = SaveImageFile(
      fileName, bitmap,
      [&](uint8_t* rows, int count, int stride) {
        for (int i = 0; i < count && next < full.height; ++i, ++next) {
          const uint8_t* in = &full.rgb[static_cast<std::size_t>(next * full.width * 3)];
          uint8_t* out = rows + static_cast<std::ptrdiff_t>(i) * stride;
          for (int x = 0; x < full.width; ++x) out[3 * x] = in[3 * x + 2], out[3 * x + 1] = in[3 * x + 1], out[3 * x + 2] = in[3 * x];
        }
        receivePoll();
        return 1;
      },
      24, format.imagingFormat, format.quality);
  FreeBitmap(bitmap);
  if (c < 1) {
    fail("Save error: %3d", c);
    return 0;
  }
  return 1;
}

}  // namespace

int SavePictureFile(const char* fileName, IconTransfer* iconFile, int sourceWindow) {
  const SaveFormat& format = saveFormat(fileScreens().currentSaveFormat);
  if (sourceWindow == 1 && !iconFile)
    if (const WidePicture* full = rxFullPicture()) return saveFullPicture(fileName, format, *full);
  Bitmap bitmap;
  DescribeBitmap(bitmap, kWindowWidth, kWindowHeight, 24);
  if (const int c = AllocateBitmap(bitmap); c < 1) {
    fail("Alloc error: %3d", c);
    return 0;
  }
  const int windowX = sourceWindowX(sourceWindow);
  int next = 0;
  const int c = SaveImageFile(
      fileName, bitmap,
      [&](uint8_t* rows, int count, int stride) {
        for (int i = 0; i < count && next < kWindowHeight; ++i, ++next) {
          fetchPictureRow(next, iconFile, windowX);
          RowToTriples(rows + static_cast<std::ptrdiff_t>(i) * stride, 0, kWindowWidth);
        }
        receivePoll();
        return 1;
      },
      24, format.imagingFormat, format.quality);
  FreeBitmap(bitmap);
  if (c < 1) {
    fail("Save error: %3d", c);
    return 0;
  }
  return 1;
}

}  // namespace quelm
