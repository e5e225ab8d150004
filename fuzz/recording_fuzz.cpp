// Recordings through the receive path, from bytes to rows: any file libsndfile opens, or the
// bytes taken as 16-bit samples at 8 kHz, run through the band-pass, comparator, demodulator,
// decoder, sync and VIS, and every row stays inside its ring slot. The first byte of an input
// picks the mode, the second raw samples (bit 0 set) or a file; the file is the rest, so every
// container can be reached. At exit the target says how many inputs of each container reached
// the receiver.
#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/station_config.h"
#include "fuzz_station.h"
#include "platform/recording_source.h"
#include "rx/headless_reception.h"
#include "rx/receiver_state.h"
#include "sstv_signal.h"

using namespace quelm;

namespace {

// A minute at 8 kHz: longer recordings are cut there so that one input stays quick.
constexpr std::size_t kMostSamples = 8000 * 60;

// The recording's first kMostSamples samples.
class FirstSamples : public platform::AudioSource {
 public:
  explicit FirstSamples(std::unique_ptr<platform::RecordingSource> inner) : inner_(std::move(inner)) {}
  int sampleRate() const override { return inner_->sampleRate(); }
  std::size_t read(float* out, std::size_t max) override {
    const std::size_t n = inner_->read(out, std::min(max, kMostSamples - given_));
    given_ += n;
    return n;
  }
  bool ended() const override { return given_ == kMostSamples || inner_->ended(); }
  std::string damage() const override { return inner_->damage(); }

 private:
  std::unique_ptr<platform::RecordingSource> inner_;
  std::size_t given_ = 0;
};

// Never destroyed: the report at exit runs after the static destructors.
std::map<std::string, long long>& decodedByContainer() {
  static auto* counts = new std::map<std::string, long long>;
  return *counts;
}

// The library's own short names of the container and, for Ogg, the codec inside.
std::string containerName(int format) {
  auto name = [](int code) {
    SF_FORMAT_INFO info{};
    info.format = code;
    if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) != 0 || !info.name) return std::to_string(code);
    const std::string full = info.name;
    return full.substr(0, full.find(" ("));
  };
  const int major = format & SF_FORMAT_TYPEMASK;
  return major == SF_FORMAT_OGG ? name(major) + " " + name(format & SF_FORMAT_SUBMASK) : name(major);
}

void reportContainers() {
  std::string line = "recording inputs decoded by container:";
  for (const auto& [name, count] : decodedByContainer()) line += " " + name + " " + std::to_string(count) + ";";
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::openFuzzStation();
  std::atexit(reportContainers);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  configRecord() = defaultStationConfig();
  copyOutConfig();
  workingConfig().currentMode = data[0] % kModeCount;
  std::unique_ptr<platform::AudioSource> source;
  if (data[1] & 1) {
    std::vector<float> samples;
    for (std::size_t i = 2; i + 1 < size; i += 2)
      samples.push_back(static_cast<int16_t>(data[i] | data[i + 1] << 8) / 32768.0f);
    source = std::make_unique<testing::MemorySource>(std::move(samples), 8000);
  } else {
    fuzz::writeInput("RECORD.WAV", data + 2, size - 2);
    std::string error;
    auto recording = platform::RecordingSource::open("RECORD.WAV", error);
    if (!recording) return 0;
    ++decodedByContainer()[containerName(recording->format())];
    source = std::make_unique<FirstSamples>(std::move(recording));
  }
  PictureCollector pictures;
  receiveHeadless(std::move(source), HeadlessReception{}, pictures);
  for (uint16_t row : pictures.rowNumbers())
    if (row >= 256 && row != LineRing::kEndMarker) std::abort();
  return 0;
}
