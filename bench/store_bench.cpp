// Speed of the image store: storing one received row into the stack (done for every row the
// receiver draws), and storing a window as an icon file and copying it back.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/xms.h"
#include "gfx/display_info.h"
#include "gfx/gfx_state.h"
#include "gfx/vesa_setup.h"
#include "platform/settings.h"
#include "store/icon_slots.h"
#include "store/rx_stack.h"

namespace {

using namespace quelm;

// The emulated card with only `mode` (0x112 at 32 bits) and 16 MB of extended memory.
void openStation(benchmark::State& state, uint16_t mode) {
  platform::platformSettings() = platform::PlatformSettings{};
  platform::platformSettings().vbeModes = {mode};
  platform::platformSettings().xmsKilobytes = 16384;
  resetGfx();
  resetRxStack();
  if (DetectVesa() != mode || SetVesaMode(mode) != 0 || XmsDetect() != 1) state.SkipWithError("no station");
}

void BM_StoreRxRow(benchmark::State& state) {
  openStation(state, static_cast<uint16_t>(state.range(0)));
  SetUpRxStack();
  const std::vector<uint8_t> row(320 * std::size_t(displayInfo().bytesPerPixel), 0x5A);
  int r = 0;
  for (auto _ : state) {
    StoreRxRow(row.data(), r);
    r = (r + 1) % 256;
  }
  state.SetItemsProcessed(state.iterations());
  FreeRxStackBlocks();
}
BENCHMARK(BM_StoreRxRow)->Arg(0x111)->Arg(0x112);

void BM_WindowToIconAndBack(benchmark::State& state) {
  openStation(state, static_cast<uint16_t>(state.range(0)));
  const auto folder = std::filesystem::temp_directory_path() / ("quelm-store-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  for (auto _ : state) {
    WindowToIcon(0, 0, 0);
    IconToWindow(0, 0, true, 321);
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WindowToIconAndBack)->Arg(0x111)->Arg(0x112)->Unit(benchmark::kMillisecond);

}  // namespace
