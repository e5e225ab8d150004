// The receive path from samples to rows, for each demodulator: throughput for Martin M1 at
// 48 kHz, and picture quality in white noise for Martin M1, Scottie S1 and S2, Robot 36 and 72,
// received from a photo the receiver was not tuned on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "decode_helpers.h"
#include "modes/mode_table.h"
#include "rx/receiver_state.h"

namespace {

using namespace quelm;
using namespace quelm::testing;

constexpr platform::Demodulator kDemodulators[] = {platform::Demodulator::EdgeTiming, platform::Demodulator::Frequency};
constexpr const char* kDemodulatorNames[] = {"edge_timing", "frequency"};

// The machine is shared, so the figure is taken from the fastest of the runs.
void BM_ReceiveMartinM1At48k(benchmark::State& state) {
  const platform::Demodulator demodulator = kDemodulators[state.range(0)];
  state.SetLabel(kDemodulatorNames[state.range(0)]);
  resetStation(0);
  const std::vector<float> signal = sstvSignal(0, naturalScene(), SignalOptions{48000});
  const double seconds = static_cast<double>(signal.size()) / 48000;
  double fastest = INFINITY;
  for (auto _ : state) {
    std::vector<float> copy = signal;
    const auto t0 = std::chrono::steady_clock::now();
    PictureCollector c =
        receiveSamples(std::move(copy), 48000, {}, demodulator);
    fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    benchmark::DoNotOptimize(c.pictures().size());
  }
  state.counters["x_real_time"] = seconds / fastest;
  state.counters["ns_per_sample"] = fastest * 1e9 / static_cast<double>(signal.size());
  state.counters["ns_per_rx_sample"] = fastest * 1e9 / receiver().demod.samples;
}
BENCHMARK(BM_ReceiveMartinM1At48k)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(9);

// The receiver waits in the signal's mode with F-Run as a VIS switch to that mode leaves it (on
// for Martin and Scottie, off for Robot), so the quality does not hang on the VIS header.
void BM_PictureQualityInNoise(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const double snr = static_cast<double>(state.range(1));
  const platform::Demodulator demodulator = kDemodulators[state.range(2)];
  state.SetLabel(kDemodulatorNames[state.range(2)]);
  static const TestPicture photo = coffeePhoto();
  double psnr = 0;
  for (auto _ : state) {
    resetStation(mode);
    if (modeDescriptor(mode).forceFreeRun == 0) workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
    SignalOptions o{48000};
    o.snrDb = snr >= 99 ? INFINITY : snr;
    o.seed = 3;
    PictureCollector c =
        receiveSamples(sstvSignal(mode, photo, o), 48000, {}, demodulator);
    psnr = c.pictures().empty() ? 0 : pictureQuality(c.pictures()[0].pixels, photo, mode >= 20 ? 236 : 256);
  }
  state.counters["psnr_db"] = psnr;
}
BENCHMARK(BM_PictureQualityInNoise)
    ->ArgsProduct({{0, 11, 12, 22, 23}, {99, 30, 20, 15, 10, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// How often the VIS header is found in noise: 16 noise seeds, the header and the first lines of
// the photo, the receiver waiting in Robot 36 b/w with VIS switching on.
void BM_VisFoundInNoise(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const double snr = static_cast<double>(state.range(1));
  const platform::Demodulator demodulator = kDemodulators[state.range(2)];
  state.SetLabel(kDemodulatorNames[state.range(2)]);
  static const TestPicture photo = coffeePhoto();
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (unsigned seed = 1; seed <= 16; ++seed) {
      resetStation(19);
      receiveSamples(headerInNoise(mode, photo, 48000, snr, seed), 48000, {}, demodulator);
      found += workingConfig().currentMode == mode;
    }
  }
  state.counters["found_of_16"] = found;
}
BENCHMARK(BM_VisFoundInNoise)
    ->ArgsProduct({{0, 11, 22, 23}, {8, 6, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
