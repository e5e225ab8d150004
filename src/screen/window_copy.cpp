/*
 * Copies, halves and doubles the picture windows on the screen. Rows travel through the shared
 * RowBuffer, and a window parked in an XMS block is put back and freed by restoreWindowFromXms.
 * Each window has 319 columns of its own, while a parked block is 320 wide and takes in one of the
 * two divider columns between them. zoomWindow parks the other window and the divider, draws over
 * the screen and rebuilds the parts afterwards.
 */
#include "screen/window_copy.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/key_input.h"
#include "gfx/draw.h"
#include "gfx/gfx_state.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/text.h"
#include "station/main_screen.h"

namespace quelm {

namespace {

constexpr int kTop = 182;
constexpr int kRows = 256;
constexpr int kWindowWidth = 319;
// 256 rows of 320 pixels at 4 bytes come to 327,680 bytes, or 320 KB, so the block holds a window
// even at that depth.
constexpr uint32_t kWindowBlockKb = 350;
constexpr int kZoomSavedRows = 76;   // window rows 362-437
constexpr int kZoomShownSaved = 60;  // of them, rows 362-421 fit on the screen
constexpr std::size_t kZoomRowBytes = 2000;

int bytesPerPixel() { return gfxState().screen.bytesPerPixel; }
int windowColumn(int window) { return window == kTxWindow ? 0 : 321; }
uint32_t blockRowBytes() { return static_cast<uint32_t>(320 * bytesPerPixel()); }

// The divider pixel a snapshot row carries: grey 64 in the screen's format.
void putDividerGrey(uint8_t* p) {
  // Grey 64 is 8 in five bits and 16 in six, which makes 0x4208 in 5-6-5 and 0x2108 in 5-5-5, low
  // byte first.
  switch (gfxState().screen.format) {
    case PixelFormat::Rgb565: p[0] = 0x08, p[1] = 0x42; break;
    case PixelFormat::Rgb555: p[0] = 0x08, p[1] = 0x21; break;
    default: std::memset(p, 0x40, static_cast<std::size_t>(bytesPerPixel())); break;
  }
}

// Pixel z of `row` from the pixels 2z and 2z + 1, for z = 0 ... 319.
void halveRow(uint8_t* row) {
  const int bpp = bytesPerPixel();
  const PixelFormat format = gfxState().screen.format;
  // Works in place from the left: pixel z is written only after pixels 2z and 2z + 1 have been
  // read, and later sources lie further right.
  for (int z = 0; z < 320; ++z) {
    const uint8_t* a = row + 2 * z * bpp;
    const uint8_t* b = a + bpp;
    uint8_t* out = row + z * bpp;
    if (bpp >= 3) {
      for (int i = 0; i < bpp; ++i) out[i] = static_cast<uint8_t>((b[i] >> 1) + (a[i] >> 1));
      continue;
    }
    const uint32_t greenMask = format == PixelFormat::Rgb565 ? 0x07E0 : 0x03E0;
    const uint32_t redMask = format == PixelFormat::Rgb565 ? 0xF800 : 0x7C00;
    const uint32_t wa = a[0] | (a[1] << 8), wb = b[0] | (b[1] << 8);
    const uint32_t blue = ((wb & 0x1F) >> 1) + ((wa & 0x1F) >> 1);
    // The second mask drops the half step that would spill into the field below: greens 1 and 2
    // add up to 0x60, half of that is 0x30, and 0x20 stays.
    const uint32_t green = (((wa & greenMask) + (wb & greenMask)) / 2) & greenMask;
    const uint32_t red = (((wa & redMask) + (wb & redMask)) / 2) & redMask;
    const uint32_t w = red | green | blue;
    out[0] = static_cast<uint8_t>(w);
    out[1] = static_cast<uint8_t>(w >> 8);
  }
}

// Pixels 318 down to 1 of RowBuffer to the positions 2z and 2z + 1.
void doubleRowBuffer() {
  const int bpp = bytesPerPixel();
  uint8_t* row = RowBuffer().data();
  // Goes from right to left so that no source pixel is overwritten before it is used. Pixel 0 is
  // already in place and position 1 keeps pixel 1, which does no harm to zoomWindow's way back, as
  // that reads even positions only.
  for (int z = 318; z >= 1; --z) {
    std::memmove(row + 2 * z * bpp, row + z * bpp, static_cast<std::size_t>(bpp));
    std::memmove(row + (2 * z + 1) * bpp, row + z * bpp, static_cast<std::size_t>(bpp));
  }
}

// The divider columns 319-320 of the window rows, which neither parked window holds whole.
class DividerKeeper {
 public:
  DividerKeeper() {
    const std::size_t rowBytes = 2 * static_cast<std::size_t>(bytesPerPixel());
    pixels_.resize(rowBytes * kRows);
    for (int i = 0; i < kRows; ++i) {
      ReadRow(kTop + i, 319, 2);
      std::memcpy(&pixels_[rowBytes * i], RowBuffer().data(), rowBytes);
    }
  }
  void putBack() const {
    const std::size_t rowBytes = 2 * static_cast<std::size_t>(bytesPerPixel());
    for (int i = 0; i < kRows; ++i) WriteRowFrom(&pixels_[rowBytes * i], kTop + i, 319, 2);
  }

