// Speed of the screen's fast paths: clearing, filling a picture window, writing a row and
// drawing one line of big caption text, in the 16-bit and the 32-bit format.
#include <benchmark/benchmark.h>

#include <string>

#include "gfx/big_text.h"
#include "gfx/caption.h"
#include "gfx/draw.h"
#include "gfx/gfx_state.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/screen_geometry.h"
#include "gfx/vesa_setup.h"
#include "platform/settings.h"

namespace {

using namespace quelm;

// Switches on the emulated card with only `mode` on offer (0x112 at 32 bits).
void openScreen(benchmark::State& state, uint16_t mode) {
  platform::platformSettings() = platform::PlatformSettings{};
  platform::platformSettings().vbeModes = {mode};
  resetGfx();
  if (DetectVesa() != mode || SetVesaMode(mode) != 0) state.SkipWithError("no screen");
}

void BM_ClearScreen(benchmark::State& state) {
  openScreen(state, static_cast<uint16_t>(state.range(0)));
  for (auto _ : state) ClearScreen(128);
  state.SetItemsProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}
BENCHMARK(BM_ClearScreen)->Arg(0x111)->Arg(0x112);

void BM_FillPictureWindow(benchmark::State& state) {
  openScreen(state, static_cast<uint16_t>(state.range(0)));
  for (auto _ : state)
    FillRect(kTxWindowX, kWindowTop, kTxWindowX + kWindowWidth - 1, kWindowBottom, 90, 90, 90);
  state.SetItemsProcessed(state.iterations() * kWindowWidth * kWindowHeight);
}
BENCHMARK(BM_FillPictureWindow)->Arg(0x111)->Arg(0x112);

void BM_WriteRow640(benchmark::State& state) {
  openScreen(state, static_cast<uint16_t>(state.range(0)));
  int y = 0;
  for (auto _ : state) {
    WriteRow(y, 0, kScreenWidth);
    y = (y + 1) % kScreenHeight;
  }
  state.SetItemsProcessed(state.iterations() * kScreenWidth);
}
BENCHMARK(BM_WriteRow640)->Arg(0x111)->Arg(0x112);

void BM_BigCaptionLine(benchmark::State& state) {
  openScreen(state, static_cast<uint16_t>(state.range(0)));
  const std::string line = "#SMALL #990,009#CQ CQ DE N0CALL;";
  for (auto _ : state) benchmark::DoNotOptimize(RenderCaption(line.data(), static_cast<int>(line.size())));
}
BENCHMARK(BM_BigCaptionLine)->Arg(0x111)->Arg(0x112);

}  // namespace
