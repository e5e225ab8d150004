/*
 * Renders tones into audio samples, collected in blocks and written to the sink. One shared output
 * holds the sink, the next sample's number and the tone state; attachToneOutput resets it, the
 * render call that matches the chosen rendering fills it, and detachToneOutput drains and closes
 * it. Sample times are computed from the sample number rather than summed up, so rounding does not
 * build up over a long transmission.
 */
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
  // A failed write drops the sink, and later render calls then return at once.
  if (o.sink && !o.sink->write(o.block.data(), o.block.size(), o.error)) {
    o.sink.reset();
    o.lost = true;
  }
  o.block.clear();
}

void put(float sample) {
  output.block.push_back(sample);
  if (output.block.size() >= kBlockSamples) flush();
}

// The signed step lets a count before the origin come out negative: 990 with an origin of 1000
// gives -10.
double sinceOrigin(uint64_t count) { return static_cast<double>(static_cast<int64_t>(count - output.origin)); }

// The phase in turns of the sounding slot tone at `t` counts after the origin.
double slotPhaseAt(double t) {
  const ToneSlot& s = output.slots.front();
  // A full turn takes two half periods: with divisor 500, 250 counts after the start add a quarter
  // turn.
  return output.slotPhase + (t - sinceOrigin(s.start)) / (2.0 * s.divisor);
}

// Renders the slot tones for every sample before `end` counts after the origin.
void renderSlotsUntil(double end) {
  ToneOutput& o = output;
  if (o.slots.empty()) return;
  for (;;) {
    const double t = static_cast<double>(o.nextSample) * o.countsPerSample;
    if (t >= end) break;
    while (o.slots.size() > 1 && sinceOrigin(o.slots[1].start) <= t) {
      // The old tone's phase at the exact start of the next is carried over, which keeps the sine
      // continuous; only the fraction is kept, so 3.25 turns become 0.25.
      const double phase = slotPhaseAt(sinceOrigin(o.slots[1].start));
      o.slotPhase = phase - std::floor(phase);
      o.slots.erase(o.slots.begin());
    }
    const ToneSlot& s = o.slots.front();
    put(s.audible ? kToneAmplitude * static_cast<float>(std::sin(2 * std::numbers::pi * slotPhaseAt(t))) : 0.0f);
    ++o.nextSample;
  }
}

}  // namespace

ToneOutput& toneOutput() { return output; }

void attachToneOutput(std::unique_ptr<AudioSink> sink, double clockCorrectionPpm, ToneRendering rendering) {
  output = ToneOutput{};
  output.rendering = rendering;
  // The rate is read before the sink is moved away. At 48,000 Hz and 0 ppm one sample spans about
  // 49.7 counts.
  if (sink) output.countsPerSample = kCountsPerSecond * (1.0 + clockCorrectionPpm * 1e-6) / sink->sampleRate();
  output.sink = std::move(sink);
  output.origin = virtualCounter().now;
  output.block.reserve(kBlockSamples);
}

void openToneOutput(const PlatformSettings& settings, double clockCorrectionPpm, std::string& message) {
  attachToneOutput(openTransmitSink(settings, message), clockCorrectionPpm,
                   onAirStandard(settings) ? ToneRendering::SlotTones : ToneRendering::HalfPeriods);
  // Set after attaching, which has cleared the error.
  output.error = message;
}

void renderToneHalfPeriod(const ToneHalfPeriod& half) {
  ToneOutput& o = output;
  if (!o.sink || o.rendering != ToneRendering::HalfPeriods) return;
  const double start = static_cast<double>(half.start) - static_cast<double>(o.origin);
  const double end = start + half.length;
  const float amplitude = half.audible ? (half.high ? kToneAmplitude : -kToneAmplitude) : 0.0f;
  for (;;) {
    const double t = static_cast<double>(o.nextSample) * o.countsPerSample;
    if (t >= end) break;
    // Samples in a gap before this half period are silence.
    put(t < start ? 0.0f : amplitude * static_cast<float>(std::sin(std::numbers::pi * (t - start) / half.length)));
    ++o.nextSample;
  }
}

void renderToneSlot(const ToneSlot& slot) {
  ToneOutput& o = output;
  if (!o.sink || o.rendering != ToneRendering::SlotTones) return;
  // A tone cannot begin before samples already rendered with the one before it.
  const double rendered = static_cast<double>(o.nextSample) * o.countsPerSample;
  ToneSlot next = slot;
  if (!o.slots.empty() && sinceOrigin(next.start) < rendered)
    next.start = o.origin + static_cast<uint64_t>(std::ceil(rendered));
  o.slots.push_back(next);
  renderSlotsUntil(sinceOrigin(virtualCounter().now));
}

bool detachToneOutput(std::string& error) {
  ToneOutput& o = output;
  if (o.sink && o.rendering == ToneRendering::SlotTones && !o.slots.empty()) {
    const double now = sinceOrigin(virtualCounter().now);
    renderSlotsUntil(now);
    // The tones announced beyond the present count are not heard; the one sounding goes on to
    // its next zero crossing, so the tone does not end with a click.
    o.slots.resize(1);
    const double phase = slotPhaseAt(now);
    // Zero crossings lie at each half turn. At phase 2.3 the next is 2.5, so with divisor 500 the
    // tone goes on for 0.2 x 1000 = 200 counts.
    renderSlotsUntil(now + (std::ceil(2 * phase) / 2 - phase) * 2.0 * o.slots.front().divisor);
  }
  flush();
  if (output.sink && !output.sink->finish(output.error)) output.sink.reset();
  output.sink.reset();
  error = output.error;
  return error.empty();
}

}  // namespace quelm::platform
