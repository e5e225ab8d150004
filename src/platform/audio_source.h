// Where the receiver's audio comes from: one small interface with a backend per file
// (a recording, a sound-card capture device, nothing).
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

namespace quelm::platform {

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual int sampleRate() const = 0;
  // Copies up to `max` samples (the first channel, full scale +-1) that are available now;
  // returns 0 when none are available at the moment.
  virtual std::size_t read(float* out, std::size_t max) = 0;
  // True once the source will never give another sample.
  virtual bool ended() const = 0;
};

// Gives samples only as fast as a wall clock lets them arrive, starting at construction.
class RealTimePacer {
 public:
  explicit RealTimePacer(int sampleRate);
  // How many of `wanted` samples are due by now.
  std::size_t due(std::size_t wanted);
  void consumed(std::size_t n) { given_ += n; }

 private:
  int rate_;
  std::chrono::steady_clock::time_point start_;
  unsigned long long given_ = 0;
};

// No input: a radio interface with nothing on it. Silence, at real time, forever.
class SilenceSource : public AudioSource {
 public:
  SilenceSource();
  int sampleRate() const override { return kRate; }
  std::size_t read(float* out, std::size_t max) override;
  bool ended() const override { return false; }

 private:
  static constexpr int kRate = 8000;
  RealTimePacer pacer_;
};

// Plays another source (a recording) at real time, as if it came from the radio; silence after
// its end.
class RealTimeSource : public AudioSource {
 public:
  explicit RealTimeSource(std::unique_ptr<AudioSource> inner);
  int sampleRate() const override { return inner_->sampleRate(); }
  std::size_t read(float* out, std::size_t max) override;
  bool ended() const override { return false; }

 private:
  std::unique_ptr<AudioSource> inner_;
  RealTimePacer pacer_;
};

}  // namespace quelm::platform
