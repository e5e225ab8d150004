// Where the transmitter's audio goes: one small interface with a backend per file (a sound-card
// playback device, a WAV file).
#pragma once

#include <cstddef>
#include <string>

namespace quelm::platform {

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual int sampleRate() const = 0;
  // Takes `n` samples (full scale +-1); false, with the reason in `error`, when they cannot be
  // kept.
  virtual bool write(const float* samples, std::size_t n, std::string& error) = 0;
  // Lets everything written play out or reach the disk; false, with the reason, when it cannot.
  virtual bool finish(std::string& error) = 0;
};

}  // namespace quelm::platform
