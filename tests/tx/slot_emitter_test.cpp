// The slot emitter's contract, timed on the virtual clock: which tone sounds between which
// boundaries, the blend at the boundaries, late requests, and a running time that wraps.
#include <cmath>

#include "platform/pc_model.h"
#include "platform/tone_channel.h"
#include "platform/pc_operations.h"
#include "platform/virtual_counter.h"
#include "tx/blend_divisor.h"
#include "tx/slot_emitter.h"
#include "tx/transmitter_state.h"
#include "tx_fixture.h"

namespace quelm::testing {
namespace {

std::vector<platform::ToneHalfPeriod> halves;
void keepHalf(const platform::ToneHalfPeriod& h) { halves.push_back(h); }

class SlotEmitter : public TransmitterTest {
 protected:
  // The emitter as a transmission starts it, with the tone generator already running at
  // `divisor` from count 0 (as after an earlier transmission).
  EmitterState& start(uint16_t divisor, uint16_t firstLength) {
    halves.clear();
    platform::setToneListener(keepHalf);
    EmitterState& e = transmitter().emitter;
    e.currentDivisor = divisor;
    platform::openToneGate(false);
    platform::programTimerChannel2(divisor);
    e.divisorQueue.fill(795);
    e.timeNow = 0xFFFFFFFF;
    e.lastCount = 0xFFFF;
    e.slotLength = firstLength;
    e.slotBoundary = 0xFFFF0000u - firstLength;
    return e;
  }
  // The boundary the pending request waits for, in virtual counts (the clock started at 0).
  static uint64_t boundary(const EmitterState& e) { return 0xFFFFFFFFu - e.slotBoundary; }
  // The divisors written to channel 2 by the port accesses made since `logCount`.
  static std::vector<uint16_t> divisorsWrittenSince(uint64_t logCount) {
    platform::PortAccess log[platform::PcModel::kLogSize];
    const std::size_t n = platform::recentPortAccesses(log, static_cast<std::size_t>(platform::pcModel().logCount - logCount));
    std::vector<uint16_t> out;
    for (std::size_t i = 0; i + 1 < n; ++i)
      if (log[i].write && log[i].port == 0x42 && log[i + 1].write && log[i + 1].port == 0x42) {
        out.push_back(static_cast<uint16_t>(log[i].value | (log[i + 1].value << 8)));
        ++i;
      }
    return out;
  }
};

TEST_F(SlotEmitter, EachToneSoundsTwoRequestsLaterBetweenItsBoundaries) {
  constexpr int kRequests = 10;
  EmitterState& e = start(795, 20000);
  std::vector<uint64_t> b;
  std::vector<uint16_t> d;
  for (int k = 0; k < kRequests; ++k) {
    e.slotLength = static_cast<uint16_t>(20000 + 1000 * k);
    d.push_back(static_cast<uint16_t>(600 + 40 * k));
    b.push_back(boundary(e));
    emitSlot(d.back());
  }
  b.push_back(boundary(e));
  auto toneBetween = [&](uint64_t from, uint64_t to) {
    std::vector<uint32_t> lengths;
    for (const auto& h : halves)
      if (h.start >= from + 16 && h.start + h.length + 16 <= to) lengths.push_back(h.length);
    return lengths;
  };
  for (uint32_t length : toneBetween(0, b[0])) EXPECT_EQ(length, 795u) << "before B(0)";
  // While request k waits, the time runs up to B(k): the slots of the last two requests are not heard.
  for (int k = 0; k + 1 < kRequests; ++k) {
    const auto lengths = toneBetween(b[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(k) + 1]);
    ASSERT_GT(lengths.size(), 10u);
    const uint32_t expected = k < 2 ? 795 : d[static_cast<std::size_t>(k) - 2];
    for (uint32_t length : lengths) EXPECT_EQ(length, expected) << "between B(" << k << ") and B(" << k + 1 << ")";
  }
}

TEST_F(SlotEmitter, HalfPeriodAfterTheRunningOneIsBlendedByWhereItsEndFallsAgainstTheBoundaries) {
  // The tone generator starts a half period of 1000 at count 0; the emitter sees its end at
  // count 1000 and reads the time 6 counts later, so the half period that has just begun ends
  // at E = 2006.
  constexpr uint32_t kE = 2006, kL = 400;
  struct Case {
    int32_t boundaryFromE;  // B(k) - E
    uint16_t expected;
  };
  const Case cases[] = {
      {300, blendDivisor(700, 800, 300)},  // E before B(k)
      {0, blendDivisor(700, 800, 0)},      // E = B(k): still the first case
      {-static_cast<int32_t>(kL), blendDivisor(800, 900, 0)},
      {-static_cast<int32_t>(2 * kL) + 1, blendDivisor(900, 600, 1)},
      {-static_cast<int32_t>(2 * kL), 600},  // E = B(k) + 2L: the new tone unblended
  };
  for (const Case& c : cases) {
    restartMachine();
    EmitterState& e = start(1000, kL);
    e.divisorQueue = {0, 900, 800, 700};
    e.slotBoundary = 0xFFFFFFFFu - static_cast<uint32_t>(static_cast<int32_t>(kE) + c.boundaryFromE);
    const uint64_t before = platform::pcModel().logCount;
    emitSlot(600);
    const auto written = divisorsWrittenSince(before);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), c.expected) << "B(k) - E = " << c.boundaryFromE;
  }
  EXPECT_EQ(blendDivisor(795, 994, 0), 992);
}

