// Receiving a PD picture against a Martin M1 picture at 48 kHz (frequency input): how many
// seconds of signal each decodes in a second, the receiver waiting in the signal's mode. The
// natural scene is scaled to each mode's size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "decode_helpers.h"
#include "modes/further_modes.h"
#include "modes/mode_short_names.h"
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

}  // namespace
