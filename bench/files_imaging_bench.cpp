// Imaging component speed: a 640 x 480 picture fitted into a picture window (319 x 239) from JPEG
// and BMP, and a 319 x 256 window written as JPEG and CMP.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "files/imaging.h"
#include "load_fitted.h"

namespace {

using namespace quelm;

// Fills a bitmap with smooth colour waves, as a photograph would give the codecs.
void paint(Bitmap& bitmap) {
  // Each wave swings between 0 and 254, so the casts to a byte cannot wrap: at x = 0, y = 0 the
  // three bytes are 127, 254 and 127.
  for (int y = 0; y < bitmap.height; ++y)
    for (int x = 0; x < bitmap.width; ++x) {
      uint8_t* p = bitmap.pixels.get() + y * bitmap.stride() + x * 3;
      p[0] = static_cast<uint8_t>(127 + 127 * std::sin(x * 0.05));
      p[1] = static_cast<uint8_t>(127 + 127 * std::cos(y * 0.07));
      p[2] = static_cast<uint8_t>(127 + 127 * std::sin((x + y) * 0.03));
    }
}

// Serves the row callback of a save. `next` is the source row and carries over from one call to
// the next, so the caller starts it at 0 for each save. A whole source stride is copied per row,
// so `stride` must be no smaller than that of `from`.
int copyRows(const Bitmap& from, uint8_t* rows, int count, int stride, int& next) {
  for (int i = 0; i < count; ++i, ++next)
    std::memcpy(rows + i * stride, from.pixels.get() + next * from.stride(), from.stride());
  return 1;
}

// A folder with the 640 x 480 pictures, removed at exit.
struct Pictures {
  // The process id keeps two benchmark runs at once out of each other's folder. Declared before
  // the file names because they are built from it.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quelm-bench-" + std::to_string(getpid()));
  std::string jpeg = (dir / "PICTURE.JPG").string();
  std::string bmp = (dir / "PICTURE.BMP").string();

  Pictures() {
    RegisterFilters();
    std::filesystem::create_directories(dir);
    Bitmap picture;
    DescribeBitmap(picture, 640, 480, 24);
    AllocateBitmap(picture);
    paint(picture);
    int next = 0;
    SaveImageFile(
        jpeg, picture, [&](uint8_t* r, int c, int s) { return copyRows(picture, r, c, s, next); }, 24, kImageFormatJpeg,
        35);
    // The surface borrows the picture's pixels without copying, so the picture must outlive it;
    // freeing the surface leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.get(), 640, 480, 24, picture.stride(), SDL_PIXELFORMAT_BGR24);
    SDL_SaveBMP(surface, bmp.c_str());
    SDL_FreeSurface(surface);
  }
  ~Pictures() { std::filesystem::remove_all(dir); }
};

const Pictures& pictures() {
  // Built on the first call, which each benchmark makes before its timed loop, so writing the
  // files is not measured.
  static const Pictures instance;
  return instance;
}

void BM_LoadJpeg640x480Fitted(benchmark::State& state) { loadFitted(state, pictures().jpeg); }
BENCHMARK(BM_LoadJpeg640x480Fitted)->Unit(benchmark::kMillisecond);

void BM_LoadBmp640x480Fitted(benchmark::State& state) { loadFitted(state, pictures().bmp); }
BENCHMARK(BM_LoadBmp640x480Fitted)->Unit(benchmark::kMillisecond);

void saveWindow(benchmark::State& state, int format, int quality) {
  Bitmap window;
  DescribeBitmap(window, 319, 256, 24);
  AllocateBitmap(window);
  paint(window);
  Bitmap bitmap;
  DescribeBitmap(bitmap, 319, 256, 24);
  AllocateBitmap(bitmap);
  const std::string file = (pictures().dir / "WINDOW.OUT").string();
  for (auto _ : state) {
    // Back to the first row for each save; without this the second would read from row 256, past
    // the window's end.
    int next = 0;
    if (SaveImageFile(
            file, bitmap, [&](uint8_t* r, int c, int s) { return copyRows(window, r, c, s, next); }, 24, format,
            quality) != 1)
      state.SkipWithError("save failed");
  }
}

void BM_SaveJpeg319x256(benchmark::State& state) { saveWindow(state, kImageFormatJpeg, 35); }
BENCHMARK(BM_SaveJpeg319x256)->Unit(benchmark::kMillisecond);

void BM_SaveCmp319x256(benchmark::State& state) { saveWindow(state, kImageFormatCmp, -4); }
BENCHMARK(BM_SaveCmp319x256)->Unit(benchmark::kMillisecond);

}  // namespace
