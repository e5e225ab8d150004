// Cost of turning the configuration record into its stored bytes and back.
#include <benchmark/benchmark.h>

#include "core/station_config.h"

namespace {

void BM_EncodeStationConfig(benchmark::State& state) {
  const quelm::StationConfig config = quelm::defaultStationConfig();
  for (auto _ : state) benchmark::DoNotOptimize(quelm::encodeStationConfig(config));
}
BENCHMARK(BM_EncodeStationConfig);

void BM_DecodeStationConfig(benchmark::State& state) {
  const auto bytes = quelm::encodeStationConfig(quelm::defaultStationConfig());
  for (auto _ : state) benchmark::DoNotOptimize(quelm::decodeStationConfig(bytes.data()));
}
BENCHMARK(BM_DecodeStationConfig);

}  // namespace
