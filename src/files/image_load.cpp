// LoadImageFile: checks the file's layout before any decoder sees it, decodes it (JPEG with
// libjpeg, the other formats with SDL2_image), scales it to the bitmap as its rows come and
// hands the rows over in blocks.
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "files/exif_orientation.h"
#include "files/image_bitmap.h"
#include "files/image_file.h"
#include "files/image_layout.h"
#include "files/imaging.h"
#include "files/jpeg_decode.h"
#include "files/tiff_decode.h"
#include "pixels/area_average.h"

namespace quelm {

namespace {

constexpr int kBackdrop = 128;  // the window's margin grey, under transparent pixels

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// SDL2_image's decoder of each readable format but JPEG (read by libjpeg) and TIFF (read by
// libtiff), by format code.
SDL_Surface* (*const kDecoders[])(SDL_RWops*) = {nullptr,        IMG_LoadBMP_RW, decodeTiff,      IMG_LoadPCX_RW,
                                                 nullptr,        IMG_LoadTGA_RW, IMG_LoadWEBP_RW, IMG_LoadPNG_RW};

Surface decode(int format, const std::vector<uint8_t>& bytes) {
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!in) return nullptr;
  Surface picture(kDecoders[format](in));
  SDL_RWclose(in);
  return picture;
}

// The decoded picture's rows into the scaler as blue, green, red triples, transparent pixels laid
// over the margin grey. A row at a time is converted, so the picture is held once; only palette
// pictures and colour keys are converted whole first.
int scaleSurface(SDL_Surface* picture, AreaAverager& scaler) {
  Surface converted;
  SDL_Surface* s = picture;
  if (SDL_ISPIXELFORMAT_INDEXED(s->format->format) || SDL_HasColorKey(s)) {
    converted.reset(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_BGRA32, 0));
    if (!converted) return kImageErrorNoMemory;
    s = converted.get();
  }
  const bool alpha = SDL_ISPIXELFORMAT_ALPHA(s->format->format);
  std::vector<uint8_t> bgra(static_cast<std::size_t>(s->w) * 4), bgr(static_cast<std::size_t>(s->w) * 3);
  for (int y = 0; y < s->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    if (SDL_ConvertPixels(s->w, 1, s->format->format, row, s->pitch, SDL_PIXELFORMAT_BGRA32, bgra.data(), s->w * 4) != 0)
      return kImageErrorDamaged;
    for (int x = 0; x < s->w; ++x) {
      const uint8_t* p = &bgra[static_cast<std::size_t>(x) * 4];
      const int a = alpha ? p[3] : 255;
      for (int c = 0; c < 3; ++c)
        bgr[static_cast<std::size_t>(x) * 3 + c] = static_cast<uint8_t>((p[c] * a + kBackdrop * (255 - a) + 127) / 255);
    }
    scaler.addRow(bgr.data());
  }
  return 1;
}

// The picture, scaled by the scaler as it is decoded.
int decodeScaled(const std::vector<uint8_t>& bytes, int format, int width, int height, AreaAverager& scaler) {
  if (format == kImageFormatJpeg)
    return decodeJpeg(bytes.data(), bytes.size(), width, height, [&](const uint8_t* row) { scaler.addRow(row); });
  Surface picture = decode(format, bytes);
  if (!picture || picture->w != width || picture->h != height) return kImageErrorDamaged;
  return scaleSurface(picture.get(), scaler);
}

// Decodes the file into the bitmap, upright, in the row order RowsBottomFirst names.
int decodeInto(const std::string& fileName, Bitmap& bitmap, int& format) {
  std::vector<uint8_t> bytes;
  const int read = readImageFile(fileName, bytes);
  if (read < 1) return read;
  const ImageLayout layout = readImageLayout(bytes.data(), bytes.size());
  const ImageFileInfo info = checkLayout(layout);
  if (info.result < 1) return info.result;
  if (!IsReadableFormat(info.format) || !layout.supported) return kImageErrorUnsupported;
  if (!layout.complete) return kImageErrorDamaged;
  format = info.format;
  const int width = static_cast<int>(layout.width), height = static_cast<int>(layout.height);
  const int stride = bitmap.stride();
  uint8_t* const pixels = bitmap.pixels.get();
  try {
    if (layout.orientation == 1) {
      const bool bottomFirst = RowsBottomFirst(format);
      AreaAverager scaler(width, height, bottomFirst ? pixels + static_cast<std::ptrdiff_t>(bitmap.height - 1) * stride : pixels,
                          bitmap.width, bitmap.height, bottomFirst ? -stride : stride);
      return decodeScaled(bytes, format, width, height, scaler);
    }
    // Scaled as stored, then turned: the stored picture fits the bitmap with its sides swapped.
    const bool swapped = swapsSides(layout.orientation);
    const int w = swapped ? bitmap.height : bitmap.width, h = swapped ? bitmap.width : bitmap.height;
    std::vector<uint8_t> stored(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    AreaAverager scaler(width, height, stored.data(), w, h, static_cast<std::ptrdiff_t>(w) * 3);
    const int decoded = decodeScaled(bytes, format, width, height, scaler);
    if (decoded == 1) orientPixels(stored.data(), w, h, layout.orientation, pixels, stride);
    return decoded;
  } catch (const std::bad_alloc&) {
    return kImageErrorNoMemory;
  }
}

}  // namespace

int LoadImageFile(const std::string& fileName, Bitmap& bitmap, const LoadRowCallback& callback, int bitsPerPixel) {
  if (!bitmapReady(bitmap, bitsPerPixel)) return kImageErrorBitmap;
  int format = 0;
  const int decoded = decodeInto(fileName, bitmap, format);
  if (decoded < 1) return decoded;
  const int stride = bitmap.stride();
  const uint8_t* const pixels = bitmap.pixels.get();
  for (int row = 0; row < bitmap.height; row += kImageRowsPerBlock) {
    const int count = std::min(kImageRowsPerBlock, bitmap.height - row);
    if (callback(pixels + static_cast<std::ptrdiff_t>(row) * stride, count, stride) != 1) return kImageErrorStopped;
  }
  return 1;
}

}  // namespace quelm