TEST_F(SlotEmitter, LateRequestReturnsAtOnceWithoutWritingTheTimer) {
  EmitterState& e = start(795, 2000);
  for (int k = 0; k < 3; ++k) emitSlot(700);
  platform::runClockUntil(boundary(e) + 5000);
  const uint64_t now = platform::virtualCounter().now, log = platform::pcModel().logCount;
  const uint32_t pending = e.slotBoundary;
  emitSlot(650);
  EXPECT_EQ(platform::virtualCounter().now - now, platform::kTimerLatchCounts);  // one reading of the time
  EXPECT_TRUE(divisorsWrittenSince(log).empty());
  EXPECT_EQ(e.slotBoundary, pending - 2000);
  EXPECT_EQ(e.divisorQueue[1], 650);
  EXPECT_EQ(e.divisorQueue[2], 700);
}

TEST_F(SlotEmitter, KeepsTimeWhenTheRunningTimeWrapsThroughZero) {
  // Half an hour into a repeated transmission the down-counting time passes zero while the next
  // boundary is still ahead of it.
  EmitterState& e = start(795, 5000);
  e.timeNow = 0x0000FFFF;
  e.slotBoundary = e.timeNow - 70000;
  for (int k = 0; k < 20; ++k) emitSlot(700);
  const uint64_t took = platform::virtualCounter().now;
  EXPECT_GE(took, 70000u + 19 * 5000);
  EXPECT_LE(took, 70000u + 19 * 5000 + 1100);
}

TEST_F(SlotEmitter, FirstTransmissionAfterStartBeginsWithOneHalfPeriodOfTheMaximumCount) {
  const Sent first = transmitIn(24);
  ASSERT_GT(first.halves.size(), 2u);
  EXPECT_EQ(first.halves[0].length, 65536u);
  EXPECT_LT(first.halves[1].length, 1100u);
  const uint16_t kept = transmitter().emitter.currentDivisor;
  const Sent second = transmitIn(24);
  EXPECT_EQ(second.halves[0].length, kept);
}

}  // namespace
// In the station's own arithmetic a steady tone's blended half periods come out short (1921 Hz
// for a steady 1903 Hz); the exact root keeps it, and still blends a change as the quadratic
// says.
TEST(ExactBlend, SteadyTonesKeepTheirDivisor) {
  EXPECT_EQ(blendDivisor(627, 627, 300), 621);
  EXPECT_EQ(exactBlendDivisor(627, 627, 300), 627);
  EXPECT_EQ(exactBlendDivisor(994, 795, 994), 994);
  EXPECT_EQ(exactBlendDivisor(795, 994, 0), 994);
  // D = (b + sqrt(b^2 - 4 c (b - a))) / 2 for a = 700, b = 800, c = 300: 760.6
  EXPECT_EQ(exactBlendDivisor(700, 800, 300), 761);
}

}  // namespace quelm::testing
