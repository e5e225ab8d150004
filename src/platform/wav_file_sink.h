// A WAV file as transmit output (mono, 16 bits), written through libsndfile as fast as the
// transmitter goes. The file is written under a temporary name (created anew, never through a
// link) and renamed over the target only when complete, so a failure (a full disk) leaves any
// earlier file of that name as it was and no part file behind. A link is followed to its
// target, which is replaced in the target's own folder while the link stays; a target that is
// not a regular file (a device, a FIFO) is written through instead.
#pragma once

#include <memory>
#include <string>

#include "platform/audio_sink.h"

struct sf_private_tag;

namespace quelm::platform {

class WavFileSink : public AudioSink {
 public:
  // The file, created at `rate` samples a second, or null with the reason in `error`.
  static std::unique_ptr<WavFileSink> open(const std::string& path, int rate, std::string& error);
  ~WavFileSink() override;

  int sampleRate() const override { return rate_; }
  bool write(const float* samples, std::size_t n, std::string& error) override;
  bool finish(std::string& error) override;

 private:
  WavFileSink(sf_private_tag* file, std::string path, std::string target, int rate, bool direct);
  void discard();
  sf_private_tag* file_;
  std::string path_;    // as given, for messages
  std::string target_;  // the file it stands for, links followed
  int rate_;
  bool direct_;  // written through to the target, no part file
};

}  // namespace quelm::platform
