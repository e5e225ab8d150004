// Stands in for a sound-card playback device that cannot be had: the tone goes nowhere, but at
// the pace the card would have played it, so a transmission keeps its real time (lamps, progress
// marker and PTT for the whole picture) as it would with the card.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/audio_sink.h"

namespace quelm::platform {

class MissingCardSink : public AudioSink {
 public:
  explicit MissingCardSink(int rate) : rate_(rate) {}

  int sampleRate() const override { return rate_; }
  // Waits, as the card's queue would, while more than a quarter second is ahead of play.
  bool write(const float* samples, std::size_t n, std::string& error) override;
  // Waits until everything written would have been played.
  bool finish(std::string& error) override;

 private:
  // Sleeps until `samples` samples would have been played since the first write.
  void playUntil(uint64_t samples) const;
  int rate_;
  uint64_t written_ = 0;
  std::chrono::steady_clock::time_point start_{};
};

}  // namespace quelm::platform
