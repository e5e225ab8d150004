#include "platform/audio_source.h"

#include <algorithm>

namespace quelm::platform {

RealTimePacer::RealTimePacer(int sampleRate) : rate_(sampleRate), start_(std::chrono::steady_clock::now()) {}

std::size_t RealTimePacer::due(std::size_t wanted) {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
  const unsigned long long total = static_cast<unsigned long long>(micros) * static_cast<unsigned long long>(rate_) / 1000000ULL;
  if (total <= given_) return 0;
  return static_cast<std::size_t>(std::min<unsigned long long>(wanted, total - given_));
}

SilenceSource::SilenceSource() : pacer_(kRate) {}

std::size_t SilenceSource::read(float* out, std::size_t max) {
  std::size_t n = pacer_.due(max);
  std::fill(out, out + n, 0.0f);
  pacer_.consumed(n);
  return n;
}

RealTimeSource::RealTimeSource(std::unique_ptr<AudioSource> inner)
    : inner_(std::move(inner)), pacer_(inner_->sampleRate()) {}

std::size_t RealTimeSource::read(float* out, std::size_t max) {
  std::size_t n = pacer_.due(max);
  std::size_t got = inner_->ended() ? 0 : inner_->read(out, n);
  std::fill(out + got, out + n, 0.0f);
  pacer_.consumed(n);
  return n;
}

}  // namespace quelm::platform
