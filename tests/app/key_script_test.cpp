// The pointer commands of key files: what they read, and the line they name when they cannot.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/key_script.h"
#include "platform/mouse_driver.h"

namespace quelm {
namespace {

// One script covers each pointer command, and the steps must come out in the order of its lines.
TEST(KeyScript, PointerCommandsMoveThePointerAndPressAndReleaseItsButtons) {
  std::istringstream in("mouse-move 40 250\nmouse-down left\nmouse-move 200 300 80\nmouse-up left\nmouse-down right\n");
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(parseKeyScript(in, "keys.txt", steps, error)) << error;
  // Fatal on a mismatch, because the checks below index up to steps[4].
  ASSERT_EQ(steps.size(), 5u);
  using Kind = ScriptStep::Kind;
  EXPECT_EQ(steps[0].kind, Kind::PointerMove);
  EXPECT_EQ(steps[0].x, 40);
  EXPECT_EQ(steps[0].y, 250);
  // The first move gives no step count and gets 1; the third line's 80 is taken as written.
  EXPECT_EQ(steps[0].steps, 1);
  EXPECT_EQ(steps[2].steps, 80);
  EXPECT_EQ(steps[1].kind, Kind::PointerButton);
  EXPECT_EQ(steps[1].button, platform::kMouseLeftButton);
  EXPECT_TRUE(steps[1].down);
  EXPECT_FALSE(steps[3].down);
  EXPECT_EQ(steps[4].button, platform::kMouseRightButton);
}

TEST(KeyScript, BadPointerCommandsNameTheirLine) {
  for (const char* line : {"mouse-move 40", "mouse-move a b", "mouse-move 1 2 0", "mouse-move 1 2 3 4",
                           "mouse-down middle", "mouse-up"}) {
    std::istringstream in(std::string("key T\n") + line + "\n");
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(parseKeyScript(in, "keys.txt", steps, error)) << line;
    EXPECT_NE(error.find("keys.txt:2"), std::string::npos) << line << ": " << error;
  }
}

}  // namespace
}  // namespace quelm
