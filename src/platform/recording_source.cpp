#include "platform/recording_source.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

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
  const bool exact = (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_MPEG;
  return std::unique_ptr<RecordingSource>(
      new RecordingSource(file, info.samplerate, info.channels, static_cast<long long>(info.frames), exact));
}

RecordingSource::RecordingSource(SNDFILE* file, int rate, int channels, long long frames, bool framesExact)
    : file_(file), rate_(rate), channels_(channels), frames_(frames), framesExact_(framesExact) {}

// The end of the data: a read error, or fewer samples than the recording declares, is damage.
void RecordingSource::endAt(long long position) {
  ended_ = true;
  const bool failed = sf_error(file_) != SF_ERR_NO_ERROR;
  if (!failed && !(framesExact_ && position < frames_)) return;
  const double seconds = static_cast<double>(position) / rate_;
  char where[64];
  std::snprintf(where, sizeof where, "%d:%04.1f", static_cast<int>(seconds) / 60, std::fmod(seconds, 60.0));
  damage_ = "the recording is damaged after " + std::string(where) + " (sample " + std::to_string(position) + " of " +
            std::to_string(frames_) + (failed ? std::string("): ") + sf_strerror(file_) : std::string(")"));
}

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
    endAt(position_);
    return 0;
  }
  position_ += got;
  // A sample that is not a number (a float file can hold one) would stop the input filter for
  // good: it counts as silence.
  for (sf_count_t i = 0; i < got; ++i) out[i] = std::isfinite(out[i]) ? out[i] : 0.0f;
  return static_cast<std::size_t>(got);
}

}  // namespace quelm::platform
