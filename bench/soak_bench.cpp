// A long soak of the receiver and the received-pictures stack: hours of noise, silence, hum,
// cut-off transmissions and whole pictures in mixed modes, generated as it is read and received
// in signal time as fast as the machine goes. It reports whether every whole picture came out,
// how the process's memory and the extended memory behaved, and how fast it ran.
//   build/bench/quelm_bench --benchmark_filter=Soak
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <numbers>
#include <random>
#include <vector>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "core/xms.h"
#include "decode_helpers.h"
#include "modes/mode_table.h"
#include "rx/headless_reception.h"
#include "store/rx_stack.h"
#include "test_display.h"

namespace {

using namespace quelm;
using namespace quelm::testing;

constexpr int kRate = 8000;
constexpr int kPictureModes = 24;  // modes 0 to 23 carry pictures

// Resident memory of the process, in KB.
long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct SoakLog {
  std::deque<int> expected;  // modes of the whole pictures sent and not yet received
  std::vector<int> lost;     // modes of the whole pictures that did not come out
  long wholeSent = 0, wholeReceived = 0, otherPictures = 0, fragments = 0;
  std::vector<long> residentPerHour;
  uint32_t stackFreeMin = UINT32_MAX, stackFreeMax = 0;  // extended memory free once the stack is full
};

// The signal, one segment at a time: what a receiver left on meets in hours on the air.
class SoakSource : public platform::AudioSource {
 public:
  SoakSource(double hours, SoakLog& log) : total_(static_cast<long long>(hours * 3600 * kRate)), log_(log) {
    segment_.reserve(200 * kRate);
  }
  int sampleRate() const override { return kRate; }
  bool ended() const override { return ended_; }
  std::size_t read(float* out, std::size_t max) override {
    if (ended_) return 0;
    if (pos_ == segment_.size()) {
      if (produced_ >= total_) {
        ended_ = true;
        return 0;
      }
      nextSegment();
    }
    const std::size_t n = std::min(max, segment_.size() - pos_);
    std::copy_n(segment_.begin() + static_cast<std::ptrdiff_t>(pos_), n, out);
    pos_ += n;
    produced_ += static_cast<long long>(n);
    if (produced_ / (3600LL * kRate) >= static_cast<long long>(log_.residentPerHour.size()))
      log_.residentPerHour.push_back(residentKb());
    return n;
  }

 private:
  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  void take(std::vector<float>& samples) {
    segment_.assign(samples.begin(), samples.end());
    pos_ = 0;
  }
  void nextSegment() {
    const int kind = std::uniform_int_distribution<int>(0, 7)(rng_);
    const int mode = std::uniform_int_distribution<int>(0, kPictureModes - 1)(rng_);
    ToneWriter w(kRate, 0.5);
    if (kind <= 2) {  // a whole picture, and a moment of silence after it
      std::vector<float> s = sstvSignal(mode, colourBars(), SignalOptions{.sampleRate = kRate, .tailSeconds = 2});
      log_.expected.push_back(mode);
      ++log_.wholeSent;
      return take(s);
    }
    if (kind == 3) {  // a transmission cut off after a few lines
      writeVis(w, sstvTiming(mode).visCode);
      writePicture(w, mode, colourBars(), std::uniform_int_distribution<int>(1, 30)(rng_));
      ++log_.fragments;
    } else if (kind == 4) {
      w.silence(uniform(5, 60));
    } else if (kind == 5) {  // mains hum with its harmonics, a little noise on it
      const double seconds = uniform(5, 30);
      w.silence(seconds);
      std::vector<float>& s = w.samples();
      for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * 50 * t) + 0.1 * std::sin(2 * std::numbers::pi * 150 * t));
      }
      addNoise(s, kRate, 0.5, 20, static_cast<unsigned>(rng_()));
    } else {  // band noise as between stations
      w.silence(uniform(5, 60));
      addNoise(w.samples(), kRate, 0.5, uniform(-5, 5), static_cast<unsigned>(rng_()));
    }
    take(w.samples());
  }

  long long total_;
  long long produced_ = 0;
  SoakLog& log_;
  std::mt19937 rng_{20261223};
  std::vector<float> segment_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

// The colour bars, as a monochrome mode shows them or as a colour mode does.
bool showsTheBars(const ReceivedPicture& picture) {
  const bool mono = modeDescriptor(picture.mode).scanType == kScanLuminance;
  for (int bar : {0, 3, 7}) {
    const Rgb got = barColour(picture, bar, 40, 180);
    const Rgb& want = kBarColours[bar];
    const double wantValue = mono ? 0.299 * want.r + 0.587 * want.g + 0.114 * want.b : want.g;
    if (std::abs(got.g - wantValue) > 48) return false;
  }
  return true;
}

void BM_SoakReceiverAndStack(benchmark::State& state) {
  const double hours = static_cast<double>(state.range(0));
  for (auto _ : state) {
    resetStation(0);
    if (!openTestDisplay(0x112, 32)) return state.SkipWithError("no screen");
    openTestXms(16384);
    SetUpRxStack();
    SoakLog log;
    PictureCollector collector;
    collector.handOver([&](const ReceivedPicture& picture) {
      for (int row = 0; row < kPictureHeight; ++row)
        StoreRxRow(picture.pixels.data() + static_cast<std::size_t>(row) * 1280, row);
      StoreRxRow(nullptr, -1);
      if (rxStack().pictureCount == kStackMaxPictures) {
        log.stackFreeMin = std::min(log.stackFreeMin, XmsFreeKb());
        log.stackFreeMax = std::max(log.stackFreeMax, XmsFreeKb());
      }
      // A picture of the bars in a mode sent is the oldest whole picture of that mode still
      // awaited; the ones sent before it that never came are lost.
      const auto sent = std::find(log.expected.begin(), log.expected.end(), picture.mode);
      if (sent != log.expected.end() && showsTheBars(picture)) {
        for (auto lost = log.expected.begin(); lost != sent; ++lost) log.lost.push_back(*lost);
        log.expected.erase(log.expected.begin(), sent + 1);
        ++log.wholeReceived;
      } else {
        ++log.otherPictures;
      }
    });
    const auto start = std::chrono::steady_clock::now();
    receiveHeadless(std::make_unique<SoakSource>(hours, log), HeadlessReception{}, collector);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const long growth = log.residentPerHour.size() > 1 ? log.residentPerHour.back() - log.residentPerHour[1] : 0;
    std::printf("soak: %.0f h of signal in %.0f s; whole pictures %ld sent, %ld received; %ld other pictures, %ld "
                "fragments; memory after hour 1 grew by %ld KB (",
                hours, seconds, log.wholeSent, log.wholeReceived, log.otherPictures, log.fragments, growth);
    for (long kb : log.residentPerHour) std::printf(" %ld", kb);
    std::printf(" KB); extended memory free with a full stack %u to %u KB; lost in modes", log.stackFreeMin,
                log.stackFreeMax);
    for (int mode : log.lost) std::printf(" %d", mode);
    std::printf("\n");
    state.counters["x_real_time"] = hours * 3600 / seconds;
    state.counters["whole_lost"] = static_cast<double>(log.wholeSent - log.wholeReceived);
    state.counters["kb_grown"] = static_cast<double>(growth);
    state.counters["xms_free_spread_kb"] = log.stackFreeMax >= log.stackFreeMin ? log.stackFreeMax - log.stackFreeMin : 0;
    if (log.wholeReceived != log.wholeSent) state.SkipWithError("whole pictures were lost");
    FreeRxStackBlocks();
  }
}
BENCHMARK(BM_SoakReceiverAndStack)->Arg(6)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
