// A sound-card capture device as receive input, through SDL2. The audio thread only appends
// samples to a ring of about 90 seconds, so nothing is lost while the station is busy; the
// receive poll takes them from there.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_source.h"

namespace quelm::platform {

class CaptureSource : public AudioSource {
 public:
  // Opens `device` (empty: the system's default capture device) at about 48 kHz, or returns
  // null with the reason in `error`.
  static std::unique_ptr<CaptureSource> open(const std::string& device, std::string& error);
  ~CaptureSource() override;

  int sampleRate() const override { return rate_; }
  std::size_t read(float* out, std::size_t max) override;
  // Ended when the device went away (unplugged, or its sound server stopped).
  bool ended() const override;
  std::string damage() const override;
  // Samples lost because the ring was full.
  unsigned long long overruns() const { return overruns_.load(); }
  const std::string& name() const { return name_; }

 private:
  CaptureSource() = default;
  static void callback(void* self, unsigned char* stream, int bytes);

  static constexpr std::size_t kRingSize = std::size_t{1} << 22;
  uint32_t device_ = 0;
  int rate_ = 0;
  std::string name_;  // as asked for; empty: the default device
  std::vector<float> ring_ = std::vector<float>(kRingSize);
  std::atomic<std::size_t> written_{0};
  std::atomic<std::size_t> taken_{0};
  std::atomic<unsigned long long> overruns_{0};
  unsigned long long overrunsTold_ = 0;
};

}  // namespace quelm::platform
