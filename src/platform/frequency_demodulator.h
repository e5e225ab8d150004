// The frequency-measuring receive input, the alternative to the comparator: it measures the
// instantaneous frequency of the audio by quadrature and gives the mean half period over any
// stretch of time, weighted by time as the edge timing weighs its half periods.
//
// The audio is mixed down by a 1600 Hz oscillator, low-passed by moving sums (the first over
// blocks of samples, which decimates to about 12 kHz, then three in cascade at that rate, with
// a zero pair in the mixing image's band: in the sharp windows, and in the rule's too where the
// sample rate leaves no blocks to sum) and
// turned into the phase step between two low-rate outputs: the frequency over that step. The
// three moving sums follow the signal-to-noise ratio measured on the outputs (baseband_snr.h):
// 0.5 ms each (the first null at 2000 Hz) as a rule, and about 0.8 of the mode's pixel time on
// a clean signal, which keeps the picture's fine detail. Each step is
// clipped to 900 to 2700 Hz and replaced by the median of the five steps around it, which takes
// out the short phase jumps ("clicks") noise makes where it outweighs the signal. The mixing
// frequency lies below the middle of the SSTV band (1100 to 2300 Hz), so that the VIS tones at
// 1100 and 1300 Hz are not pulled towards the middle in noise. Running sums of the steps'
// periods are kept, so the mean over any stretch costs two look-ups.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/baseband_smoothing.h"
#include "platform/baseband_snr.h"

namespace quelm::platform {

// The frequencies the input measures: every phase step is clipped to them, so every mean it
// gives lies between them.
inline constexpr double kLowestMeasuredHz = 900, kHighestMeasuredHz = 2700;

class FrequencyDemodulator {
 public:
  void configure(int sampleRate);
  // The pixel time of the mode received (seconds), which sets the window on a clean signal: from
  // the first block of the SNR estimate that ends at or after sample `position` (a position past
  // every sample read ahead, so that the moment is the same however the audio arrives). The
  // one set before the first sample holds from it.
  void setPixelSeconds(double seconds, unsigned long long position = 0);
  // The SNR measured lately (dB in 3 kHz; false before any signal), and the moving sums' length
  // in use (low-rate outputs).
  bool measuredSnr(double& db) const;
  int smoothingLength() const;
  // From sample `position` on (one not yet processed), the audio is taken `hz` higher than it
  // was sent: the oscillator follows (to the nearest whole hertz), so that the filter stays
  // centred on the signal, and every measurement is of the frequency less that.
  void retune(double hz, unsigned long long position);
  void process(const float* samples, std::size_t n);
  // Samples processed so far.
  unsigned long long position() const { return index_; }
  // The position up to which the measurements are final: the end of the last whole low-rate
  // step. Later samples (a block begun) change what a stretch beyond it measures.
  unsigned long long measuredUntil() const {
    return static_cast<unsigned long long>(std::max(0LL, outputs_ - extraDelay_)) * decimation_;
  }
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
  static constexpr int kHistoryBits = 14;  // low-rate steps held (about 1.4 s at 12 kHz)
  static constexpr int kMaxMedian = 7;
  struct Running {
    double steps = 0;   // steps with signal so far
    double period = 0;  // sum of their periods (seconds)
  };
  // The phase steps of the block (radians per low-rate step, or no signal) through the median
  // into the running sums.
  void outputSteps();
  // The sums at step position u, clamped to the steps held (from `first` to `last`); `final`
  // tells whether both steps read are final.
  Running runningAt(double u, double first, long long last, bool& final) const;
  // The sums at the end of the stretch asked for last, once final: the next stretch often
  // begins or ends there too (a decoder sample begins where the one before it ended, the sync
  // track's and the header search's windows end where the sample does).
  mutable double lastEnd_ = -1;
  mutable Running lastEndSums_{};
  // The compensated powers of the block's outputs with signal into the SNR estimate, and where
  // the window changes with it.
  void measureSnr();
  std::size_t windowInUse() const;
  // The oscillator's table for `hz` (whole hertz), from the phase it has reached on.
  void tuneOscillator(int hz);
  // Mixes samples [from, to) of the block down with the oscillator.
  void mix(const float* samples, std::size_t from, std::size_t to);

  int decimation_ = 4;
  double stepsPerSample_ = 0.25;  // its inverse, for the many look-ups
  double lowRate_ = 12000;
  float minStep_ = 0, maxStep_ = 0;  // phase step limits (radians per low-rate step)
  float toHz_ = 0;                   // radians per step to Hz
  // The mixing oscillator over whole periods of it in samples (one is the sample rate over its
  // greatest common divisor with the mixing frequency), and where in it the next sample falls.
  std::vector<float> loCos_, loSin_;
  std::size_t loIndex_ = 0;
  long long loStart_ = 0;                 // the phase of its first entry (in 1/rate turns)
  int sampleRate_ = 0;
  int loHz_ = 0;                          // the oscillator's frequency
  int retunedHz_ = 0;                     // and the one it takes from sample retuneAt_ on
  unsigned long long retuneAt_ = ~0ULL;
  std::vector<float> mixedRe_, mixedIm_;  // the samples being processed, mixed down
  bool zeroPair_ = false;                 // the zero pair is in the rule's window too, and the DC taken out
  std::vector<float> blocked_;            // the samples being processed without DC
  float lastInput_ = 0, lastBlocked_ = 0;
  Baseband block_{};
  int inBlock_ = 0;
  BasebandSmoothing smoothing_;
  // The windows: 0 the rule, then the sharp ones of 2, 3, ... outputs a sum.
  int ruleLength_ = 6;
  std::size_t sharpWindow_ = 0;                // the one for the mode's pixel time
  int shortestLength_ = 6;                     // the shortest that keeps the mixing image out
  bool sharp_ = false;                         // the sharp window serves
  double pixelSeconds_ = 0;
  double pendingSeconds_ = 0;                  // a pixel time still to take effect
  unsigned long long pendingAt_ = ~0ULL;       // and from where
  void takePixelSeconds(double seconds);
  long long extraDelay_ = 0;                   // steps the longest window delays beyond the rule's
  std::vector<float> inverseGain_;  // the rule's window, by phase step: 1 / its power gain
  Baseband previousFirst_{};        // the rule's window's last output
  std::size_t sinceSilence_ = 0;    // its outputs with signal since the last without
  BasebandSnr snr_;
  struct Switch {
    std::size_t at;  // the block's first output in the window
    std::size_t window;
  };
  std::vector<Switch> switches_;  // where the block's outputs change window
  std::vector<float> powers_;            // the powers of the rule's window's outputs of the block,
                                         // then the compensated ones of those counted
  std::vector<std::size_t> countedAt_;   // the outputs the SNR estimate counts
  std::vector<float> pairsRe_, pairsIm_;  // each, after the output before it
  std::vector<float> countedSteps_;       // and the phase step from that one to it
  std::vector<float> blockRe_, blockIm_;  // the block sums of the samples being processed
  Baseband previous_{};             // the last low-rate output of the block before
  std::vector<float> steps_;        // and their phase steps
  int median_ = 5;
  // The last median - 1 phase steps with signal, oldest first, then those of the block.
  std::vector<float> window_;
  std::vector<float> periods_;  // the period of each median of the block
  Running total_{};
  // Both made by configure(), so that a demodulator never configured (as the receive input
  // waiting for a source is) costs no memory.
  std::vector<Running> history_;
  std::vector<Baseband> outputsHeld_;  // the low-rate outputs
  long long outputs_ = 0;  // low-rate steps made
  unsigned long long index_ = 0;
};

}  // namespace quelm::platform
