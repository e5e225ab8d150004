#include "platform/frequency_demodulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "platform/wide_vectors.h"

namespace quelm::platform {

namespace {

constexpr double kMixHz = 1600;
constexpr double kLowRate = 12000;     // near it: the sample rate over a whole number
constexpr double kFirstNullHz = 2000;  // the moving sums' first null, as a rule
// The mixing image of the tones (the audio's negative frequencies, 2700 to 3900 Hz below the
// mixing frequency) is kept at least 35 dB down in every window.
constexpr double kImageFromHz = 2700, kImageToHz = 3900;
constexpr double kImageGain = 3e-4;
// A zero pair at this frequency is folded into every sharp window, and where no block sums stand
// before the moving sums (below about 18 kHz) into the rule's window too: alone, the rule's
// window lets the image through at about -38 dB, and the sharp ones at 12,000 and 11,025 a
// second at about -36 dB where a radio tuned high (the oscillator following it) moves the image
// of the bright tones out to 4100 Hz. With the pair, the sharp window of Martin M1 and Scottie S1
// (sums of 4) keeps the image of the picture's tones at every tuning within 100 Hz (2900 to
// 4100 Hz) 55 dB down or more at both rates.
constexpr double kImageZeroHz = 3000;
constexpr float kDcPole = 0.9995f;  // the high-pass taking out a DC offset there
// On a clean signal each moving sum lasts this share of the mode's pixel time.
constexpr double kSharpPerPixel = 0.8;
// The SNR (dB in 3 kHz) from which the sharp window is taken; it is changed only when the ratio
// lies this far beyond it.
constexpr double kSharpFromDb = 29.5;
constexpr double kHysteresisDb = 1;
constexpr int kGainBins = 64;  // the phase steps' range in the table of inverse gains
constexpr double kMedianSeconds = 0.0004;
// Below this power of the filtered signal (an amplitude of 2e-5 at the input) there is no signal.
constexpr float kSilencePower = 1e-10f;
// Marks a phase step without signal (no step can be this large).
constexpr float kNoSignal = 100;
// The oscillator's table is set from the exact phase at every this many entries (a phasor turns
// in between), and is at least this long (whole periods), so that the mixing runs long.
constexpr std::size_t kExactEvery = 16;
constexpr std::size_t kOscillatorRun = 1024;
// The SNR estimate takes every this many outputs.
constexpr std::size_t kSnrStride = 4;

// The sums of `blocks` blocks of `length` samples; of a length known here the compiler takes
// several blocks side by side (4: the 48 and 44.1 kHz rates).
[[gnu::always_inline]] inline void sumBlocks(const float* re, const float* im, std::size_t blocks, std::size_t length,
                                             float* outRe, float* outIm) {
  for (std::size_t b = 0; b < blocks; ++b, re += length, im += length) {
    float sumRe = 0, sumIm = 0;
    for (std::size_t k = 0; k < length; ++k) {
      sumRe += re[k];
      sumIm += im[k];
    }
    outRe[b] = sumRe;
    outIm[b] = sumIm;
  }
}

template <std::size_t kLength>
void sumBlocks(const float* re, const float* im, std::size_t blocks, float* outRe, float* outIm) {
  sumBlocks(re, im, blocks, kLength, outRe, outIm);
}

// The phase step from p to z (real and imaginary parts), clipped to [minStep, maxStep], or no
// signal. The limits lie within a quarter turn either way (at every low rate above 4400 a
// second), so that only an angle within it needs measuring: an odd polynomial for the
// arctangent (to within 1e-5 radians) of the smaller over the larger of the real part and the
// magnitude of the imaginary part of z times the conjugate of p; an angle beyond a quarter turn
// takes the limit on its side. Chosen without branches (the angles of noise cannot be
// predicted), so that many are computed side by side.
[[gnu::always_inline]] inline float phaseStep(float zre, float zim, float pre, float pim, float minStep, float maxStep) {
  const bool signal = (zre * zre + zim * zim > kSilencePower) & (pre * pre + pim * pim > kSilencePower);
  const float dre = zre * pre + zim * pim;
  const float dim = zim * pre - zre * pim;
  const float ay = std::fabs(dim);
  const float lo = std::min(dre, ay), hi = std::max(dre, ay);
  const float t = lo / std::max(hi, 1e-30f), t2 = t * t;
  float a =
      t * (0.99997726f +
           t2 * (-0.33262347f + t2 * (0.19354346f + t2 * (-0.11643287f + t2 * (0.05265332f + t2 * -0.01172120f)))));
  const float swapped = ay > dre ? 1.0f : 0.0f;
  a += swapped * (static_cast<float>(std::numbers::pi / 2) - 2 * a);
  const float sign = dim < 0 ? -1.0f : 1.0f;
  const float step = dre > 0 ? std::min(std::max(sign * a, minStep), maxStep) : (dim < 0 ? minStep : maxStep);
  return signal ? step : kNoSignal;
}

[[gnu::always_inline]] inline float median3(float a, float b, float c) {
  return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

[[gnu::always_inline]] inline float median5(const float* v) {
  const float f = std::max(std::min(v[0], v[1]), std::min(v[2], v[3]));
  const float g = std::min(std::max(v[0], v[1]), std::max(v[2], v[3]));
  return median3(v[4], f, g);
}

// Three moving sums of about `length` outputs, their lengths' sum even (so that every window
// can be centred in the longest). With the zero pair folded in, the last two are one output
// shorter, so that the window keeps its span and its delay.
SmoothingWindow window(int length, bool zeroPair) {
  const int shorter = zeroPair ? 1 : 0;
  return {length, length - shorter, length + length % 2 - shorter};
}

// Whether the sharp window serves at an SNR of `db`, `sharp` telling whether it does now.
bool sharpAt(double db, bool sharp) { return db >= kSharpFromDb + (sharp ? -kHysteresisDb : kHysteresisDb); }

}  // namespace

void FrequencyDemodulator::configure(int sampleRate) {
  decimation_ = std::max(1, static_cast<int>(std::lround(sampleRate / kLowRate)));
  lowRate_ = static_cast<double>(sampleRate) / decimation_;
  stepsPerSample_ = 1.0 / decimation_;
  const double toStep = 2 * std::numbers::pi / lowRate_;
  minStep_ = static_cast<float>((kLowestMeasuredHz - kMixHz) * toStep);
  maxStep_ = static_cast<float>((kHighestMeasuredHz - kMixHz) * toStep);
  ruleLength_ = std::max(1, static_cast<int>(std::lround(lowRate_ / kFirstNullHz)));
  zeroPair_ = decimation_ == 1;
  lastInput_ = lastBlocked_ = 0;
  // Where block sums stand before it, the rule's window keeps no zero pair: the SNR is measured
  // on it, and it serves every signal in noise and the Robot modes' clean ones as before.
  std::vector<SmoothingWindow> windows = {window(ruleLength_, zeroPair_)};
  for (int length = 2; length < ruleLength_; ++length) windows.push_back(window(length, true));  // window length - 1
  const float pairTap = static_cast<float>(-2 * std::cos(2 * std::numbers::pi * kImageZeroHz / lowRate_));
  const std::vector<float> common = {1, pairTap, 1};
  smoothing_.configure(windows, 1.0f / static_cast<float>(decimation_), common, zeroPair_ ? 0 : 1);
  extraDelay_ = static_cast<long long>((smoothing_.span() - smoothing_.taps(0)) / 2);
  shortestLength_ = ruleLength_;
  for (int length = ruleLength_ - 1; length >= 2; --length) {
    double image = 0;
    for (double hz = kImageFromHz; hz <= kImageToHz; hz += 50)
      image = std::max(image, smoothing_.powerGain(static_cast<std::size_t>(length - 1), 2 * std::numbers::pi * hz / lowRate_));
    if (image > kImageGain) break;
    shortestLength_ = length;
  }
  inverseGain_.resize(kGainBins);
  for (int b = 0; b < kGainBins; ++b) {
    const double radians = minStep_ + (b + 0.5) * (maxStep_ - minStep_) / kGainBins;
    inverseGain_[static_cast<std::size_t>(b)] = static_cast<float>(1 / std::max(smoothing_.powerGain(0, radians), 0.05));
  }
  sharp_ = false;
  pendingAt_ = ~0ULL;
  previousFirst_ = {};
  sinceSilence_ = 0;
  snr_.configure(lowRate_ / kSnrStride, smoothing_.noiseBandwidthHz(0, lowRate_));
  takePixelSeconds(pixelSeconds_);
  toHz_ = static_cast<float>(1 / toStep);
  median_ = std::clamp(2 * static_cast<int>(std::lround((kMedianSeconds * lowRate_ - 1) / 2)) + 1, 1, kMaxMedian);
  sampleRate_ = sampleRate;
  loHz_ = 0;
  loStart_ = 0;
  loIndex_ = 0;
  tuneOscillator(static_cast<int>(kMixHz));
  retuneAt_ = ~0ULL;
  block_ = {};
  inBlock_ = 0;
  previous_ = {};
  window_.assign(static_cast<std::size_t>(median_ - 1), 0.0f);
  total_ = {};
  history_.assign(std::size_t{1} << kHistoryBits, Running{});
  outputsHeld_.assign(std::size_t{1} << kHistoryBits, Baseband{});
  outputs_ = 0;
  index_ = 0;
  lastEnd_ = -1;
}

void FrequencyDemodulator::setPixelSeconds(double seconds, unsigned long long position) {
  if (seconds == (pendingAt_ == ~0ULL ? pixelSeconds_ : pendingSeconds_)) return;
  if (outputs_ == 0) {
    pendingAt_ = ~0ULL;
    takePixelSeconds(seconds);
    return;
  }
  pendingSeconds_ = seconds;
  pendingAt_ = position;
}

void FrequencyDemodulator::takePixelSeconds(double seconds) {
  pixelSeconds_ = seconds;
  // Without a pixel time (no mode yet), or for pixels too short for a window that keeps the
  // mixing image out, the rule serves on a clean signal too.
  const int length = static_cast<int>(std::lround(kSharpPerPixel * seconds * lowRate_));
  sharpWindow_ = length >= ruleLength_ || length < shortestLength_ ? 0 : static_cast<std::size_t>(length - 1);
}

bool FrequencyDemodulator::measuredSnr(double& db) const {
  db = snr_.snrDb();
  return snr_.measured();
}

int FrequencyDemodulator::smoothingLength() const {
  const std::size_t w = smoothing_.selected();
  return w == 0 ? ruleLength_ : static_cast<int>(w) + 1;
}

std::size_t FrequencyDemodulator::windowInUse() const { return sharp_ ? sharpWindow_ : 0; }

QUELM_WIDE_VECTORS void FrequencyDemodulator::measureSnr() {
  // On the rule's window, whichever is in use: its power gain is that of the frequency its own
  // phase step measures. The estimate takes every kSnrStride-th output (counted from the very
  // first), whose noise differs little from its neighbours' (the window spans several), so that
  // it costs a fraction. A block of the estimate that ends at an output sets the window from the
  // next output on, so that where it changes does not hang on how the audio arrives. In passes,
  // as process() goes: the outputs' powers, the outputs counted, their phase steps and
  // compensated powers, then those handed to the estimate a block of it at a time.
  const float* re = smoothing_.firstRe().data();
  const float* im = smoothing_.firstIm().data();
  const std::size_t m = smoothing_.firstRe().size();
  powers_.resize(m);
  float* powers = powers_.data();
  for (std::size_t k = 0; k < m; ++k) powers[k] = re[k] * re[k] + im[k] * im[k];
  // Outputs whose window reaches back into silence (the filter filling) are left out.
  const std::size_t span = smoothing_.span();
  std::size_t sinceSilence = sinceSilence_, counted = 0;
  float before = previousFirst_.re * previousFirst_.re + previousFirst_.im * previousFirst_.im;
  countedAt_.resize(m / kSnrStride + 1);
  std::size_t* at = countedAt_.data();
  const std::size_t phase = static_cast<std::size_t>(outputs_) % kSnrStride;
  std::size_t withSignal = 0;
  for (std::size_t k = 0; k < m; ++k) withSignal += powers[k] > kSilencePower ? 1 : 0;
  if (before > kSilencePower && withSignal == m) {
    // A block with signal throughout (as a picture's is): the outputs counted are every
    // kSnrStride-th from the first whose window lies wholly in signal.
    const std::size_t filling = span > sinceSilence + 1 ? span - sinceSilence - 1 : 0;
    std::size_t k = (kSnrStride - phase) % kSnrStride;
    if (k < filling) k += (filling - k + kSnrStride - 1) / kSnrStride * kSnrStride;
    for (; k < m; k += kSnrStride) at[counted++] = k;
    sinceSilence += m;
  } else {
    for (std::size_t k = 0; k < m; ++k) {
      const bool signal = (powers[k] > kSilencePower) & (before > kSilencePower);
      before = powers[k];
      sinceSilence = signal ? sinceSilence + 1 : 0;
      if ((phase + k) % kSnrStride != 0) continue;
      at[counted] = k;
      counted += sinceSilence >= span ? 1 : 0;
    }
  }
  sinceSilence_ = sinceSilence;
  pairsRe_.resize(2 * counted);
  pairsIm_.resize(2 * counted);
  float* pairRe = pairsRe_.data();
  float* pairIm = pairsIm_.data();
  for (std::size_t c = 0; c < counted; ++c) {
    const std::size_t k = at[c];
    pairRe[2 * c] = k > 0 ? re[k - 1] : previousFirst_.re;
    pairIm[2 * c] = k > 0 ? im[k - 1] : previousFirst_.im;
    pairRe[2 * c + 1] = re[k];
    pairIm[2 * c + 1] = im[k];
  }
  if (m > 0) previousFirst_ = {re[m - 1], im[m - 1]};
  countedSteps_.resize(counted);
  float* steps = countedSteps_.data();
  const float minStep = minStep_, maxStep = maxStep_;
  for (std::size_t c = 0; c < counted; ++c)
    steps[c] = phaseStep(pairRe[2 * c + 1], pairIm[2 * c + 1], pairRe[2 * c], pairIm[2 * c], minStep, maxStep);
  const float* inverse = inverseGain_.data();
  const float toBin = kGainBins / (maxStep - minStep);
  for (std::size_t c = 0; c < counted; ++c) {
    const int bin = std::min(static_cast<int>((steps[c] - minStep) * toBin), kGainBins - 1);
    powers[c] = powers[at[c]] * inverse[bin];
  }
  switches_.clear();
  for (std::size_t c = 0; c < counted;) {
    const std::size_t n = std::min(counted - c, snr_.untilBlockEnd());
    const bool ended = snr_.add(powers + c, n);
    c += n;
    if (!ended) break;
    const std::size_t k = at[c - 1];
    const std::size_t windowBefore = windowInUse();
    if (static_cast<unsigned long long>(outputs_ + static_cast<long long>(k) + 1) * decimation_ >= pendingAt_) {
      takePixelSeconds(pendingSeconds_);
      pendingAt_ = ~0ULL;
    }
    sharp_ = sharpAt(snr_.snrDb(), sharp_);
    if (windowInUse() != windowBefore) switches_.push_back({k + 1, windowInUse()});
  }
}

void FrequencyDemodulator::tuneOscillator(int hz) {
  // The phase reached (in 1/rate turns), then the table over one whole period of the new
  // frequency (the sample rate over its greatest common divisor with it) from that phase on. A
  // phasor turns from one entry to the next, set from the exact phase at every kExactEvery-th,
  // so that a retune to a period of a whole second costs little; the table is then repeated to
  // at least kOscillatorRun entries, so that the mixing runs long.
  const long long rate = sampleRate_;
  // The phase of the next entry set from the exact phase.
  long long phase = (loStart_ + static_cast<long long>(loIndex_) * loHz_) % rate;
  hz = std::clamp(hz, 1, sampleRate_ / 2);
  loHz_ = hz;
  loStart_ = phase;
  loIndex_ = 0;
  const std::size_t period = static_cast<std::size_t>(rate / std::gcd(rate, static_cast<long long>(hz)));
  const std::size_t length = (kOscillatorRun + period - 1) / period * period;
  loCos_.resize(length);
  loSin_.resize(length);
  const double turn = 2 * std::numbers::pi * hz / static_cast<double>(rate);
  const double turnCos = std::cos(turn), turnSin = std::sin(turn);
  double c = 1, sn = 0;
  for (std::size_t j = 0; j < period; ++j) {
    if (j % kExactEvery == 0) {
      const double t = static_cast<double>(phase) / static_cast<double>(rate);
      c = std::cos(2 * std::numbers::pi * t);
      sn = std::sin(2 * std::numbers::pi * t);
      phase = (phase + static_cast<long long>(kExactEvery) * hz) % rate;
    }
    loCos_[j] = static_cast<float>(c);
    loSin_[j] = static_cast<float>(sn);
    const double next = c * turnCos - sn * turnSin;
    sn = sn * turnCos + c * turnSin;
    c = next;
  }
  for (std::size_t j = period; j < length; ++j) {
    loCos_[j] = loCos_[j - period];
    loSin_[j] = loSin_[j - period];
  }
}

void FrequencyDemodulator::retune(double hz, unsigned long long position) {
  retunedHz_ = static_cast<int>(std::lround(kMixHz + hz));
  retuneAt_ = std::max(position, index_);
}

QUELM_WIDE_VECTORS void FrequencyDemodulator::mix(const float* samples, std::size_t from, std::size_t to) {
  if (zeroPair_) {
    // A DC offset lands on the mixing frequency below the signal, which the shorter sums reject
    // less: a high-pass with its pole below 1 Hz takes it out first.
    float* x = blocked_.data();
    float last = lastInput_, out = lastBlocked_;
    for (std::size_t i = from; i < to; ++i) {
      out = samples[i] - last + kDcPole * out;
      last = samples[i];
      x[i] = out;
    }
    lastInput_ = last;
    lastBlocked_ = out;
    samples = x;
  }
  const std::size_t length = loCos_.size();
  std::size_t j = loIndex_;
  for (std::size_t i = from; i < to;) {
    const std::size_t run = std::min(to - i, length - j);
    const float* x = samples + i;
    const float* c = loCos_.data() + j;
    const float* s = loSin_.data() + j;
    float* re = mixedRe_.data() + i;
    float* im = mixedIm_.data() + i;
    for (std::size_t t = 0; t < run; ++t) {
      re[t] = x[t] * c[t];
      im[t] = -x[t] * s[t];
    }
    i += run;
    j += run;
    if (j == length) j = 0;
  }
  loIndex_ = j;
}

QUELM_WIDE_VECTORS void FrequencyDemodulator::process(const float* samples, std::size_t n) {
  // In passes over the block, each with its state in locals, so that it stays in registers
  // instead of going to memory at every sample, and each doing the same to many values, which
  // the processor does several at a time. First mixed down, then summed in blocks (the
  // decimation), then low-passed: the low-rate outputs.
  mixedRe_.resize(n);
  mixedIm_.resize(n);
  blocked_.resize(n);
  if (retuneAt_ >= index_ && retuneAt_ < index_ + n) {
    const std::size_t at = static_cast<std::size_t>(retuneAt_ - index_);
    mix(samples, 0, at);
    tuneOscillator(retunedHz_);
    retuneAt_ = ~0ULL;
    mix(samples, at, n);
  } else {
    mix(samples, 0, n);
  }
  blockRe_.clear();
  blockIm_.clear();
  {
    const std::size_t decimation = static_cast<std::size_t>(decimation_);
    const float* re = mixedRe_.data();
    const float* im = mixedIm_.data();
    // The block begun before, then whole blocks, then the beginning of the next.
    std::size_t i = 0;
    for (; i < n && inBlock_ > 0; ++i) {
      block_.re += re[i];
      block_.im += im[i];
      if (static_cast<std::size_t>(++inBlock_) == decimation) {
        blockRe_.push_back(block_.re);
        blockIm_.push_back(block_.im);
        block_ = {};
        inBlock_ = 0;
      }
    }
    const std::size_t whole = (n - i) / decimation, first = blockRe_.size();
    blockRe_.resize(first + whole);
    blockIm_.resize(first + whole);
    float* outRe = blockRe_.data() + first;
    float* outIm = blockIm_.data() + first;
    if (decimation == 4)
      sumBlocks<4>(re + i, im + i, whole, outRe, outIm);
    else
      sumBlocks(re + i, im + i, whole, decimation, outRe, outIm);
    for (i += whole * decimation; i < n; ++i, ++inBlock_) {
      block_.re += re[i];
      block_.im += im[i];
    }
  }
  smoothing_.filter(blockRe_, blockIm_);
  measureSnr();
  std::size_t from = 0;
  for (const Switch& s : switches_) {
    smoothing_.filterSelected(from, s.at);
    smoothing_.select(s.window);
    from = s.at;
  }
  smoothing_.filterSelected(from, blockRe_.size());
  // The phase step from each output to the next: the angle of z times the conjugate of the one
  // before.
  const std::size_t m = smoothing_.re().size();
  steps_.resize(m);
  if (m > 0) {
    const float* re = smoothing_.re().data();
    const float* im = smoothing_.im().data();
    float* steps = steps_.data();
    const float minStep = minStep_, maxStep = maxStep_;
    steps[0] = phaseStep(re[0], im[0], previous_.re, previous_.im, minStep, maxStep);
    for (std::size_t i = 1; i < m; ++i) steps[i] = phaseStep(re[i], im[i], re[i - 1], im[i - 1], minStep, maxStep);
    previous_ = {re[m - 1], im[m - 1]};
  }
  outputSteps();
  index_ += n;
}

QUELM_WIDE_VECTORS void FrequencyDemodulator::outputSteps() {
  // Each phase step with signal is replaced by the median of it and the steps with signal before
  // it, and its period goes into the running sums. Medians and periods are taken for the whole
  // block first, side by side.
  const std::size_t held = static_cast<std::size_t>(median_ - 1), length = held + 1;
  const std::size_t before = window_.size();
  std::size_t withSignal = 0;
  for (const float step : steps_) withSignal += step != kNoSignal ? 1 : 0;
  const bool allSignal = withSignal == steps_.size();
  if (allSignal) {
    window_.insert(window_.end(), steps_.begin(), steps_.end());
  } else {
    window_.resize(before + steps_.size());
    withSignal = 0;
    for (const float step : steps_) {
      window_[before + withSignal] = step;
      withSignal += step != kNoSignal ? 1 : 0;
    }
    window_.resize(before + withSignal);
  }
  const std::size_t count = window_.size() - held;
  periods_.resize(count);
  const float* w = window_.data();
  float* periods = periods_.data();
  if (length == 5) {
    for (std::size_t j = 0; j < count; ++j) periods[j] = median5(w + j);
  } else if (length == 3) {
    for (std::size_t j = 0; j < count; ++j) periods[j] = median3(w[j], w[j + 1], w[j + 2]);
  } else {
    for (std::size_t j = 0; j < count; ++j) {
      std::array<float, kMaxMedian> sorted{};
      std::copy_n(w + j, length, sorted.begin());
      std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(length / 2),
                       sorted.begin() + static_cast<std::ptrdiff_t>(length));
      periods[j] = sorted[length / 2];
    }
  }
  const float mixHz = static_cast<float>(kMixHz), toHz = toHz_;
  for (std::size_t j = 0; j < count; ++j) periods[j] = 1.0f / (mixHz + periods[j] * toHz);
  // The running sums: the period's is one chain of additions, the count's a whole number (with
  // signal throughout, its value at each step without counting).
  double steps = total_.steps, period = total_.period;
  const std::size_t mask = history_.size() - 1, n = steps_.size(), first = static_cast<std::size_t>(outputs_);
  Running* history = history_.data();
  if (allSignal) {
    for (std::size_t k = 0; k < n; ++k) {
      period += periods[k];
      history[(first + k) & mask] = {steps + static_cast<double>(k + 1), period};
    }
    steps += static_cast<double>(n);
  } else {
    std::size_t next = 0;
    for (std::size_t k = 0; k < n; ++k) {
      if (steps_[k] != kNoSignal) {
        steps += 1;
        period += periods[next++];
      }
      history[(first + k) & mask] = {steps, period};
    }
  }
  const float* outRe = smoothing_.firstRe().data();
  const float* outIm = smoothing_.firstIm().data();
  Baseband* kept = outputsHeld_.data();
  for (std::size_t k = 0; k < n;) {
    // In runs that do not wrap round the history, so that many are taken side by side.
    const std::size_t at = (first + k) & mask, run = std::min(n - k, mask + 1 - at);
    for (std::size_t r = 0; r < run; ++r) kept[at + r] = {outRe[k + r], outIm[k + r]};
    k += run;
  }
  total_ = {steps, period};
  outputs_ += static_cast<long long>(n);
  window_.erase(window_.begin(), window_.end() - static_cast<std::ptrdiff_t>(held));
}

[[gnu::always_inline]] inline FrequencyDemodulator::Running FrequencyDemodulator::runningAt(double u, double first,
                                                                                         long long last,
                                                                                         bool& final) const {
  u = std::clamp(u, first, static_cast<double>(last));
  const long long i = static_cast<long long>(u);  // u is not negative: its whole part
  constexpr std::size_t kMask = (std::size_t{1} << kHistoryBits) - 1;
  const Running& a = history_[static_cast<std::size_t>(i) & kMask];
  final = i < last;
  if (!final) return a;
  const Running& b = history_[static_cast<std::size_t>(i + 1) & kMask];
  const double f = u - static_cast<double>(i);
  return {a.steps + f * (b.steps - a.steps), a.period + f * (b.period - a.period)};
}

double FrequencyDemodulator::meanHalfPeriod(double from, double to) const {
  // Step m ends with the block that ends at sample (m + 1) x decimation.
  // Every window delays the signal by the longest one's half span: the steps are read that much
  // later than the rule's window would have them.
  const double delay = static_cast<double>(extraDelay_);
  double a = from * stepsPerSample_ - 1 + delay, b = to * stepsPerSample_ - 1 + delay;
  if (b - a < 1) {
    const double middle = (a + b) / 2;
    a = middle - 0.5;
    b = middle + 0.5;
  }
  if (outputs_ == 0) return 0;
  constexpr long long kHeld = 1LL << kHistoryBits;
  const long long last = outputs_ - 1;
  const double first = outputs_ > kHeld ? static_cast<double>(outputs_ - kHeld) : 0.0;
  // The sums kept stay as they were while their steps are held.
  const bool kept = lastEnd_ >= first;
  bool final = false;
  const Running ra = kept && a == lastEnd_ ? lastEndSums_ : runningAt(a, first, last, final);
  Running rb;
  if (kept && b == lastEnd_) {
    rb = lastEndSums_;
  } else {
    rb = runningAt(b, first, last, final);
    if (final && b >= first) {
      lastEnd_ = b;
      lastEndSums_ = rb;
    }
  }
  const double steps = rb.steps - ra.steps;
  if (steps < 0.5) return 0;
  return (rb.period - ra.period) / steps / 2;
}

double FrequencyDemodulator::tonePower(double from, double to, double hz) const {
  const long long first = std::max(0LL, outputs_ - static_cast<long long>(outputsHeld_.size()));
  const long long a = std::max(first, static_cast<long long>(std::ceil(from / decimation_ - 1)) + extraDelay_);
  const long long b = std::min(outputs_ - 1, static_cast<long long>(std::floor(to / decimation_ - 1)) + extraDelay_);
  if (b <= a) return 0;
  // The tone's phasor turned on by a recurrence (in double precision it drifts far less than a
  // bit's outputs could tell).
  const double w = 2 * std::numbers::pi * (hz - kMixHz) / lowRate_;
  const double cw = std::cos(w), sw = std::sin(w);
  double pr = 1, pi = 0, re = 0, im = 0;
  const std::size_t mask = outputsHeld_.size() - 1;
  for (long long n = a; n <= b; ++n) {
    const Baseband z = outputsHeld_[static_cast<std::size_t>(n) & mask];
    re += z.re * pr + z.im * pi;
    im += z.im * pr - z.re * pi;
    const double nr = pr * cw - pi * sw;
    pi = pr * sw + pi * cw;
    pr = nr;
  }
  const double count = static_cast<double>(b - a + 1);
  return (re * re + im * im) / (count * count);
}

}  // namespace quelm::platform