 private:
  std::vector<uint8_t> pixels_;
};

}  // namespace

XmsHandle saveWindowToXms(int which) {
  const XmsHandle handle = XmsAlloc(kWindowBlockKb);
  if (handle == kNoXmsHandle) return kNoXmsHandle;
  const int column = which == kTxWindowBlock ? 0 : 320;
  for (int i = 0; i < kRows; ++i) {
    ReadRow(kTop + i, column, 320);
    XmsStore(handle, i * blockRowBytes(), RowBuffer().data(), blockRowBytes());
  }
  return handle;
}

void restoreWindowFromXms(XmsHandle handle, int which) {
  const int column = which == kTxWindowBlock ? 0 : 320;
  if (handle == kNoXmsHandle) {
    const int window = which == kTxWindowBlock ? 0 : 321;
    FillRect(window, kTop, window + 318, kTop + kRows - 1, 128, 128, 128);
    return;
  }
  for (int i = 0; i < kRows; ++i) {
    XmsFetch(RowBuffer().data(), handle, i * blockRowBytes(), blockRowBytes());
    WriteRow(kTop + i, column, 320);
  }
  // The handle is used up here, so a saved window can be put back only once.
  XmsFree(handle);
}

void copyWindow(int from, int to) {
  if (to == kTxWindow) {
    textCursor() = {140, 160};
    DrawText("            ", kMediumFont, 0);
  }
  for (int y = kTop; y < kTop + kRows; ++y) {
    ReadRow(y, windowColumn(from), kWindowWidth);
    WriteRow(y, windowColumn(to), kWindowWidth);
  }
}

void snapshotScreen(int to) {
  const XmsHandle block = XmsAlloc(kWindowBlockKb);
  if (block == kNoXmsHandle) return;
  uint8_t* row = RowBuffer().data();
  const int bpp = bytesPerPixel();
  // Column 319 of a TX block and column 0 of an RX block lie on the divider.
  const int dividerPixel = to == kTxWindow ? 319 : 0;
  // Rows 0-15 stay under the grey fill below; only their divider pixel shows, grey as the rest.
  for (int z = 0; z < 320; ++z) putDividerGrey(row + z * bpp);
  for (int r = 0; r < 16; ++r) XmsStore(block, r * blockRowBytes(), row, blockRowBytes());
  for (int r = 0; r < 240; ++r) {
    ReadRow(2 * r, 0, 640);
    halveRow(row);
    putDividerGrey(row + dividerPixel * bpp);
    XmsStore(block, (16 + r) * blockRowBytes(), row, blockRowBytes());
  }
  // All 240 halved rows are in the block before the first is shown, because the target window is
  // itself part of the screen being read.
  restoreWindowFromXms(block, to == kTxWindow ? kTxWindowBlock : kRxWindowBlock);
  const int column = windowColumn(to);
  FillRect(column, kTop, column + 318, kTop + 15, 128, 128, 128);
}

void zoomWindow(int which) {
  const int s = windowColumn(which);
  const int other = which == kRxWindow ? kTxWindowBlock : kRxWindowBlock;
  const DividerKeeper divider;
  const XmsHandle parked = saveWindowToXms(other);
  const std::size_t rowBytes = static_cast<std::size_t>(kWindowWidth * bytesPerPixel());

  // The rows written never catch up with the rows still to be read: row 361, the last one here,
  // goes to rows 358 and 359.
  for (int y = kTop; y <= 361; ++y) {
    const int d = 2 * (y - kTop);
    ReadRow(y, s, kWindowWidth);
    doubleRowBuffer();
    WriteRow(d, 0, 639);
    WriteRow(d + 1, 0, 639);
  }
  std::vector<std::unique_ptr<uint8_t[]>> saved;
  // These rows must be held in memory, since the doubled picture goes on over rows 360-479 and the
  // last 16 do not fit on the screen at all. If memory runs out, the rows not saved come back
  // grey.
  for (int y = 362; y < 362 + kZoomSavedRows; ++y) {
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kZoomRowBytes]);
    if (!buffer) break;
    ReadRow(y, s, kWindowWidth);
    std::memcpy(buffer.get(), RowBuffer().data(), rowBytes);
    saved.push_back(std::move(buffer));
  }
  for (std::size_t i = 0; i < saved.size() && i < kZoomShownSaved; ++i) {
    std::memcpy(RowBuffer().data(), saved[i].get(), rowBytes);
    doubleRowBuffer();
    const int d = 360 + 2 * static_cast<int>(i);
    WriteRow(d, 0, 639);
    WriteRow(d + 1, 0, 639);
  }

  if (waitKey() == 0) waitKey();

  const int bpp = bytesPerPixel();
  // Runs from the bottom up because the source row 2 * (y - 182) lies above row y; in the other
  // direction row 182 would be overwritten before row 273 needs it.
  for (int y = 361; y >= kTop; --y) {
    ReadRow(2 * (y - kTop), 0, 640);
    uint8_t* row = RowBuffer().data();
    for (int z = 0; z < kWindowWidth; ++z) std::memmove(row + z * bpp, row + 2 * z * bpp, static_cast<std::size_t>(bpp));
    WriteRow(y, s, kWindowWidth);
  }
  for (int y = 362; y <= 437; ++y) {
    const std::size_t i = static_cast<std::size_t>(y - 362);
    if (i < saved.size()) {
      std::memcpy(RowBuffer().data(), saved[i].get(), rowBytes);
      WriteRow(y, s, kWindowWidth);
    } else {
      FillRect(s, y, s + 318, y, 128, 128, 128);
    }
  }
  drawMainScreen(1);
  restoreWindowFromXms(parked, other);
  divider.putBack();
}

}  // namespace quelm
