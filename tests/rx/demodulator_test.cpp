// The edge-timing demodulator: level conversion, the level filter and the two handlers.
#include <gtest/gtest.h>

#include "decode_helpers.h"
#include "platform/pc_model.h"
#include "platform/virtual_counter.h"
#include "rx/demodulator.h"
#include "rx/level_table.h"
#include "rx/line_decoder.h"
#include "rx/receiver_state.h"

namespace quelm {
namespace {

class Demodulator : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::resetStation(0);
    platform::resetPcModel();
    platform::resetVirtualCounter();
    resetReceiver();
    loadReceiveMode(0);
    receiver().decoder.decoderType = 0;  // samples go nowhere
    resetDemodulator();
  }
  // An edge at virtual count t.
  void edgeAt(uint64_t t) {
    platform::virtualCounter().now = t;
    edgeInterrupt();
  }
  DemodulatorState& d() { return receiver().demod; }
};

TEST(LevelTable, RowsEndsAndShape) {
  const std::pair<int, int> rows[] = {{468, 0},   {500, 52},  {519, 80},  {520, 80},   {521, 84},   {522, 84},
                                      {560, 134}, {600, 180}, {627, 207}, {700, 271},  {795, 335},  {796, 335},
                                      {797, 339}, {800, 339}, {850, 367}, {900, 392},  {994, 433},  {1100, 470},
                                      {1200, 499}, {1255, 512}};
  for (auto [p, level] : rows) EXPECT_EQ(kLevelTable[static_cast<std::size_t>(p - kLevelTableFirst)], level) << p;
  for (int p = kLevelTableFirst; p <= kLevelTableLast; ++p) {
    const int v = kLevelTable[static_cast<std::size_t>(p - kLevelTableFirst)];
    if (p > kLevelTableFirst) {
      EXPECT_GE(v, kLevelTable[static_cast<std::size_t>(p - 1 - kLevelTableFirst)]) << p;
    }
    EXPECT_NEAR(v, 816 - 0.32 * 1193180.0 / p, 2.5) << p;
  }
}

TEST_F(Demodulator, MeanHalfPeriodToLevelAndPixel) {
  struct Case {
    uint16_t halfPeriod, correction, level, pixel;
  };
  const Case cases[] = {
      {795, 0, 335, 1}, {519, 0, 80, 255}, {994, 0, 433, 0},
      {3000, 0, 512, 128},  // longer than 1255: the table's end
      {150, 200, 512, 128}, // a correction above the half period wraps to the long end
      {400, 0, 0, 128},     // shorter than 468
  };
  for (const Case& c : cases) {
    receiver().mode.periodCorrection = static_cast<uint8_t>(c.correction);
    d().rawLevel = c.halfPeriod;
    convertSample();
    EXPECT_EQ(d().rawLevel, c.level) << c.halfPeriod;
    EXPECT_EQ(pixelLevel(), c.pixel) << c.halfPeriod;
  }
}

TEST_F(Demodulator, FilterStartsBlackAndSettles) {
  d().rawLevel = 795;
  convertSample();
  EXPECT_EQ(d().filteredLevel, 335);
  for (int i = 0; i < 200; ++i) {
    d().rawLevel = 519;
    convertSample();
  }
  EXPECT_NEAR(d().filteredLevel, 80, 1);
}

TEST_F(Demodulator, SteadyToneGivesItsLevelOnceTheDivisorIsAccountedFor) {
  // Mode 0: 1100 counts a sample, divisor 17 (1088 / 64): the longer mean and the truncated
  // squares about cancel, and a 1500 Hz tone reads as black.
  uint64_t t = 1000;
  for (int i = 0; i < 200; ++i) edgeAt(t += 795);
  EXPECT_GT(d().samples, 100u);
  EXPECT_NEAR(d().rawLevel, 336, 4);
  EXPECT_LE(pixelLevel(), 4);
  EXPECT_EQ(d().lastHalfPeriod, 795);
}

TEST_F(Demodulator, LongHalfPeriodsAreCappedAndFillWholeSamples) {
  uint64_t t = 1000;
  for (int i = 0; i < 20; ++i) edgeAt(t += 795);
  const uint32_t before = d().samples;
  edgeAt(t += 3000);
  EXPECT_EQ(d().lastHalfPeriod, 1255);
  EXPECT_GE(d().samples - before, 2u);
  EXPECT_EQ(d().rawLevel, 512);
  EXPECT_EQ(pixelLevel(), 128);
}

TEST_F(Demodulator, SilenceMakesMidLevelSamplesAtTheTicks) {
  uint64_t t = 1000;
  for (int i = 0; i < 20; ++i) edgeAt(t += 795);
  const uint32_t before = d().samples;
  // No edge for 20 ms and more: the ticks fill the time with samples of 1903 Hz.
  for (uint64_t tick = platform::nextTickAfter(t); tick < t + 3 * platform::kCountsPerTick; tick += platform::kCountsPerTick) {
    platform::virtualCounter().now = tick;
    tickInterrupt();
  }
  EXPECT_GT(d().samples - before, 200u);
  EXPECT_EQ(d().rawLevel, 207);
  EXPECT_LE(d().sampleEnd - d().edgeTime, d().sampleInterval);
}

TEST_F(Demodulator, RebaseKeepsTheTimingWhenTheScaleRunsLow) {
  uint64_t t = 1000;
  for (int i = 0; i < 50; ++i) edgeAt(t += 627);
  const uint16_t level = d().rawLevel;
  // Lower the scale near its bottom, as after half an hour: differences must survive.
  const uint32_t drop = 0xFFF80000u;
  d().tickHigh = static_cast<uint16_t>(d().tickHigh - (drop >> 16));
  d().prevEdgeTime -= drop;
  d().edgeTime -= drop;
  d().sampleEnd -= drop;
  for (int i = 0; i < 400; ++i) {
    if ((t + 627) / platform::kCountsPerTick != t / platform::kCountsPerTick) {
      platform::virtualCounter().now = platform::nextTickAfter(t);
      tickInterrupt();
    }
    edgeAt(t += 627);
  }
  EXPECT_GT(d().tickHigh, 0x8000);
  EXPECT_EQ(d().rawLevel, level);
  EXPECT_EQ(d().lastHalfPeriod, 627);
}

}  // namespace
}  // namespace quelm
