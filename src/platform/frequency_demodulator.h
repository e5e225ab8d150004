// The frequency-measuring receive input, the alternative to the comparator: it measures the
// instantaneous frequency of the audio by quadrature and gives the mean half period over any
// stretch of time, weighted by time as the edge timing weighs its half periods.
//
// The audio is mixed down by a 1600 Hz oscillator, low-passed by moving sums (the first over
// blocks of samples, which decimates to about 12 kHz, then three over 0.5 ms at that rate, the
// first null at 2000 Hz) and turned into the phase step between two low-rate outputs: the
// frequency over that step. Each step is clipped to 900 to 2700 Hz and replaced by the median
// of the five steps around it, which takes out the short phase jumps ("clicks") noise makes
// where it outweighs the signal. The mixing frequency lies below the middle of the SSTV band
// (1100 to 2300 Hz), so that the VIS tones at 1100 and 1300 Hz are not pulled towards the
// middle in noise. Running sums of the steps' periods are kept, so the mean over any stretch
// costs two look-ups.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace quelm::platform {

class FrequencyDemodulator {
 public:
  void configure(int sampleRate);
  // From sample `position` on (one not yet processed), the audio is taken `hz` higher than it
  // was sent: the oscillator follows, so that the filter stays centred on the signal, and every
  // measurement is of the frequency less `hz`.
  void retune(double hz, unsigned long long position);
  void process(const float* samples, std::size_t n);
  // Samples processed so far.
  unsigned long long position() const { return index_; }
  // The position up to which the measurements are final: the end of the last whole low-rate
  // step. Later samples (a block begun) change what a stretch beyond it measures.
  unsigned long long measuredUntil() const { return static_cast<unsigned long long>(outputs_) * decimation_; }
  // The mean half period in seconds of the audio between two positions (in samples since the
  // first sample, with fraction; `from` before `to`), 0 when there was no signal. A stretch
  // shorter than one low-rate step is widened to one step around its middle; positions no
  // longer or not yet held are taken at the nearest end of what is held.
  double meanHalfPeriod(double from, double to) const;
  // The power of a tone of `hz` in the audio between two positions: the squared magnitude of
  // the low-rate outputs correlated with the tone, over the square of their number (the tone's
  // own power at its full strength). For telling tones apart in noise too deep for measuring
  // frequencies.
  double tonePower(double from, double to, double hz) const;

 private:
  static constexpr int kTableBits = 12;
  static constexpr int kHistoryBits = 14;  // low-rate steps held (about 1.4 s at 12 kHz)
  static constexpr int kMaxMedian = 7;
  struct Running {
    double steps = 0;   // steps with signal so far
    double period = 0;  // sum of their periods (seconds)
  };
  struct Baseband {
    float re = 0, im = 0;
  };
  static constexpr int kMaxLength = 16;
  static constexpr int kStages = 3;
  // The moving sums at the low rate: kStages in cascade, all of the same length. The sums are
  // kept in double precision, so that their rounding errors stay far below the signal for days.
  struct MovingSums {
    std::array<std::array<Baseband, kMaxLength>, kStages> ring{};
    std::array<double, 2 * kStages> sum{};
    int length = 1;
    int pos = 0;
    Baseband step(Baseband z);
  };
  // One phase step (radians per low-rate step, or no signal) through the median into the
  // running sums.
  void output(float step);
  Running runningAt(double u) const;

  int decimation_ = 4;
  double lowRate_ = 12000;
  float minStep_ = 0, maxStep_ = 0;  // phase step limits (radians per low-rate step)
  float toHz_ = 0;                   // radians per step to Hz
  float scale_ = 1;                  // makes the filtered amplitude that of the input
  uint32_t loPhase_ = 0, loStep_ = 0;
  int sampleRate_ = 0;
  uint32_t retunedStep_ = 0;  // the oscillator's step from sample retuneAt_ on
  unsigned long long retuneAt_ = ~0ULL;
  std::array<float, (1 << kTableBits) + (1 << kTableBits) / 4> sine_{};
  Baseband block_{};
  int inBlock_ = 0;
  MovingSums sums_{};
  Baseband previous_{};
  std::vector<Baseband> baseband_;  // the low-rate outputs of the block being processed
  std::vector<float> steps_;        // and their phase steps
  int median_ = 5;
  std::array<float, kMaxMedian> recent_{};
  int recentPos_ = 0;
  Running total_{};
  std::vector<Running> history_ = std::vector<Running>(1u << kHistoryBits);
  std::vector<Baseband> outputsHeld_ = std::vector<Baseband>(1u << kHistoryBits);  // the low-rate outputs
  long long outputs_ = 0;  // low-rate steps made
  unsigned long long index_ = 0;
};

}  // namespace quelm::platform
