/*
 * Ties sample delivery to the signal clock. The pacer turns the time since construction into a
 * count of samples owed; both sources ask it how many are due, fill that many and report them
 * consumed.
 */
#include "platform/audio_source.h"

#include <algorithm>
#include <vector>

#include "platform/signal_clock.h"

namespace quelm::platform {

RealTimePacer::RealTimePacer(int sampleRate) : rate_(sampleRate), start_(signalMicros()) {}

unsigned long long RealTimePacer::backlog() const {
  const long long micros = signalMicros() - start_;
  // Multiplying before dividing keeps fractions of a millisecond: 1500 microseconds at 8000 Hz
  // make 12 samples.
  const unsigned long long total = static_cast<unsigned long long>(micros) * static_cast<unsigned long long>(rate_) / 1000000ULL;
  return total <= given_ ? 0 : total - given_;
}

std::size_t RealTimePacer::due(std::size_t wanted) {
  return static_cast<std::size_t>(std::min<unsigned long long>(wanted, backlog()));
}

SilenceSource::SilenceSource() : pacer_(kRate) {}

std::size_t SilenceSource::read(float* out, std::size_t max) {
  std::size_t n = pacer_.due(max);
  std::fill(out, out + n, 0.0f);
  pacer_.consumed(n);
  return n;
}

bool RealTimeSource::exhausted() const { return inner_->ended(); }

RealTimeSource::RealTimeSource(std::unique_ptr<AudioSource> inner)
    : inner_(std::move(inner)), pacer_(inner_->sampleRate()) {}

void RealTimeSource::passOver() {
  std::vector<float> unheard(4096);
  while (!inner_->ended() && read(unheard.data(), unheard.size()) > 0) {
  }
  // Without this, the next read would deliver the unplayed time as a burst of silence.
  pacer_.consumed(static_cast<std::size_t>(pacer_.backlog()));  // the silence after the end
}

std::size_t RealTimeSource::read(float* out, std::size_t max) {
  std::size_t n = pacer_.due(max);
  std::size_t got = inner_->ended() ? 0 : inner_->read(out, n);
  // Whatever the inner source could not supply becomes silence and still counts as consumed.
  std::fill(out + got, out + n, 0.0f);
  pacer_.consumed(n);
  return n;
}

}  // namespace quelm::platform
