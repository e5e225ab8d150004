#include "platform/receive_poll.h"

#include <cmath>

#include "platform/pc_model.h"
#include "platform/virtual_counter.h"

namespace quelm::platform {

namespace {

ReceiveInput input;

constexpr std::size_t kBlockSamples = 512;

uint64_t edgeCount(double position) {
  return input.origin + static_cast<uint64_t>(std::floor(position * input.countsPerSample));
}

// Reads and filters one more block; false when no audio is available now.
bool readBlock() {
  std::size_t got = input.source->read(input.block.data(), input.block.size());
  if (got == 0) return false;
  if (input.nextEdge > 0 && input.nextEdge == input.edges.size()) {
    input.edges.clear();
    input.nextEdge = 0;
  }
  if (input.demodulator == Demodulator::Frequency) {
    input.frequency.process(input.block.data(), got);
    input.coveredUntil = edgeCount(static_cast<double>(input.frequency.position()));
  } else {
    input.comparator.process(input.block.data(), got, input.edges);
    input.coveredUntil = edgeCount(static_cast<double>(input.comparator.position()));
  }
  return true;
}

}  // namespace

ReceiveInput& receiveInput() { return input; }

void attachReceiveSource(std::unique_ptr<AudioSource> source, double clockCorrectionPpm,
                         const ComparatorSettings& comparator, Demodulator demodulator) {
  input = ReceiveInput{};
  input.demodulator = demodulator;
  input.countsPerSample = kCountsPerSecond * (1.0 + clockCorrectionPpm * 1e-6) / source->sampleRate();
  if (demodulator == Demodulator::Frequency)
    input.frequency.configure(source->sampleRate());
  else
    input.comparator.configure(source->sampleRate(), comparator);
  input.source = std::move(source);
  input.origin = input.coveredUntil = virtualCounter().now;
  input.block.resize(kBlockSamples);
}

void detachReceiveSource() { input = ReceiveInput{}; }

double measuredHalfPeriod(uint32_t fromAgo, uint32_t toAgo) {
  if (!input.source) return 0;
  const double now = static_cast<double>(virtualCounter().now - input.origin);
  const double seconds =
      input.frequency.meanHalfPeriod((now - fromAgo) / input.countsPerSample, (now - toAgo) / input.countsPerSample);
  return seconds * input.countsPerSample * input.source->sampleRate();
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
