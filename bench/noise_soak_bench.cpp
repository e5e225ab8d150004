// Hours of white noise into the receiver, as a station left on between transmissions hears
// them: how many VIS headers it takes from the noise and how many pictures it keeps, for the
// receiver that follows the signal (on_air = standard) and for the one that does not.
//   build/bench/quelm_bench --benchmark_filter=Soak
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "decode_helpers.h"
#include "rx/headless_reception.h"
#include "rx/receiver_state.h"

namespace {

using namespace quelm;
using namespace quelm::testing;

constexpr int kRate = 8000;

// White noise of the power the soak's band noise has, generated as it is read.
class NoiseSource : public platform::AudioSource {
 public:
  explicit NoiseSource(double hours) : left_(static_cast<long long>(hours * 3600 * kRate)) {}
  int sampleRate() const override { return kRate; }
  bool ended() const override { return left_ == 0; }
  std::size_t read(float* out, std::size_t max) override {
    const std::size_t n = static_cast<std::size_t>(std::min<long long>(static_cast<long long>(max), left_));
    for (std::size_t i = 0; i < n; ++i) out[i] = noise_(rng_);
    left_ -= static_cast<long long>(n);
    return n;
  }

 private:
  long long left_;
  std::mt19937 rng_{20261226};
  std::normal_distribution<float> noise_{0.0f, 0.5f};
};

void BM_NoiseSoak(benchmark::State& state) {
  const double hours = static_cast<double>(state.range(0));
  const bool follow = state.range(1) != 0;
  state.SetLabel(follow ? "following the signal" : "not following");
  for (auto _ : state) {
    resetStation(0);
    PictureCollector collector;
    long pictures = 0;
    collector.handOver([&](const ReceivedPicture&) { ++pictures; });
    HeadlessReception settings;
    settings.followSignal = follow;
    const auto start = std::chrono::steady_clock::now();
    receiveHeadless(std::make_unique<NoiseSource>(hours), settings, collector);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const uint32_t headers = receiver().visDecoder.headersTaken;
    std::printf("noise soak, %s: %.0f h of noise in %.0f s; %u VIS headers taken, %ld pictures kept\n",
                follow ? "following the signal" : "not following", hours, seconds, headers, pictures);
    state.counters["headers"] = headers;
    state.counters["pictures"] = static_cast<double>(pictures);
    state.counters["x_real_time"] = hours * 3600 / seconds;
  }
}
BENCHMARK(BM_NoiseSoak)->Args({6, 1})->Args({6, 0})->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
