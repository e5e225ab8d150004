/*
 * Sets up one window bitmap outside the timed loop, then loads the file each iteration with a
 * callback that only counts the rows.
 */
#include "load_fitted.h"

#include "files/imaging.h"

using namespace quelm;

void loadFitted(benchmark::State& state, const std::string& file) {
  Bitmap bitmap;
  DescribeBitmap(bitmap, 319, 239, 24);
  AllocateBitmap(bitmap);
  for (auto _ : state) {
    int rows = 0;
    if (LoadImageFile(
            file, bitmap, [&](const uint8_t*, int count, int) { return rows += count, 1; }, 24) != 1)
      state.SkipWithError("load failed");
    benchmark::DoNotOptimize(rows);
  }
}
