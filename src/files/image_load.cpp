// LoadImageFile: checks the file's layout before any decoder sees it, decodes it with SDL2_image,
// scales it to the bitmap and hands the rows over in blocks.
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "files/area_average.h"
#include "files/image_bitmap.h"
#include "files/image_file.h"
#include "files/image_layout.h"
#include "files/imaging.h"
#include "files/tiff_decode.h"

namespace quelm {

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// SDL2_image's decoder of each readable format, by format code.
SDL_Surface* (*const kDecoders[])(SDL_RWops*) = {nullptr,        IMG_LoadBMP_RW, decodeTiff,      IMG_LoadPCX_RW,
                                                 IMG_LoadJPG_RW, IMG_LoadTGA_RW, IMG_LoadWEBP_RW, IMG_LoadPNG_RW};

Surface decode(int format, const std::vector<uint8_t>& bytes) {
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!in) return nullptr;
  Surface picture(kDecoders[format](in));
  SDL_RWclose(in);
  return picture;
}

// The picture as blue, green, red triples, or a result below 1.
int decodeTriples(const std::string& fileName, int& format, Surface& triples) {
  std::vector<uint8_t> bytes;
  const int read = readImageFile(fileName, bytes);
  if (read < 1) return read;
  const ImageLayout layout = readImageLayout(bytes.data(), bytes.size());
  const ImageFileInfo info = checkLayout(layout);
  if (info.result < 1) return info.result;
  if (!IsReadableFormat(info.format) || !layout.supported) return kImageErrorUnsupported;
  if (!layout.complete) return kImageErrorDamaged;
  Surface picture = decode(info.format, bytes);
  if (!picture || picture->w != info.width || picture->h != info.height) return kImageErrorDamaged;
  bytes = {};
  triples.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_BGR24, 0));
  if (!triples) return kImageErrorNoMemory;
  format = info.format;
  return 1;
}

}  // namespace

int LoadImageFile(const std::string& fileName, Bitmap& bitmap, const LoadRowCallback& callback, int bitsPerPixel) {
  if (!bitmapReady(bitmap, bitsPerPixel)) return kImageErrorBitmap;
  int format = 0;
  Surface triples;
  const int decoded = decodeTriples(fileName, format, triples);
  if (decoded < 1) return decoded;

  const int stride = bitmap.stride();
  uint8_t* const pixels = bitmap.pixels.get();
  const bool bottomFirst = RowsBottomFirst(format);
  if (!areaAverage(static_cast<const uint8_t*>(triples->pixels), triples->w, triples->h, triples->pitch,
                   bottomFirst ? pixels + static_cast<std::ptrdiff_t>(bitmap.height - 1) * stride : pixels,
                   bitmap.width, bitmap.height, bottomFirst ? -stride : stride))
    return kImageErrorNoMemory;
  triples.reset();

  for (int row = 0; row < bitmap.height; row += kImageRowsPerBlock) {
    const int count = std::min(kImageRowsPerBlock, bitmap.height - row);
    if (callback(pixels + static_cast<std::ptrdiff_t>(row) * stride, count, stride) != 1) return kImageErrorStopped;
  }
  return 1;
}

}  // namespace quelm
