/*
 * Checks the order in which keys reach a reader: the single push-back slot is read before the
 * keyboard's own keys. Both hold state beyond one test, so the fixture resets them first.
 */
#include <gtest/gtest.h>

#include "core/key_input.h"
#include "platform/keyboard.h"

namespace quelm {
namespace {

class KeyInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::resetKeyboard();
    resetKeyInput();
  }
};

TEST_F(KeyInputTest, PushedBackKeyIsReadFirstAndASecondOneIsLost) {
  platform::pressKey({'a'});
  pushBackKey('L');
  pushBackKey('S');  // the slot is full: lost
  EXPECT_TRUE(keyWaiting());
  EXPECT_EQ(readKey(), 'L');
  EXPECT_EQ(readKey(), 'a');
  EXPECT_FALSE(keyWaiting());
}

TEST_F(KeyInputTest, WaitKeyReadsExtendedKeysAsTwoBytes) {
  platform::pressKey({0, platform::scan::kF1});
  EXPECT_EQ(waitKey(), 0);
  EXPECT_EQ(waitKey(), platform::scan::kF1);
  // The key counts as released only once both its bytes are read.
  EXPECT_TRUE(keyReleased());
}

}  // namespace
}  // namespace quelm
