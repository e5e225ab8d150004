// A recording as receive input, read through libsndfile: WAV (8, 16, 24, 32 bits, float),
// FLAC, Ogg, MP3 and whatever else the library reads; any rate from 8 kHz; the first channel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio_source.h"

struct sf_private_tag;

namespace quelm::platform {

inline constexpr int kLowestSampleRate = 8000;

class RecordingSource : public AudioSource {
 public:
  // The opened recording, or null with the reason in `error`.
  static std::unique_ptr<RecordingSource> open(const std::string& path, std::string& error);
  // A recording streamed into standard input (a pipe): a WAV stream, or with `rawRate` above 0,
  // headerless signed 16-bit little-endian mono samples at that rate.
  static std::unique_ptr<RecordingSource> openStandardInput(int rawRate, std::string& error);
  ~RecordingSource() override;

  int sampleRate() const override { return rate_; }
  std::size_t read(float* out, std::size_t max) override;
  bool ended() const override { return ended_; }
  std::string damage() const override { return damage_; }
  long long frames() const { return frames_; }

 private:
  RecordingSource(sf_private_tag* file, int rate, int channels, long long frames, bool framesExact);
  void endAt(long long position);
  sf_private_tag* file_;
  int rate_;
  int channels_;
  long long frames_;
  bool framesExact_;  // false where the library only estimates the length (MP3)
  long long position_ = 0;
  bool ended_ = false;
  std::string damage_;
  std::vector<float> interleaved_;
};

}  // namespace quelm::platform
