// Picture quality on the natural photos, received with default settings from independent
// signals in the published timings at 48 kHz, in white noise (SNR in 3 kHz, seed 3): the mean
// PSNR over the photos, and each photo's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "decode_helpers.h"
#include "modes/mode_table.h"
#include "natural_photos.h"

namespace {

using namespace quelm;
using namespace quelm::testing;

constexpr RobotLevels kReceived[] = {RobotLevels::Auto, RobotLevels::Full, RobotLevels::Studio};
constexpr const char* kReceivedNames[] = {"auto", "full", "studio"};

// The receiver waits in the signal's mode with F-Run as a VIS switch to that mode leaves it.
// Robot signals in full range (levels 0) or studio range (1), received with the levels
// detected (0), taken as full range (1) or as studio levels (2).
void BM_NaturalPhotoQuality(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const double snr = static_cast<double>(state.range(1));
  const bool studio = state.range(2) == 1;
  state.SetLabel(std::string(studio ? "studio" : "full") + " sent, received " + kReceivedNames[state.range(3)]);
  double sum = 0;
  for (auto _ : state) {
    sum = 0;
    for (const NamedPhoto& photo : naturalPhotos()) {
      resetStation(mode);
      if (modeDescriptor(mode).forceFreeRun == 0) workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
      SignalOptions o{48000};
      o.snrDb = snr >= 99 ? INFINITY : snr;
      o.seed = 3;
      o.studioLevels = studio;
      HeadlessReception settings;
      settings.robotLevels = kReceived[state.range(3)];
      PictureCollector c;
      receiveHeadless(std::make_unique<MemorySource>(sstvSignal(mode, photo.picture, o), 48000), settings, c);
      const double psnr =
          c.pictures().empty() ? 0 : photoPsnr(c.pictures()[0].pixels, photo.picture, sstvTiming(mode).lines);
      state.counters[photo.name] = psnr;
      sum += psnr;
    }
  }
  state.counters["mean_psnr_db"] = sum / static_cast<double>(naturalPhotos().size());
}
BENCHMARK(BM_NaturalPhotoQuality)
    ->ArgsProduct({{0, 11}, {99, 30, 20, 15, 10, 6}, {0}, {0}})
    ->ArgsProduct({{22, 23}, {99, 30, 20, 15, 10, 6}, {0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
