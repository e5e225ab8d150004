// What the waterfall costs: one second of 48 kHz receive audio through the spectrum tap, with
// every row it gives (25 a second) drawn into the scope's area. The time per iteration is the
// share of a core the waterfall takes while receiving (0.01 s a second is 1 %).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "gfx/gfx_state.h"
#include "gfx/vesa_setup.h"
#include "platform/audio_spectrum.h"
#include "platform/settings.h"
#include "reception/waterfall_display.h"

namespace {

using namespace quelm;

void BM_WaterfallOneSecondAt48kHz(benchmark::State& state) {
  platform::platformSettings() = platform::PlatformSettings{};
  resetGfx();
  if (SetVesaMode(DetectVesa()) != 0) state.SkipWithError("no screen");
  constexpr int kRate = 48000;
  std::vector<float> second(kRate);
  for (int i = 0; i < kRate; ++i) second[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 1900.0 * i / kRate));
  drawWaterfallFrame();
  for (auto _ : state) {
    // As the receive poll reads it: blocks of 512 samples, the waterfall updated after each.
    for (int at = 0; at < kRate; at += 512) {
      platform::noteReceivedAudio(second.data() + at, std::min(512, kRate - at), kRate);
      updateWaterfall();
    }
  }
  stopWaterfall();
}
BENCHMARK(BM_WaterfallOneSecondAt48kHz)->Unit(benchmark::kMillisecond);

}  // namespace
