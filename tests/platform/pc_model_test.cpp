// The recorded PC model: timer channel 0, interrupt controllers, the serial port and vectors.
#include <gtest/gtest.h>

#include "platform/pc_model.h"
#include "platform/pc_operations.h"
#include "platform/virtual_counter.h"

namespace quelm::platform {
namespace {

int calls = 0;
// On an 8250, reading the modem status withdraws the interrupt its change raised. The end of
// interrupt then frees the line for the next request.
void countingHandlerWithEoi() {
  ++calls;
  readModemStatus(0x3F8);
  endOfInterrupt(false);
}
void countingHandlerWithoutEoi() {
  ++calls;
  readModemStatus(0x3F8);
}

class PcModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetPcModel();
    resetVirtualCounter();
    calls = 0;
  }
};

TEST_F(PcModelTest, ChannelZeroReadsDownwardLowByteFirst) {
  virtualCounter().now = 0x12345;
  // The counter runs down from 0xFFFF by the low 16 bits of the time: 0x12345 leaves 0x2345 and
  // reads 0xDCBA.
  EXPECT_EQ(readTimerChannel0(), 0xFFFF - 0x2345);
  EXPECT_EQ(channel0At(65536), 0xFFFF);
  EXPECT_EQ(nextTickAfter(0), kCountsPerTick);
  // Strictly after: asked at a tick, it gives the following one.
  EXPECT_EQ(nextTickAfter(kCountsPerTick), 2 * kCountsPerTick);
}

TEST_F(PcModelTest, UartSetUpInOrder) {
  setupUartForReceive(0x2F8);
  PortAccess log[11];
  ASSERT_EQ(recentPortAccesses(log, 11), 11u);
  // Order matters because ports change meaning: 0x80 in 0x2FB opens the divisor latch, so 0x64 and
  // 0x00 set the speed. Writing 0x0F closes it again, and only then does 0x08 in 0x2F9 enable
  // modem status interrupts. The four reads clear what was pending.
  const PortAccess want[11] = {{0x2FC, 0x01, true}, {0x2FB, 0x80, true}, {0x2F8, 0x64, true}, {0x2F9, 0x00, true},
                               {0x2FB, 0x0F, true}, {0x2FC, 0x09, true}, {0x2F9, 0x08, true}, {0x2FA, 0, false},
                               {0x2FE, 0, false},   {0x2FD, 0, false},   {0x2F8, 0, false}};
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(log[i].port, want[i].port) << i;
    EXPECT_EQ(log[i].write, want[i].write) << i;
    // The 0 given for a read is only filler, so values are compared for writes alone.
    if (want[i].write) {
      EXPECT_EQ(log[i].value, want[i].value) << i;
    }
  }
}

TEST_F(PcModelTest, MasksOfBothControllers) {
  enableInterruptLine(0x10, 0);
  EXPECT_EQ(pcModel().first.mask, 0xF8 & ~0x10);
  // The second argument holds bits of the second controller, whose bit 3 is IRQ 8 + 3. Bit 2 of
  // the first, the cascade, must be open too.
  enableInterruptLine(0x04, 0x08);  // IRQ 11
  EXPECT_EQ(pcModel().second.mask, 0xFF & ~0x08);
  EXPECT_EQ(pcModel().first.mask & 0x04, 0);
  disableInterruptLine(0x04, 0x08);
  EXPECT_EQ(pcModel().second.mask, 0xFF);
  EXPECT_EQ(pcModel().first.mask & 0x04, 0) << "the cascade stays open";
  disableInterruptLine(0x10, 0);
  EXPECT_EQ(pcModel().first.mask & 0x10, 0x10);
}

TEST_F(PcModelTest, EdgesReachTheHandlerOnlyWhenEverythingIsEnabled) {
  // Vector 0x0C is 8 + 4, the interrupt of IRQ 4, whose mask bit is 0x10.
  setVector(0x0C, countingHandlerWithEoi);
  comparatorEdge();
  EXPECT_EQ(calls, 0) << "UART not set up";
  setupUartForReceive(0x3F8);
  comparatorEdge();
  EXPECT_EQ(calls, 0) << "line masked";
  enableInterruptLine(0x10, 0);
  EXPECT_EQ(calls, 1) << "the request held while masked comes when the line opens";
  comparatorEdge();
  comparatorEdge();
  EXPECT_EQ(calls, 3);
  {
    // Holds interrupts off until the end of the block, where its destructor lets the waiting
    // request through.
    InterruptsOff off;
    comparatorEdge();
    EXPECT_EQ(calls, 3);
  }
  EXPECT_EQ(calls, 4) << "delivered when interrupts came back on";
}

TEST_F(PcModelTest, WithoutEndOfInterruptTheLineStaysBlocked) {
  setVector(0x0C, countingHandlerWithoutEoi);
  setupUartForReceive(0x3F8);
  enableInterruptLine(0x10, 0);
  comparatorEdge();
  comparatorEdge();
  EXPECT_EQ(calls, 1);
  // The held request is delivered inside this call, so the count is already 2 when it returns.
  endOfInterrupt(false);
  EXPECT_EQ(calls, 2) << "the held request comes after the end of interrupt";
}

TEST_F(PcModelTest, TicksGoToVectorEightAndChainToTheBios) {
  timerTick();
  EXPECT_EQ(pcModel().biosTicks, 1u);
  InterruptHandler bios = getVector(8);
  setVector(8, countingHandlerWithEoi);
  timerTick();
  EXPECT_EQ(calls, 1);
  setVector(8, bios);
  timerTick();
  // Of three ticks the second went to the counting handler, which does not chain, so the BIOS
  // count misses it.
  EXPECT_EQ(pcModel().biosTicks, 2u);
}

}  // namespace
}  // namespace quelm::platform
