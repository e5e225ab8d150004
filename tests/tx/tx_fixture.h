// A clean station for transmitter tests: a 32-bit headless screen, the default configuration
// with the grey ramp off, no transmit output, the station's own behaviour on the air (on_air =
// original; a test of today's behaviour sets standard), a fresh transmitter, PC model and
// virtual clock.
// Runs record every slot request (with the row and column it was made for) and every half
// period the tone generator put out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/pc_model.h"

namespace quelm::testing {

struct SlotRequest {
  uint16_t divisor;
  uint16_t length;
  uint16_t txRow;
  uint16_t column;
};

struct Sent {
  std::vector<SlotRequest> slots;
  std::vector<platform::ToneHalfPeriod> halves;
  char result = 0;
  uint64_t counts = 0;  // virtual time the transmission took
};

struct Colour {
  uint8_t r, g, b;
};

class TransmitterTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Paints the TX window, columns 0 to 318 of picture rows 0 to 255.
  void paint(const std::function<Colour(int x, int row)>& colour);
  void fill(Colour c);
  // The TX window as 0x00RRGGBB, row by row.
  std::vector<uint32_t> txWindow();

  // Runs `action` once during the next transmission, at the first tone edge where `condition`
  // holds (presses of keys, snapshots of the screen).
  void when(std::function<bool()> condition, std::function<void()> action);
  // ... once the virtual clock has reached `count` counts after the transmission's start.
  void at(uint64_t count, std::function<void()> action);
  void pressKey(const char* name);

  // transmit() in `mode`, recording what it sent.
  Sent transmitIn(int mode);
  // The machine and the transmitter as at program start, the virtual clock at 0.
  void restartMachine();
};

// The slot requests of TX row `row`, in order.
std::vector<SlotRequest> slotsOfRow(const Sent& sent, uint16_t row);

}  // namespace quelm::testing
