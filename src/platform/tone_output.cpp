#include "platform/tone_output.h"

#include <cmath>
#include <numbers>

#include "platform/transmit_output.h"
#include "platform/virtual_counter.h"

namespace quelm::platform {

namespace {

constexpr std::size_t kBlockSamples = 4096;

ToneOutput output;

void flush() {
  ToneOutput& o = output;
  if (o.block.empty()) return;
  if (o.sink && !o.sink->write(o.block.data(), o.block.size(), o.error)) o.sink.reset();
  o.block.clear();
}

void put(float sample) {
  output.block.push_back(sample);
  if (output.block.size() >= kBlockSamples) flush();
}

}  // namespace

ToneOutput& toneOutput() { return output; }

void attachToneOutput(std::unique_ptr<AudioSink> sink, double clockCorrectionPpm) {
  output = ToneOutput{};
  if (sink) output.countsPerSample = kCountsPerSecond * (1.0 + clockCorrectionPpm * 1e-6) / sink->sampleRate();
  output.sink = std::move(sink);
  output.origin = virtualCounter().now;
  output.block.reserve(kBlockSamples);
}

void openToneOutput(const PlatformSettings& settings, std::string& message) {
  attachToneOutput(openTransmitSink(settings, message), settings.clockCorrectionPpm);
  output.error = message;
}

void renderToneHalfPeriod(const ToneHalfPeriod& half) {
  ToneOutput& o = output;
  if (!o.sink) return;
  const double start = static_cast<double>(half.start) - static_cast<double>(o.origin);
  const double end = start + half.length;
  const float amplitude = half.audible ? (half.high ? kToneAmplitude : -kToneAmplitude) : 0.0f;
  for (;;) {
    const double t = static_cast<double>(o.nextSample) * o.countsPerSample;
    if (t >= end) break;
    put(t < start ? 0.0f : amplitude * static_cast<float>(std::sin(std::numbers::pi * (t - start) / half.length)));
    ++o.nextSample;
  }
}

bool detachToneOutput(std::string& error) {
  flush();
  if (output.sink && !output.sink->finish(output.error)) output.sink.reset();
  output.sink.reset();
  error = output.error;
  return error.empty();
}

}  // namespace quelm::platform
