// A recording as receive input, read through libsndfile: WAV (8, 16, 24, 32 bits, float),
// FLAC, Ogg, MP3 and whatever else the library reads; any rate from 8 kHz; the first channel.
// Only a regular file is opened (a FIFO would block), and a file shorter than its header
// declares is damage once it has been read up to where it ends.
#pragma once

#include <cstdint>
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
  // The container and encoding, as the library's format code.
  int format() const { return format_; }

 private:
  // The file's size and where its header says the sound data ends (0: it does not say).
  struct Length {
    uint64_t file = 0;
    uint64_t declared = 0;
  };
  RecordingSource(sf_private_tag* file, int rate, int channels, int format, long long frames, Length length);
  void endAt(long long position);
  // The first channel of up to `max` frames, as the library's float read gives them.
  long long readFloats(float* out, std::size_t max);
  long long readShorts(float* out, std::size_t max);
  sf_private_tag* file_;
  int rate_;
  int channels_;
  int format_;
  long long frames_;
  Length length_;
  long long position_ = 0;
  bool ended_ = false;
  std::string damage_;
  std::vector<float> interleaved_;
  std::vector<short> shorts_;
};

}  // namespace quelm::platform
