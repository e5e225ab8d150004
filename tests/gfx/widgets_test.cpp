/*
 * Checks the size, drawing and key handling of text windows, dialogs and the small screen markers.
 * Window texts are passed as one block of lines, each closed by a zero byte, together with the
 * number of lines. A dialog saves the screen beneath it, waits for keys and puts the screen back,
 * so keys are either queued before the call or pressed from an idle driver that runs during the
 * wait.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/key_input.h"
#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "gfx/widgets.h"
#include "platform/idle.h"
#include "platform/keyboard.h"
#include "test_display.h"

namespace quelm {
namespace {

class Widgets : public ::testing::Test {
 protected:
  // Widget state and key input outlive a test, so they are reset here. Extended memory is needed
  // because a dialog keeps the covered part of the screen there.
  void SetUp() override {
    ASSERT_TRUE(testing::openTestDisplay(0x112, 32));
    testing::openTestXms(4096);
    resetWidgets();
    resetKeyInput();
    platform::resetKeyboard();
  }
  // The idle driver holds references to local variables of the test that set it, so it must be
  // gone before another test waits for a key.
  void TearDown() override { platform::setIdleDriver(nullptr); }
};

// The block carries no count of its own. Callers pass data() on, so they have to keep the string
// alive while the widget uses it.
std::string lines(std::vector<std::string> texts) {
  std::string out;
  for (const auto& t : texts) {
    out += t;
    out.push_back('\0');
  }
  return out;
}

TEST_F(Widgets, ExitQuestionGeometryAndCellMoves) {
  const std::string exitLines = lines({" Exit to DOS ? ", "  Yes     No   "});
  // 15 characters of 7 pixels plus 19 for the surround make 124. The 41 characters of the next
  // test give 287 + 19 = 306 in the same way.
  EXPECT_EQ(TextWindowWidth(exitLines.data()), 124);
  EXPECT_EQ(TextWindowHeight(exitLines.data(), 2), 42);

  // The dialog is looked at from inside its key wait: after two Rights cell 1 is framed.
  std::vector<uint32_t> seen;
  int step = 0;
  platform::setIdleDriver([&] {
    // Overwritten on each wait. The last look is on the third run, after both Rights were handled
    // and before Return is pressed.
    seen = {GetPixel(112, 323), GetPixel(162, 323), GetPixel(100, 300), GetPixel(224, 342)};
    if (step < 2) platform::pressKey({0, platform::scan::kRight});  // the second changes nothing
    else platform::pressKey({kKeyReturn});
    ++step;
  });
  FillRect(0, 0, 639, 479, 10, 20, 30);
  EXPECT_EQ(ChoiceDialog(exitLines.data(), 100, 300, 2, 2, 1), 1);
  EXPECT_EQ(seen[0], 0x808080u);  // the old cell's frame erased to grey
  EXPECT_EQ(seen[1], 0x404040u);  // the new cell framed sunken
  EXPECT_EQ(seen[2], 0x808080u);
  EXPECT_EQ(seen[3], 0x808080u);
  EXPECT_EQ(GetPixel(100, 300), 0x0A141Eu);  // the screen under the window is back
  EXPECT_EQ(GetPixel(224, 342), 0x0A141Eu);
}

TEST_F(Widgets, SelectionWindowExampleSize) {
  std::vector<std::string> texts(8, std::string(41, 'x'));
  texts[3] = std::string(41, '-');
  const std::string l = lines(texts);
  EXPECT_EQ(TextWindowWidth(l.data()), 306);
  EXPECT_EQ(TextWindowHeight(l.data(), 8), 107);
  // Queued before the dialog opens, so its first wait finds the key at once; Escape gives -1.
  platform::pressKey({kKeyEscape});
  EXPECT_EQ(ChoiceDialog(l.data(), 10, 10, 8, 2, 5), -1);
}

TEST_F(Widgets, ErrorWindowLinesFor27And40Characters) {
  const std::string m27(27, 'a');
  std::string l = ErrorWindowLines(m27.c_str());
  // The key prompt has 27 characters and sets the least width; with the closing zero byte a line
  // takes 28. A longer message widens all three lines, as 40 characters do below.
  ASSERT_EQ(l.size(), 3u * 28);
  EXPECT_EQ(std::string(l.data()), "        ERROR WINDOW       ");
  EXPECT_EQ(std::string(l.data() + 28), m27);
  EXPECT_EQ(std::string(l.data() + 56), "Press any key to continue..");

  const std::string m40(40, 'b');
  l = ErrorWindowLines(m40.c_str());
  ASSERT_EQ(l.size(), 3u * 41);
  EXPECT_EQ(std::string(l.data()), std::string(14, ' ') + "ERROR WINDOW" + std::string(14, ' '));
  EXPECT_EQ(std::string(l.data() + 41), m40);
  // 13 spaces are left over here, 6 in front and 7 behind.
  EXPECT_EQ(std::string(l.data() + 82), std::string(6, ' ') + "Press any key to continue.." + std::string(7, ' '));

  l = ErrorWindowLines("File write error(3)");
  EXPECT_EQ(std::string(l.data() + 28), "    File write error(3)    ");
}

TEST_F(Widgets, LabelBoxStylesLampsAndMarker) {
  LabelBox b;
  b.x = 10;
  b.y = 10;
  b.width = 68;
  b.height = 22;
  b.style = 129;
  b.border = 2;
  b.textDx = 12;
  b.textDy = 4;
  b.text = "Mode ";
  DrawLabelBox(b);
  EXPECT_EQ(GetPixel(10, 10), 0x7878B4u);  // raised: top and left light
  // The far corner is 10 + 68 - 1 = 77 and 10 + 22 - 1 = 31, so width and height include the
  // border.
  EXPECT_EQ(GetPixel(77, 31), 0x282850u);  // bottom and right dark
  EXPECT_EQ(GetPixel(12, 12), 0x50508Cu);  // filled face
  // The text starts at 10 + 12 = 22 and a cell is 7 wide, so column 31 already lies under the
  // second letter, which is not underlined.
  EXPECT_EQ(GetPixel(22, 27), 0xFFFFFFu);  // the first cell underlined in the caption colour
  EXPECT_EQ(GetPixel(31, 27), 0x50508Cu);

  DrawIndicator(3, 32, 255, 32);
  // The lamp has dark edges at the top left and light ones at the bottom right, the reverse of the
  // raised box.
  EXPECT_EQ(GetPixel(171, 464), 0x282850u);
  EXPECT_EQ(GetPixel(181, 470), 0x7878B4u);
  EXPECT_EQ(GetPixel(176, 467), 0x20FF20u);

  // Paints the strip in the same grey that a marker leaves behind when it moves on.
  FillRect(319, 181, 320, 438, 64, 64, 64);
  widgetState().rxMarker = RxMarker{182, 255};
  DrawRxMarker(10);
  EXPECT_EQ(GetPixel(319, 191), 0x00FF00u);
  EXPECT_EQ(GetPixel(320, 192), 0x00FF00u);
  EXPECT_EQ(GetPixel(320, 191), 0x404040u);
  DrawRxMarker(11);
  EXPECT_EQ(GetPixel(319, 191), 0x404040u);
  EXPECT_EQ(GetPixel(319, 192), 0x00FF00u);
}

}  // namespace
}  // namespace quelm
