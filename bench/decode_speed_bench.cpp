// The whole headless decode, as a user runs it: `quelm-tool decode` of a 10-minute Martin M1
// recording at 48 kHz (natural photos from the test signal generator), whole process, on one
// core, and the start cost (the decode of 0.1 s of silence), each as the processor time the
// process took (user and system: on a shared machine the wall clock also counts the time others
// had the core). With QUELM_BASELINE_TOOL naming another build's quelm-tool, both are run in turn
// in the same benchmark, so that the machine's load falls on both alike; the figures are the
// fastest of the runs; start_cut is the baseline's start cost over this build's.
//   QUELM_BASELINE_TOOL=/path/to/quelm-tool build/bench/quelm_bench --benchmark_filter='DecodeProcess|StartCost'
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "natural_photos.h"
#include "sstv_signal.h"
#include "temp_dir.h"
#include "wav_writer.h"

extern char** environ;

namespace {

using namespace quelm::testing;

constexpr int kRate = 48000;
constexpr double kRecordingSeconds = 600;

// Processor seconds the process `args` took, user and system.
double runProcess(std::vector<std::string> args) {
  const std::string tool = args[0];
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return INFINITY;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return WIFEXITED(status) ? seconds(usage.ru_utime) + seconds(usage.ru_stime) : INFINITY;
}

double runDecode(const std::string& tool, const std::filesystem::path& recording, const std::filesystem::path& out) {
  std::filesystem::remove_all(out);
  return runProcess({tool, "decode", recording.string(), "-o", out.string()});
}

// The tools measured: this build's quelm-tool, and the one QUELM_BASELINE_TOOL names.
std::vector<std::string> measuredTools() {
  std::vector<std::string> tools = {QUELM_TOOL_PATH};
  if (const char* baseline = std::getenv("QUELM_BASELINE_TOOL")) tools.push_back(baseline);
  return tools;
}

void BM_DecodeProcessMartinM1TenMinutes(benchmark::State& state) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  sched_setaffinity(0, sizeof one, &one);  // the decodes inherit it
  TempDir dir;
  const std::filesystem::path recording = dir.path() / "m1.wav", silence = dir.path() / "silence.wav";
  std::vector<float> samples;
  for (std::size_t i = 0; samples.size() < static_cast<std::size_t>(kRecordingSeconds * kRate); ++i) {
    const std::vector<float> s = sstvSignal(0, naturalPhotos()[i % naturalPhotos().size()].picture, SignalOptions{kRate});
    samples.insert(samples.end(), s.begin(), s.end());
  }
  samples.resize(static_cast<std::size_t>(kRecordingSeconds * kRate));
  writeWav(recording.string(), samples, kRate);
  writeWav(silence.string(), std::vector<float>(kRate / 10), kRate);

  const std::vector<std::string> tools = measuredTools();
  std::vector<double> decode(tools.size(), INFINITY), start(tools.size(), INFINITY);
  for (auto _ : state) {
    for (std::size_t t = 0; t < tools.size(); ++t) {
      decode[t] = std::min(decode[t], runDecode(tools[t], recording, dir.path() / "out"));
      for (int k = 0; k < 5; ++k) start[t] = std::min(start[t], runDecode(tools[t], silence, dir.path() / "out"));
    }
  }
  state.counters["x_real_time"] = kRecordingSeconds / decode[0];
  state.counters["start_ms"] = start[0] * 1000;
  if (tools.size() > 1) {
    state.counters["baseline_x_real_time"] = kRecordingSeconds / decode[1];
    state.counters["baseline_start_ms"] = start[1] * 1000;
    state.counters["speed_up"] = decode[1] / decode[0];
    state.counters["start_cut"] = start[1] / start[0];
  }
}
BENCHMARK(BM_DecodeProcessMartinM1TenMinutes)->Unit(benchmark::kSecond)->Iterations(9);

// A second of PD 120 against a second of Martin M1, each through the whole process
// (`quelm-tool decode`, 48 kHz, one core): recordings of the same length (10 minutes) of the
// natural photos from the test signal generator, PD 120's at its own size; the fastest of the
// runs, each as times real time, and PD 120's over M1's.
//   build/bench/quelm_bench --benchmark_filter=Pd120AgainstM1
void BM_DecodeProcessPd120AgainstM1(benchmark::State& state) {
  constexpr double kSeconds = kRecordingSeconds;
  constexpr int kPd120 = 29;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  sched_setaffinity(0, sizeof one, &one);
  TempDir dir;
  const std::filesystem::path m1 = dir.path() / "m1.wav", pd120 = dir.path() / "pd120.wav";
  for (const auto& [mode, path] : {std::pair{0, m1}, std::pair{kPd120, pd120}}) {
    std::vector<float> samples;
    for (std::size_t i = 0; samples.size() < static_cast<std::size_t>(kSeconds * kRate); ++i) {
      const NamedPhoto& photo = naturalPhotos()[i % naturalPhotos().size()];
      const TestPicture picture = mode == 0 ? photo.picture : naturalPhoto(photo.name.c_str(), 640, 496);
      const std::vector<float> s = sstvSignal(mode, picture, SignalOptions{kRate});
      samples.insert(samples.end(), s.begin(), s.end());
    }
    samples.resize(static_cast<std::size_t>(kSeconds * kRate));
    writeWav(path.string(), samples, kRate);
  }
  double m1Seconds = INFINITY, pd120Seconds = INFINITY;
  for (auto _ : state) {
    m1Seconds = std::min(m1Seconds, runDecode(QUELM_TOOL_PATH, m1, dir.path() / "out"));
    pd120Seconds = std::min(pd120Seconds, runDecode(QUELM_TOOL_PATH, pd120, dir.path() / "out"));
  }
  state.counters["m1_x_real_time"] = kSeconds / m1Seconds;
  state.counters["pd120_x_real_time"] = kSeconds / pd120Seconds;
  state.counters["pd120_over_m1"] = m1Seconds / pd120Seconds;
}
BENCHMARK(BM_DecodeProcessPd120AgainstM1)->Unit(benchmark::kSecond)->Iterations(9);

// The start cost alone: `quelm-tool --version`, the mean over 100 runs of each tool in turn (the
// libraries loaded, their relocations, the static initialisers, the exit).
void BM_StartCost(benchmark::State& state) {
  const std::vector<std::string> tools = measuredTools();
  std::vector<double> start(tools.size(), INFINITY);
  for (auto _ : state) {
    std::vector<double> sum(tools.size(), 0);
    for (int k = 0; k < 100; ++k)
      for (std::size_t t = 0; t < tools.size(); ++t) sum[t] += runProcess({tools[t], "--version"});
    for (std::size_t t = 0; t < tools.size(); ++t) start[t] = std::min(start[t], sum[t] / 100);
  }
  state.counters["start_ms"] = start[0] * 1000;
  if (tools.size() > 1) {
    state.counters["baseline_start_ms"] = start[1] * 1000;
    state.counters["start_cut"] = start[1] / start[0];
  }
}
BENCHMARK(BM_StartCost)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
