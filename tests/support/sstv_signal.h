// The test signal generator: an SSTV transmission of a picture in a mode's published timing,
// as continuous-phase audio at any sample rate, with optional white noise.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio_source.h"
#include "sstv_timings.h"
#include "test_picture.h"

namespace quelm::testing {

struct SignalOptions {
  int sampleRate = 48000;
  bool vis = true;
  double amplitude = 0.5;
  double snrDb = INFINITY;   // white noise, SNR measured in a 3 kHz bandwidth
  unsigned seed = 1;
  double leadSeconds = 0.2;  // silence before and after
  double tailSeconds = 0.5;
  bool studioLevels = false;  // Robot luminance 16 to 235 and colour differences 16 to 240
  double offsetHz = 0;       // every tone this much higher (a mistuned radio)
  double clockPpm = 0;       // the sender's sample clock this much fast (signal_offsets.h)
};

// Writes tones with continuous phase; times are exact (not rounded to samples).
class ToneWriter {
 public:
  explicit ToneWriter(int sampleRate, double amplitude) : rate_(sampleRate), amplitude_(amplitude) {}
  void tone(double hz, double seconds);
  void silence(double seconds);
  // From now on every tone sounds `hz` higher.
  void setOffset(double hz) { offset_ = hz; }
  std::vector<float>& samples() { return out_; }

 private:
  int rate_;
  double amplitude_;
  double time_ = 0;   // seconds written
  double phase_ = 0;  // turns
  double offset_ = 0;
  std::vector<float> out_;
};

// The VIS header: leader, break, leader, start bit, 7 bits least significant first, even
// parity bit, stop bit.
void writeVis(ToneWriter& w, uint8_t code7);
// The same with all 8 bits given (the parity bit as bit 7, right or wrong).
void writeVisByte(ToneWriter& w, uint8_t byte);
// The first `lines` lines of a picture in mode m (without VIS).
void writePicture(ToneWriter& w, int mode, const TestPicture& picture, int lines, bool studioLevels = false);

// The whole transmission of `picture` (320 x 256, PD pictures of the mode's own size; the mode's
// lines are its first rows).
std::vector<float> sstvSignal(int mode, const TestPicture& picture, const SignalOptions& options = {});

// Adds white noise for the given SNR in a 3 kHz bandwidth, relative to a sine of `amplitude`.
void addNoise(std::vector<float>& samples, int sampleRate, double amplitude, double snrDb, unsigned seed);

// An audio source over samples in memory (all available at once).
class MemorySource : public platform::AudioSource {
 public:
  MemorySource(std::vector<float> samples, int rate) : samples_(std::move(samples)), rate_(rate) {}
  int sampleRate() const override { return rate_; }
  std::size_t read(float* out, std::size_t max) override;
  bool ended() const override { return pos_ >= samples_.size(); }

 private:
  std::vector<float> samples_;
  int rate_;
  std::size_t pos_ = 0;
};

}  // namespace quelm::testing
