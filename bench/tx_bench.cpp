// The transmitter: how many times faster than real time a picture is synthesised (the tone
// schedule, the slot emitter on the virtual clock and, with a file, the rendered audio), and the
// line period the emitted edges give against the published standard timing, in ppm, with the
// default clock correction.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/station_config.h"
#include "gfx/draw.h"
#include "gfx/gfx_state.h"
#include "gfx/screen_geometry.h"
#include "gfx/vesa_setup.h"
#include "platform/pc_model.h"
#include "platform/settings.h"
#include "platform/tone_channel.h"
#include "platform/virtual_counter.h"
#include "tx/transmit.h"
#include "tx/transmitter_state.h"

namespace {

using namespace quelm;

// A station with a grey picture in the TX window, sending into `output` ("none" or "file").
void openStation(benchmark::State& state, int mode, const char* output) {
  platform::PlatformSettings& settings = platform::platformSettings();
  settings = platform::PlatformSettings{};
  settings.audioOutput = output;
  settings.audioOutputFile = (std::filesystem::temp_directory_path() / "quelm_bench_tx.wav").string();
  resetGfx();
  if (DetectVesa() != kVesaMode24Bit || SetVesaMode(kVesaMode24Bit) != 0) state.SkipWithError("no screen");
  resetConfigState();
  configRecord() = defaultStationConfig();
  copyOutConfig();
  workingConfig().callsign = configRecord().callsign;
  workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagGreyScale);
  workingConfig().currentMode = static_cast<uint16_t>(mode);
  FillRect(kTxWindowX, kWindowTop, kTxWindowX + kWindowWidth - 1, kWindowBottom, 128, 128, 128);
}

double signalSeconds(uint64_t counts) {
  return static_cast<double>(counts) / (platform::kCountsPerSecond * (1 + platform::platformSettings().clockCorrectionPpm * 1e-6));
}

void BM_TransmitPicture(benchmark::State& state, int mode, const char* output) {
  openStation(state, mode, output);
  double seconds = 0;
  for (auto _ : state) {
    const uint64_t start = platform::virtualCounter().now;
    transmit();
    seconds += signalSeconds(platform::virtualCounter().now - start);
  }
  state.counters["x_real_time"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_TransmitPicture, M1_no_output, 0, "none")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TransmitPicture, M1_wav_48k, 0, "file")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TransmitPicture, R36_wav_48k, 22, "file")->Unit(benchmark::kMillisecond);

// The tone edges of one transmission.
std::vector<platform::ToneHalfPeriod> halves;
void keepHalf(const platform::ToneHalfPeriod& h) { halves.push_back(h); }

// The moments the tone leaves grey (628) for the sync tone (994), located inside the half period
// that straddles each change, and the line period fitted through them.
double linePeriodCounts() {
  auto near = [](std::size_t i, int tone) { return std::abs(static_cast<int>(halves[i].length) - tone) <= 5; };
  std::vector<double> changes;
  for (std::size_t i = 11; i < halves.size(); ++i) {
    if (!near(i, 994) || near(i - 1, 994)) continue;
    bool afterGrey = true;
    for (std::size_t j = i - 11; j < i - 1; ++j) afterGrey = afterGrey && near(j, 628);
    if (!afterGrey) continue;
    const double d = halves[i - 1].length;
    changes.push_back(static_cast<double>(halves[i - 1].start) + std::clamp(d * (d - 994) / (628 - 994), 0.0, d));
  }
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const double n = static_cast<double>(changes.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const double x = static_cast<double>(i), y = changes[i] - changes[0];
    sx += x, sy += y, sxx += x * x, sxy += x * y;
  }
  return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

void BM_LinePeriodAgainstStandard(benchmark::State& state, int mode, double publishedMs) {
  openStation(state, mode, "none");
  double counts = 0;
  for (auto _ : state) {
    halves.clear();
    platform::setToneListener(keepHalf);
    transmit();
    platform::setToneListener(nullptr);
    counts = linePeriodCounts();
  }
  const double ms = 1000 * counts / (platform::kCountsPerSecond * (1 + platform::platformSettings().clockCorrectionPpm * 1e-6));
  char label[64];
  std::snprintf(label, sizeof label, "%.2f counts, %.4f ms", counts, ms);
  state.SetLabel(label);
  state.counters["ppm_vs_standard"] = (ms / publishedMs - 1) * 1e6;
}
BENCHMARK_CAPTURE(BM_LinePeriodAgainstStandard, M1, 0, 446.446)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LinePeriodAgainstStandard, S1, 11, 428.22)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LinePeriodAgainstStandard, R36, 22, 150.0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
