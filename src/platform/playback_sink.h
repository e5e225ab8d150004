// A sound-card playback device as transmit output, through SDL2. Writing blocks while more than
// a quarter of a second is queued, which paces the transmission to real time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio_sink.h"

namespace quelm::platform {

class PlaybackSink : public AudioSink {
 public:
  // Opens `device` (empty: the system's default playback device) at about `rate` samples a
  // second, or returns null with the reason in `error`.
  static std::unique_ptr<PlaybackSink> open(const std::string& device, int rate, std::string& error);
  ~PlaybackSink() override;

  int sampleRate() const override { return rate_; }
  bool write(const float* samples, std::size_t n, std::string& error) override;
  bool finish(std::string& error) override;
  // Times the queue had run dry when more samples came.
  unsigned underruns() const { return underruns_; }

 private:
  PlaybackSink() = default;
  uint32_t device_ = 0;
  int rate_ = 0;
  int bufferSamples_ = 0;  // the device's own buffer, which plays after the queue is empty
  bool started_ = false;
  unsigned underruns_ = 0;  // times the queue ran dry while the transmission went on
};

}  // namespace quelm::platform
