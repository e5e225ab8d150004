// The receive path from samples to rows, for each demodulator: throughput for Martin M1 at
// 48 kHz, and picture quality in white noise for Martin M1, Scottie S1, Robot 36 and Robot 72,
// received from a photo the receiver was not tuned on.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "decode_helpers.h"
#include "rx/receiver_state.h"

namespace {

using namespace quelm;
using namespace quelm::testing;

constexpr platform::Demodulator kDemodulators[] = {platform::Demodulator::EdgeTiming, platform::Demodulator::Frequency};
constexpr const char* kDemodulatorNames[] = {"edge_timing", "frequency"};

void BM_ReceiveMartinM1At48k(benchmark::State& state) {
  const platform::Demodulator demodulator = kDemodulators[state.range(0)];
  state.SetLabel(kDemodulatorNames[state.range(0)]);
  resetStation(0);
  const std::vector<float> signal = sstvSignal(0, naturalScene(), SignalOptions{48000});
  const double seconds = static_cast<double>(signal.size()) / 48000;
  double elapsed = 0;
  for (auto _ : state) {
    std::vector<float> copy = signal;
    const auto t0 = std::chrono::steady_clock::now();
    PictureCollector c = receiveSamples(std::move(copy), 48000, platform::PlatformSettings{}.clockCorrectionPpm, demodulator);
    elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(c.pictures().size());
  }
  const double perRun = elapsed / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = seconds / perRun;
  state.counters["ns_per_sample"] = perRun * 1e9 / static_cast<double>(signal.size());
  state.counters["ns_per_rx_sample"] = perRun * 1e9 / receiver().demod.samples;
}
BENCHMARK(BM_ReceiveMartinM1At48k)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The receiver starts in Robot 36 b/w with VIS switching on, so a picture in the signal's mode
// means its VIS header was found.
void BM_PictureQualityInNoise(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const double snr = static_cast<double>(state.range(1));
  const platform::Demodulator demodulator = kDemodulators[state.range(2)];
  state.SetLabel(kDemodulatorNames[state.range(2)]);
  static const TestPicture photo = coffeePhoto();
  double psnr = 0;
  bool vis = false;
  for (auto _ : state) {
    resetStation(19);
    SignalOptions o{48000};
    o.snrDb = snr >= 99 ? INFINITY : snr;
    o.seed = 3;
    PictureCollector c = receiveSamples(sstvSignal(mode, photo, o), 48000, platform::PlatformSettings{}.clockCorrectionPpm, demodulator);
    vis = !c.pictures().empty() && c.pictures()[0].mode == mode;
    psnr = vis ? pictureQuality(c.pictures()[0].pixels, photo, mode >= 20 ? 236 : 256) : 0;
  }
  state.counters["psnr_db"] = psnr;
  state.counters["vis_found"] = vis;
}
BENCHMARK(BM_PictureQualityInNoise)
    ->ArgsProduct({{0, 11, 22, 23}, {99, 30, 20, 15, 10, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
