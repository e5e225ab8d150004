// Receiving a PD picture against a Martin M1 picture at 48 kHz (frequency input): how many
// seconds of signal each decodes in a second, the receiver waiting in the signal's mode. The
// natural scene is scaled to each mode's size. And PD 90 and PD 120 pictures of the natural
// photos at their own size in white noise (SNR in 3 kHz, seed 3): the mean PSNR over the photos.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/station_config.h"
#include "decode_helpers.h"
#include "modes/further_modes.h"
#include "modes/mode_short_names.h"
#include "natural_photos.h"
#include "pixels/area_average.h"

namespace {

using namespace quelm;
using namespace quelm::testing;

TestPicture sceneAt(int width, int height) {
  const TestPicture scene = naturalScene();
  TestPicture p;
  p.width = width;
  p.height = height;
  p.pixels.resize(static_cast<std::size_t>(width * height));
  areaAverage(&scene.pixels[0].r, scene.width, scene.height, scene.width * 3, &p.pixels[0].r, width, height, width * 3);
  return p;
}

// The machine is shared, so the figure is taken from the fastest of the runs.
void BM_ReceiveAPictureAt48k(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  state.SetLabel(modeShortName(mode));
  const std::vector<float> signal =
      sstvSignal(mode, sceneAt(modePictureWidth(mode), modePictureHeight(mode)), SignalOptions{48000});
  const double seconds = static_cast<double>(signal.size()) / 48000;
  double fastest = INFINITY;
  for (auto _ : state) {
    resetStation(mode);
    std::vector<float> copy = signal;
    const auto t0 = std::chrono::steady_clock::now();
    PictureCollector c = receiveSamples(std::move(copy), 48000);
    fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    benchmark::DoNotOptimize(c.pictures().size());
  }
  state.counters["x_real_time"] = seconds / fastest;
  state.counters["ns_per_sample"] = fastest * 1e9 / static_cast<double>(signal.size());
}
BENCHMARK(BM_ReceiveAPictureAt48k)->Arg(0)->Arg(29)->Arg(31)->Arg(33)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PdPhotoQuality(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const double snr = static_cast<double>(state.range(1));
  state.SetLabel(modeShortName(mode));
  const int w = modePictureWidth(mode), h = modePictureHeight(mode);
  double sum = 0;
  for (auto _ : state) {
    sum = 0;
    for (const NamedPhoto& named : naturalPhotos()) {
      const TestPicture photo = naturalPhoto(named.name.c_str(), w, h);
      resetStation(mode);
      workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
      SignalOptions o{48000};
      o.snrDb = snr >= 99 ? INFINITY : snr;
      o.seed = 3;
      PictureCollector c = receiveSamples(sstvSignal(mode, photo, o), 48000);
      const double psnr = c.pictures().empty() ? 0 : photoPsnr(fullPicture(c.pictures()[0]), photo, h);
      state.counters[named.name] = psnr;
      sum += psnr;
    }
  }
  state.counters["mean_psnr_db"] = sum / static_cast<double>(naturalPhotos().size());
}
BENCHMARK(BM_PdPhotoQuality)->ArgsProduct({{28, 29}, {99, 30, 20, 15, 10, 6}})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
