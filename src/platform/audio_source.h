// Where the receiver's audio comes from: one small interface with a backend per file
// (a recording, a sound-card capture device, nothing).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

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
  // True once what the source stands for is used up (a recording played in has ended, even
  // though silence follows).
  virtual bool exhausted() const { return ended(); }
  // Why the source ended early (a damaged recording), empty when nothing went wrong.
  virtual std::string damage() const { return {}; }
};

// Gives samples only as fast as signal time lets them arrive, starting at construction.
class RealTimePacer {
 public:
  explicit RealTimePacer(int sampleRate);
  // How many of `wanted` samples are due by now.
  std::size_t due(std::size_t wanted);
  void consumed(std::size_t n) { given_ += n; }
  // How many samples are due by now and not consumed yet.
  unsigned long long backlog() const;

 private:
  int rate_;
  long long start_;  // signal time at construction, in microseconds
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
// its end. Its signal time runs from construction whether or not it is read.
class RealTimeSource : public AudioSource {
 public:
  explicit RealTimeSource(std::unique_ptr<AudioSource> inner);
  // Drops what has come due and was not read: the part played while nobody listened.
  void passOver();
  int sampleRate() const override { return inner_->sampleRate(); }
  std::size_t read(float* out, std::size_t max) override;
  bool ended() const override { return false; }
  bool exhausted() const override;
  std::string damage() const override { return inner_->damage(); }

 private:
  std::unique_ptr<AudioSource> inner_;
  RealTimePacer pacer_;
};

}  // namespace quelm::platform
