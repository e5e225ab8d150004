// The receiver on real signals, with the receiver that follows the signal (on_air = standard)
// against the one that does not: the slant of pictures from senders whose clocks run off, the
// VIS header found per SNR over noise seeds, and the picture lost per frequency offset of the
// radio (natural photos, PSNR of 8-bit RGB at the best whole-pixel offset within 8 px), and the
// loss of natural photos from senders whose clocks run off.
//   build/bench/quelm_bench --benchmark_filter='Slant|LossOffClock|VisFoundInDeep|Mistuned'
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "decode_helpers.h"
#include "modes/mode_table.h"
#include "natural_photos.h"
#include "test_photos.h"

namespace {

using namespace quelm;
using namespace quelm::testing;

constexpr int kRate = 11025;

PictureCollector receive(int mode, const TestPicture& picture, const SignalOptions& o, bool follow) {
  resetStation(mode);
  if (modeDescriptor(mode).forceFreeRun == 0) workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
  PictureCollector c;
  HeadlessReception settings;
  settings.followSignal = follow;
  receiveHeadless(std::make_unique<MemorySource>(sstvSignal(mode, picture, o), o.sampleRate), settings, c);
  return c;
}

// Slant in columns of the colour bars' edges from row 16 to row 220; args: mode, ppm, follow.
void BM_SlantOffClock(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  SignalOptions o{kRate};
  o.clockPpm = static_cast<double>(state.range(1));
  for (auto _ : state) {
    const PictureCollector c = receive(mode, colourBars(), o, state.range(2) != 0);
    const double slant = c.pictures().empty() ? NAN
                                              : barEdgePosition(c.pictures()[0], 220, false) -
                                                    barEdgePosition(c.pictures()[0], 16, false);
    state.counters["slant_px"] = slant;
  }
}
BENCHMARK(BM_SlantOffClock)
    ->ArgsProduct({{0, 1, 11, 12, 15, 10, 22}, {-500, -100, 100, 500}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The mean PSNR over the natural photos of tests/data/photos from a sender `ppm` off, against
// the same on time, followed; args: mode, ppm, F-Run.
void BM_LossOffClock(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  auto meanPsnr = [&](double ppm) {
    double sum = 0;
    for (const NamedPhoto& photo : naturalPhotos()) {
      resetStation(mode);
      uint16_t& flags = workingConfig().stationFlags;
      flags = static_cast<uint16_t>(state.range(2) != 0 ? flags | kFlagFreeRun : flags & ~kFlagFreeRun);
      SignalOptions o{kRate};
      o.clockPpm = ppm;
      PictureCollector c;
      receiveHeadless(std::make_unique<MemorySource>(sstvSignal(mode, photo.picture, o), kRate), HeadlessReception{},
                      c);
      const int rows = std::min(256, int{modeDescriptor(mode).lineCount});
      if (!c.pictures().empty()) sum += alignedPsnr(receivedRgb(c.pictures()[0]), photo.picture, rows);
    }
    return sum / static_cast<double>(naturalPhotos().size());
  };
  for (auto _ : state) {
    const double onTime = meanPsnr(0), off = meanPsnr(static_cast<double>(state.range(1)));
    state.counters["psnr_db"] = off;
    state.counters["loss_db"] = onTime - off;
  }
}
BENCHMARK(BM_LossOffClock)
    ->ArgsProduct({{0, 1, 11, 12, 15, 10, 22}, {-500, 500}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Headers found in 10 noise seeds, the receiver waiting in Robot 36 b/w; args: mode, SNR, follow.
void BM_VisFoundInDeepNoise(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  static const TestPicture photo = testPhoto("chelsea");
  for (auto _ : state) {
    int found = 0;
    for (unsigned seed = 1; seed <= 10; ++seed) {
      resetStation(19);
      PictureCollector c;
      HeadlessReception settings;
      settings.followSignal = state.range(2) != 0;
      receiveHeadless(std::make_unique<MemorySource>(headerInNoise(mode, photo, kRate, static_cast<double>(state.range(1)), seed), kRate),
                      settings, c);
      found += workingConfig().currentMode == mode;
    }
    state.counters["found_of_10"] = found;
  }
}
BENCHMARK(BM_VisFoundInDeepNoise)
    ->ArgsProduct({{0, 11, 22}, {6, 3, 0, -2}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The mean PSNR over the natural photos of tests/data/photos per offset of the radio, and what
// the offset costs against the same photos tuned (the mean of the photos' losses, and the worst);
// args: mode, offset in Hz, SNR (99: clean), follow, sample rate.
void BM_MistunedRadio(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  auto psnrs = [&](double offsetHz) {
    SignalOptions o{static_cast<int>(state.range(4))};
    o.offsetHz = offsetHz;
    o.snrDb = state.range(2) >= 99 ? INFINITY : static_cast<double>(state.range(2));
    o.seed = 5;
    std::vector<double> psnr;
    for (const NamedPhoto& photo : naturalPhotos()) {
      const PictureCollector c = receive(mode, photo.picture, o, state.range(3) != 0);
      const int rows = std::min(256, int{modeDescriptor(mode).lineCount});
      psnr.push_back(c.pictures().empty() ? 0 : alignedPsnr(receivedRgb(c.pictures()[0]), photo.picture, rows));
    }
    return psnr;
  };
  // The tuned photos, once for each mode, SNR, receiver and rate.
  static std::map<std::vector<int64_t>, std::vector<double>> tunedPsnrs;
  std::vector<int64_t> key{state.range(0), state.range(2), state.range(3), state.range(4)};
  if (!tunedPsnrs.count(key)) tunedPsnrs[key] = psnrs(0);
  const std::vector<double>& tuned = tunedPsnrs[key];
  for (auto _ : state) {
    const std::vector<double> off = psnrs(static_cast<double>(state.range(1)));
    double sum = 0, loss = 0, worst = 0;
    for (std::size_t i = 0; i < off.size(); ++i) {
      sum += off[i];
      loss += tuned[i] - off[i];
      worst = std::max(worst, tuned[i] - off[i]);
    }
    state.counters["psnr_db"] = sum / static_cast<double>(off.size());
    state.counters["loss_db"] = loss / static_cast<double>(off.size());
    state.counters["worst_loss_db"] = worst;
  }
}
BENCHMARK(BM_MistunedRadio)
    ->ArgsProduct({{0, 22}, {-100, -50, -25, 0, 25, 50, 100}, {99, 10}, {1, 0}, {kRate}})
    ->ArgsProduct({{0, 11, 22}, {-100, -50, -25, 0, 25, 50, 100}, {99, 10}, {1}, {48000, 44100}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
