// The receive path from samples to rows: throughput for Martin M1 at 48 kHz, and picture
// quality in noise for Martin M1 and Robot 36.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "decode_helpers.h"
#include "rx/receiver_state.h"

namespace {

using namespace quelm;
using namespace quelm::testing;

void BM_ReceiveMartinM1At48k(benchmark::State& state) {
  resetStation(0);
  const std::vector<float> signal = sstvSignal(0, naturalScene(), SignalOptions{48000});
  const double seconds = static_cast<double>(signal.size()) / 48000;
  double elapsed = 0;
  for (auto _ : state) {
    std::vector<float> copy = signal;
    const auto t0 = std::chrono::steady_clock::now();
    PictureCollector c = receiveSamples(std::move(copy), 48000);
    elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(c.pictures().size());
  }
  const double perRun = elapsed / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = seconds / perRun;
  state.counters["ns_per_sample"] = perRun * 1e9 / static_cast<double>(signal.size());
  state.counters["ns_per_rx_sample"] = perRun * 1e9 / receiver().demod.samples;
}
BENCHMARK(BM_ReceiveMartinM1At48k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PictureQualityInNoise(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const double snr = static_cast<double>(state.range(1));
  const TestPicture scene = naturalScene();
  double psnr = 0;
  for (auto _ : state) {
    resetStation(mode);
    SignalOptions o{11025};
    o.snrDb = snr >= 99 ? INFINITY : snr;
    o.seed = 3;
    PictureCollector c = receiveSamples(sstvSignal(mode, scene, o), 11025);
    psnr = c.pictures().empty() ? 0 : pictureQuality(c.pictures()[0].pixels, scene, mode == 22 ? 236 : 256);
    state.counters["pictures"] = static_cast<double>(c.pictures().size());
  }
  state.counters["psnr_db"] = psnr;
}
BENCHMARK(BM_PictureQualityInNoise)
    ->ArgsProduct({{0, 22}, {99, 30, 20, 15, 10, 6}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
