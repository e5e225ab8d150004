#include "platform/audio_spectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quelm::platform {

namespace {

// The window: 512 samples after the audio is averaged down to about 12 kHz (a 43 ms window,
// 23 Hz between the first zeros of neighbouring frequencies), enough for 2.5 kHz.
constexpr std::size_t kWindow = 512;
constexpr int kWindowRate = 12000;
constexpr std::size_t kRing = std::size_t{1} << 14;  // the window's samples at up to 192 kHz
constexpr double kRowSeconds = 0.040;

struct SpectrumTap {
  bool on = false;
  int rate = 0;
  std::vector<float> ring = std::vector<float>(kRing);
  std::size_t written = 0;
  std::size_t sinceRow = 0;  // samples since the last row
  std::vector<float> hann;
  std::vector<float> windowed;
};

SpectrumTap tap;

// The last kWindow x `step` samples averaged `step` at a time, under the Hann window.
void fillWindow(std::size_t step) {
  if (tap.hann.empty())
    for (std::size_t i = 0; i < kWindow; ++i)
      tap.hann.push_back(static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (kWindow - 1))));
  tap.windowed.resize(kWindow);
  const std::size_t start = tap.written - kWindow * step;
  for (std::size_t i = 0; i < kWindow; ++i) {
    float sum = 0;
    for (std::size_t k = 0; k < step; ++k) sum += tap.ring[(start + i * step + k) % kRing];
    tap.windowed[i] = sum / static_cast<float>(step) * tap.hann[i];
  }
}

}  // namespace

void tapReceiveSpectrum(bool on) {
  tap = SpectrumTap{};
  tap.on = on;
}

void noteReceivedAudio(const float* samples, std::size_t n, int sampleRate) {
  if (!tap.on) return;
  tap.rate = sampleRate;
  for (std::size_t i = 0; i < n; ++i) tap.ring[(tap.written + i) % kRing] = samples[i];
  tap.written += n;
  tap.sinceRow += n;
}

bool nextSpectrumRow(double lowHz, double highHz, int columns, std::vector<float>& levels) {
  if (!tap.on || tap.rate == 0) return false;
  const std::size_t step = std::max<std::size_t>(1, static_cast<std::size_t>(tap.rate / kWindowRate));
  const auto rowSamples = static_cast<std::size_t>(kRowSeconds * tap.rate);
  if (tap.written < kWindow * step || tap.sinceRow < rowSamples) return false;
  // A backlog of more than a quarter second (the station was busy) is skipped: the waterfall
  // shows the present.
  if (tap.sinceRow > 6 * rowSamples) tap.sinceRow = rowSamples;
  tap.sinceRow -= rowSamples;
  fillWindow(step);
  const double rate = static_cast<double>(tap.rate) / static_cast<double>(step);
  levels.assign(static_cast<std::size_t>(columns), 0.0f);
  for (int c = 0; c < columns; ++c) {
    // Goertzel's recursion for the one frequency of this column.
    const double hz = lowHz + (highHz - lowHz) * c / (columns - 1);
    const float k = static_cast<float>(2 * std::cos(2 * std::numbers::pi * hz / rate));
    float s1 = 0, s2 = 0;
    for (float x : tap.windowed) {
      const float s0 = x + k * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    const double power = static_cast<double>(s1) * s1 + static_cast<double>(s2) * s2 - static_cast<double>(k) * s1 * s2;
    // A full-scale sine gives amplitude x window sum / 2 = kWindow / 4.
    const double amplitude = std::sqrt(std::max(power, 0.0)) / (kWindow / 4.0);
    levels[static_cast<std::size_t>(c)] = static_cast<float>(20 * std::log10(amplitude + 1e-9));
  }
  return true;
}

}  // namespace quelm::platform
