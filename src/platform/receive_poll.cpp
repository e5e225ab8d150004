#include "platform/receive_poll.h"

#include <algorithm>
#include <cmath>

#include "platform/audio_spectrum.h"
#include "platform/pc_model.h"
#include "platform/virtual_counter.h"

namespace quelm::platform {

namespace {

ReceiveInput input;
double pixelSeconds = 0;

constexpr std::size_t kBlockSamples = 512;

// A signal passes the comparator's threshold within half a period of its zero crossing; only
// silence or an input hovering about zero keeps a crossing waiting longer. The clock waits for
// a crossing this long at most, and goes on through silence.
constexpr double kLongestEdgeWaitSeconds = 0.02;

uint64_t edgeCount(double position) {
  const auto counts = static_cast<int64_t>(std::floor((position - input.originPosition) * input.countsPerSample));
  return static_cast<uint64_t>(static_cast<int64_t>(input.origin) + counts);
}

double countsPerSample(double clockCorrectionPpm, int sampleRate) {
  return kCountsPerSecond * (1.0 + clockCorrectionPpm * 1e-6) / sampleRate;
}

// The sample position before which every edge (or every measurement) is known: a zero crossing
// that may still become an edge holds it back, for the longest edge wait at most.
double knownPosition() {
  if (input.demodulator == Demodulator::Frequency) {
    const double until = static_cast<double>(input.frequency.measuredUntil());
    if (input.source->ended()) return until;
    return std::max(0.0, until - kMeasureLookAheadSeconds * input.source->sampleRate());
  }
  const double waitLimit = static_cast<double>(input.comparator.position()) -
                           kLongestEdgeWaitSeconds * input.source->sampleRate();
  return std::max(input.comparator.settledPosition(), std::max(waitLimit, 0.0));
}

// The frequency input processes the block in pieces that end at the multiples of the SNR step,
// and notes the SNR there.
void processMeasuring(std::size_t got) {
  std::size_t done = 0;
  while (done < got) {
    const std::size_t at = static_cast<std::size_t>(input.frequency.position() % kSnrStepSamples);
    const std::size_t piece = std::min(got - done, kSnrStepSamples - at);
    input.frequency.process(input.block.data() + done, piece);
    done += piece;
    if (at + piece < kSnrStepSamples) break;
    double db = 0;
    input.snrSteps[input.snrStepsMade++ % kSnrStepsHeld] = input.frequency.measuredSnr(db) ? db : std::nan("");
    double lowest = INFINITY;
    for (std::size_t s = 0; s < std::min(input.snrStepsMade, kSnrStepsHeld); ++s)
      lowest = std::isnan(input.snrSteps[s]) ? -INFINITY : std::min(lowest, input.snrSteps[s]);
    input.snrHeldLowest = lowest;
  }
}

// Reads and filters one more block; false when no audio is available now.
bool readBlock() {
  std::size_t got = input.source->read(input.block.data(), input.block.size());
  if (got == 0) return false;
  noteReceivedAudio(input.block.data(), got, input.source->sampleRate());
  if (input.nextEdge > 0 && input.nextEdge == input.edges.size()) {
    input.edges.clear();
    input.nextEdge = 0;
  }
  if (input.demodulator == Demodulator::Frequency)
    processMeasuring(got);
  else
    input.comparator.process(input.block.data(), got, input.edges);
  input.coveredUntil = edgeCount(knownPosition());
  return true;
}

}  // namespace

ReceiveInput& receiveInput() { return input; }

void attachReceiveSource(std::shared_ptr<AudioSource> source, double clockCorrectionPpm,
                         const ComparatorSettings& comparator, Demodulator demodulator) {
  input = ReceiveInput{};
  input.demodulator = demodulator;
  input.countsPerSample = countsPerSample(clockCorrectionPpm, source->sampleRate());
  input.samplesPerCount = 1 / input.countsPerSample;
  input.sampleRate = source->sampleRate();
  if (demodulator == Demodulator::Frequency) {
    input.frequency.configure(source->sampleRate());
    input.frequency.setPixelSeconds(pixelSeconds);
  } else {
    input.comparator.configure(source->sampleRate(), comparator);
  }
  input.source = std::move(source);
  // The first sample falls on a timer tick, so that the timer meets a recording in the same phase
  // whenever its reception starts, and the station receives it as a headless decode does.
  VirtualCounter& clock = virtualCounter();
  clock.now = (clock.now + kCountsPerTick - 1) / kCountsPerTick * kCountsPerTick;
  input.origin = input.coveredUntil = clock.now;
  input.block.resize(kBlockSamples);
}

void detachReceiveSource() { input = ReceiveInput{}; }

void setReceiveClockCorrection(double clockCorrectionPpm) {
  setReceiveClockCorrection(clockCorrectionPpm, virtualCounter().now);
}

void setReceiveClockCorrection(double clockCorrectionPpm, uint64_t fromCount) {
  if (!input.source) return;
  const double perSample = countsPerSample(clockCorrectionPpm, input.source->sampleRate());
  if (perSample == input.countsPerSample) return;
  const uint64_t at = std::clamp(fromCount, input.origin, virtualCounter().now);
  input.originPosition += static_cast<double>(static_cast<int64_t>(at - input.origin)) / input.countsPerSample;
  input.origin = at;
  input.countsPerSample = perSample;
  input.samplesPerCount = 1 / perSample;
  input.coveredUntil = edgeCount(knownPosition());
}

double measuredHalfPeriod(int64_t fromAgo, int64_t toAgo) {
  if (!input.source) return 0;
  // Sample positions of the interval: counts since the origin, from the origin's position on.
  const double now = static_cast<double>(virtualCounter().now - input.origin);
  const double from = input.originPosition + (now - static_cast<double>(fromAgo)) * input.samplesPerCount;
  const double to = input.originPosition + (now - static_cast<double>(toAgo)) * input.samplesPerCount;
  return input.frequency.meanHalfPeriod(from, to) * input.countsPerSample * input.sampleRate;
}

double measuredHalfPeriodAt(double fromCount, double toCount) {
  if (!input.source) return 0;
  const double origin = static_cast<double>(input.origin), perCount = input.samplesPerCount;
  return input.frequency.meanHalfPeriod(input.originPosition + (fromCount - origin) * perCount,
                                        input.originPosition + (toCount - origin) * perCount) *
         input.countsPerSample * input.sampleRate;
}

bool measuredReceiveSnr(int64_t ago, double& db) {
  if (!input.source || input.demodulator != Demodulator::Frequency || input.snrStepsMade == 0) return false;
  const double now = static_cast<double>(virtualCounter().now - input.origin);
  const double at = input.originPosition + (now - static_cast<double>(ago)) * input.samplesPerCount;
  // Steps held end at multiples of the step up to the position processed, one a step: step s
  // (s whole steps processed) is the one made s-th. None is made before the first whole step.
  if (at < 0) return false;
  const auto step = static_cast<std::size_t>(at / kSnrStepSamples);
  const std::size_t made = input.snrStepsMade;
  if (step > made || made - step >= std::min(made, kSnrStepsHeld)) return false;
  db = input.snrSteps[(step - 1) % kSnrStepsHeld];
  return !std::isnan(db);
}

bool heldReceiveSnrAtLeast(double db) { return input.snrHeldLowest >= db; }

double measuredTonePower(uint32_t fromAgo, uint32_t toAgo, double hz) {
  if (!input.source) return 0;
  const double now = static_cast<double>(virtualCounter().now - input.origin);
  const double from = input.originPosition + (now - fromAgo) / input.countsPerSample;
  const double to = input.originPosition + (now - toAgo) / input.countsPerSample;
  return input.frequency.tonePower(from, to, hz);
}

void retuneReceiveInput(double hz, uint64_t fromCount) {
  if (!input.source) return;
  const double position =
      input.originPosition + static_cast<double>(static_cast<int64_t>(fromCount - input.origin)) / input.countsPerSample;
  input.frequency.retune(hz, static_cast<unsigned long long>(std::max(0.0, std::ceil(position))));
}

void setReceivePixelTime(double seconds, uint64_t fromCount) {
  pixelSeconds = seconds;
  if (!input.source || input.demodulator != Demodulator::Frequency) return;
  const double position =
      input.originPosition + static_cast<double>(static_cast<int64_t>(fromCount - input.origin)) / input.countsPerSample;
  input.frequency.setPixelSeconds(seconds, static_cast<unsigned long long>(std::max(0.0, std::ceil(position))));
}

bool receiveInputUsedUp() {
  return !input.source || (input.source->exhausted() && input.nextEdge == input.edges.size());
}

PollResult pollReceive(uint32_t maxCounts) {
  if (!input.source) return PollResult::Waiting;
  if (pcModel().interruptsOffDepth > 0) return PollResult::More;
  VirtualCounter& clock = virtualCounter();
  const uint64_t target = clock.now + maxCounts;
  const bool measuring = input.demodulator == Demodulator::Frequency;
  for (;;) {
    while (input.nextEdge == input.edges.size() && input.coveredUntil < target && readBlock()) {
    }
    const uint64_t horizon = std::min(target, input.coveredUntil);
    const uint64_t tick = nextTickAfter(clock.now);
    const bool haveEdge = input.nextEdge < input.edges.size();
    const uint64_t edge = haveEdge ? edgeCount(input.edges[input.nextEdge]) : UINT64_MAX;
    if (tick <= edge && tick <= horizon) {
      clock.now = tick;
      if (measuring) comparatorEdge();
      timerTick();
    } else if (haveEdge && edge <= horizon) {
      clock.now = std::max(clock.now, edge);
      ++input.nextEdge;
      comparatorEdge();
    } else {
      clock.now = std::max(clock.now, horizon);
      if (measuring) comparatorEdge();
      break;
    }
  }
  if (input.nextEdge < input.edges.size() || input.coveredUntil > clock.now) return PollResult::More;
  if (input.source->ended()) return PollResult::Ended;
  return PollResult::Waiting;
}

}  // namespace quelm::platform
