/*
 * Turns a picture into audio samples. The mode's timing gives a list of segments for each line;
 * each segment becomes one tone, or one short tone per pixel with the pixel's value as frequency,
 * and a single ToneWriter appends them all. Its running time and phase carry over from tone to
 * tone, so calls must come in the order of transmission. Clock error and noise are applied
 * afterwards to the finished samples, which a MemorySource can then hand out in blocks.
 */
#include "sstv_signal.h"

#include <algorithm>
#include <numbers>
#include <random>

#include "signal_offsets.h"

namespace quelm::testing {

void ToneWriter::tone(double hz, double seconds) {
  hz += offset_;
  const double end = time_ + seconds;
  const double startPhase = phase_;
  const double startTime = time_;
  // The end time, not a rounded count, decides how many samples are written, so fractions carry
  // over. At 48000 Hz a tone of 0.572 ms is 27.456 samples: the first from time 0 gets 28, the
  // next 27, and long pictures do not drift.
  for (std::size_t n = out_.size(); static_cast<double>(n) / rate_ < end; ++n) {
    const double t = static_cast<double>(n) / rate_;
    const double turns = startPhase + hz * (t - startTime);
    out_.push_back(static_cast<float>(amplitude_ * std::sin(2 * std::numbers::pi * (turns - std::floor(turns)))));
  }
  // Advances by the exact duration, not to the last sample, so the next tone joins at the true
  // boundary. Dropping whole turns keeps the number small and the sine precise.
  phase_ = startPhase + hz * seconds;
  phase_ -= std::floor(phase_);
  time_ = end;
}

// The phase stays as it was, so a later tone goes on from where the last one stopped.
void ToneWriter::silence(double seconds) {
  const double end = time_ + seconds;
  while (static_cast<double>(out_.size()) / rate_ < end) out_.push_back(0.0f);
  time_ = end;
}

void writeVisByte(ToneWriter& w, uint8_t byte) {
  w.tone(1900, 0.300);
  w.tone(1200, 0.010);
  w.tone(1900, 0.300);
  w.tone(1200, 0.030);
  for (int bit = 0; bit < 8; ++bit) w.tone((byte >> bit) & 1 ? 1100 : 1300, 0.030);
  w.tone(1200, 0.030);
}

void writeVis(ToneWriter& w, uint8_t code7) {
  int ones = 0;
  for (int bit = 0; bit < 7; ++bit) ones += (code7 >> bit) & 1;
  // Bit 7 makes the number of ones even: code 44 has three, so it is sent as 172.
  writeVisByte(w, static_cast<uint8_t>(code7 | (ones % 2 ? 0x80 : 0)));
}

namespace {

// Black (0) is 1500 Hz and full level (255) is 2300 Hz.
double levelHz(double v) { return 1500 + v * 800.0 / 255.0; }

double luma(const Rgb& p) { return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b; }
// The clamp matters at the extremes: pure red has luma 76.245 and would give about 255.45.
double redDiff(const Rgb& p) { return std::clamp(128 + 0.713 * (p.r - luma(p)), 0.0, 255.0); }
double blueDiff(const Rgb& p) { return std::clamp(128 + 0.564 * (p.b - luma(p)), 0.0, 255.0); }

// Studio levels: luminance 16 + 219/255 of the full range, differences 128 + 224/255 of theirs.
double studio(Part part, double v) {
  // Maps 0 to 16 and 255 to 235.
  if (part == Part::Luma) return 16 + v * 219 / 255;
  if (part == Part::RedDiff || part == Part::BlueDiff || part == Part::AltChroma) return 128 + (v - 128) * 224 / 255;
  // Colours pass unchanged, and so do the PD parts, which scanValue already returns in studio
  // range; scaling them here would apply it twice.
  return v;
}

// PD's studio-range values of a pixel.
double studioLuma(const Rgb& p) { return studio(Part::Luma, luma(p)); }
double studioRedDiff(const Rgb& p) { return studio(Part::RedDiff, redDiff(p)); }
double studioBlueDiff(const Rgb& p) { return studio(Part::BlueDiff, blueDiff(p)); }

// The value of pixel column x of a scan for line y.
double scanValue(Part part, const TestPicture& pic, int line, int x) {
  const Rgb& p = pic.at(x, line);
  switch (part) {
    case Part::Red: return p.r;
    case Part::Green: return p.g;
    case Part::Blue: return p.b;
    case Part::Luma: return luma(p);
    case Part::RedDiff: return redDiff(p);
    case Part::BlueDiff: return blueDiff(p);
    case Part::AltChroma: {  // the pair's mean: R-Y on the even line, B-Y on the odd one
      const int first = line & ~1;
      const Rgb& a = pic.at(x, first);
      const Rgb& b = pic.at(x, std::min(first + 1, pic.height - 1));
      return line % 2 == 0 ? (redDiff(a) + redDiff(b)) / 2 : (blueDiff(a) + blueDiff(b)) / 2;
    }
    case Part::EvenLuma: return studioLuma(pic.at(x, 2 * line));
    case Part::OddLuma: return studioLuma(pic.at(x, 2 * line + 1));
    case Part::PairRedDiff: return (studioRedDiff(pic.at(x, 2 * line)) + studioRedDiff(pic.at(x, 2 * line + 1))) / 2;
    case Part::PairBlueDiff: return (studioBlueDiff(pic.at(x, 2 * line)) + studioBlueDiff(pic.at(x, 2 * line + 1))) / 2;
    default: return 0;
  }
}

void writeSegments(ToneWriter& w, const std::vector<Segment>& segments, const SstvTiming& t, const TestPicture& pic,
                   int line, bool studioLevels) {
  for (const Segment& s : segments) {
    if (s.part == Part::Tone) {
      w.tone(s.hz, s.ms / 1000);
    } else if (s.part == Part::AltSeparator) {
      w.tone(line % 2 == 0 ? 1500 : 2300, s.ms / 1000);
    } else {
      const double pixel = s.ms / 1000 / t.pixels;
      for (int x = 0; x < t.pixels; ++x) {
        // Picks a source column without blending: a 160-pixel scan of a 320-wide picture takes
        // column 10 for x = 5.
        const int sx = x * pic.width / t.pixels;
        const double v = scanValue(s.part, pic, line, sx);
        w.tone(levelHz(studioLevels ? studio(s.part, v) : v), pixel);
      }
    }
  }
}

}  // namespace

void writePicture(ToneWriter& w, int mode, const TestPicture& picture, int lines, bool studioLevels) {
  const SstvTiming& t = sstvTiming(mode);
  writeSegments(w, t.beforeFirstLine, t, picture, 0, studioLevels);
  const int last = picture.height / rowsPerLine(t) - 1;
  for (int line = 0; line < lines; ++line) writeSegments(w, t.line, t, picture, std::min(line, last), studioLevels);
}

std::vector<float> sstvSignal(int mode, const TestPicture& picture, const SignalOptions& options) {
  const SstvTiming& t = sstvTiming(mode);
  ToneWriter w(options.sampleRate, options.amplitude);
  w.setOffset(options.offsetHz);
  w.silence(options.leadSeconds);
  if (options.vis) writeVis(w, t.visCode);
  writePicture(w, mode, picture, t.lines, options.studioLevels);
  w.silence(options.tailSeconds);
  std::vector<float> samples = std::move(w.samples());
  // Resampling comes before the noise, so the interpolation does not filter the noise.
  if (options.clockPpm != 0) samples = withClockOffset(samples, options.clockPpm);
  if (std::isfinite(options.snrDb)) addNoise(samples, options.sampleRate, options.amplitude, options.snrDb, options.seed);
  return samples;
}

void addNoise(std::vector<float>& samples, int sampleRate, double amplitude, double snrDb, unsigned seed) {
  const double signalPower = amplitude * amplitude / 2;
  const double noiseIn3k = signalPower / std::pow(10, snrDb / 10);
  // White noise spreads evenly up to half the sample rate, so its total power is the 3 kHz share
  // scaled up. At amplitude 0.5, 20 dB and 48000 Hz: 0.125 / 100 * 8 = 0.01, a sigma of 0.1.
  const double sigma = std::sqrt(noiseIn3k * (sampleRate / 2.0) / 3000.0);
  std::mt19937 rng(seed);
  std::normal_distribution<float> noise(0, static_cast<float>(sigma));
  for (float& s : samples) s += noise(rng);
}

std::size_t MemorySource::read(float* out, std::size_t max) {
  // The position never passes the size, so the subtraction cannot wrap; at the end the read
  // returns 0.
  const std::size_t n = std::min(max, samples_.size() - pos_);
  std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(pos_), n, out);
  pos_ += n;
  return n;
}

}  // namespace quelm::testing
