// A station brought up as start-up does, on a headless 32-bit screen, in a fresh folder, with
// the exit path caught instead of ending the test program.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "temp_dir.h"

namespace quelm::testing {

// Thrown by the exit path's last step in tests.
struct StationExited {
  int code;
};

class StationTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Presses keys given by their script names ("T", "Alt-X", "Return", ...).
  void press(std::initializer_list<const char*> names);
  // Runs the main loop until every pressed key has been taken.
  void runKeys();
  uint32_t pixel(int x, int y);
  InTempDir dir;
};

}  // namespace quelm::testing
