#include "platform/recording_source.h"

#include <sndfile.h>

#include <algorithm>

namespace quelm::platform {

std::unique_ptr<RecordingSource> RecordingSource::open(const std::string& path, std::string& error) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = sf_strerror(nullptr);
    return nullptr;
  }
  if (info.samplerate < kLowestSampleRate || info.channels < 1) {
    error = info.channels < 1 ? std::string("the recording has no channel")
                              : "its sample rate of " + std::to_string(info.samplerate) + " Hz is below " +
                                    std::to_string(kLowestSampleRate) + " Hz";
    sf_close(file);
    return nullptr;
  }
  return std::unique_ptr<RecordingSource>(new RecordingSource(file, info.samplerate, info.channels, static_cast<long long>(info.frames)));
}

RecordingSource::RecordingSource(SNDFILE* file, int rate, int channels, long long frames)
    : file_(file), rate_(rate), channels_(channels), frames_(frames) {}

RecordingSource::~RecordingSource() { sf_close(file_); }

std::size_t RecordingSource::read(float* out, std::size_t max) {
  if (ended_ || max == 0) return 0;
  sf_count_t got;
  if (channels_ == 1) {
    got = sf_readf_float(file_, out, static_cast<sf_count_t>(max));
  } else {
    interleaved_.resize(max * static_cast<std::size_t>(channels_));
    got = sf_readf_float(file_, interleaved_.data(), static_cast<sf_count_t>(max));
    for (sf_count_t i = 0; i < got; ++i) out[i] = interleaved_[static_cast<std::size_t>(i * channels_)];
  }
  if (got <= 0) {
    ended_ = true;
    return 0;
  }
  return static_cast<std::size_t>(got);
}

}  // namespace quelm::platform
