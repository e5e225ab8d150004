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

// Writes a picture of width x height through the imaging component, its rows filled by `row`
// (a row of blue-green-red triples); the receive poll runs after every block.
template <typename FillRow>
int saveRows(const char* fileName, const SaveFormat& format, int width, int height, FillRow row) {
  Bitmap bitmap;
  DescribeBitmap(bitmap, width, height, 24);
  if (const int c = AllocateBitmap(bitmap); c < 1) {
    fail("Alloc error: %3d", c);
    return 0;
  }
  int next = 0;
  const int c = SaveImageFile(
      fileName, bitmap,
      [&](uint8_t* rows, int count, int stride) {
        for (int i = 0; i < count && next < height; ++i, ++next) row(next, rows + static_cast<std::ptrdiff_t>(i) * stride);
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

// The RX window's whole picture (a mode of its own size, still shown fitted) in its own size.
int saveFullPicture(const char* fileName, const SaveFormat& format, const WidePicture& full) {
  return saveRows(fileName, format, full.width, full.height, [&](int y, uint8_t* out) {
    const uint8_t* in = &full.rgb[static_cast<std::size_t>(y * full.width * 3)];
    for (int x = 0; x < full.width; ++x) out[3 * x] = in[3 * x + 2], out[3 * x + 1] = in[3 * x + 1], out[3 * x + 2] = in[3 * x];
  });
}

}  // namespace

int SavePictureFile(const char* fileName, IconTransfer* iconFile, int sourceWindow) {
  const SaveFormat& format = saveFormat(fileScreens().currentSaveFormat);
  if (sourceWindow == 1 && !iconFile)
    if (const WidePicture* full = rxFullPicture()) return saveFullPicture(fileName, format, *full);
  const int windowX = sourceWindowX(sourceWindow);
  return saveRows(fileName, format, kWindowWidth, kWindowHeight, [&](int y, uint8_t* out) {
    fetchPictureRow(y, iconFile, windowX);
    RowToTriples(out, 0, kWindowWidth);
  });
}

}  // namespace quelm
