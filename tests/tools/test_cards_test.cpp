// The test cards: what each painter draws, the gradient card set from the fill screen's keys, and
// the callsign caption.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "core/station_config.h"
#include "tools/fill_screen.h"
#include "tools/test_cards.h"
#include "tools_fixture.h"

namespace quelm::testing {
namespace {

class TestCards : public ToolsTest {};

TEST_F(TestCards, GradientCardFollowsTheSettingsSetWithTheArrowKeys) {
  struct Case {
    const char* what;
    std::vector<const char*> keys;  // after selecting the gradient card
    const char* settings;
    std::function<uint32_t(int r)> row;
  };
  std::vector<const char*> plusMinusNine = {"Down", "Right"};  // red "0" down to "+", on to green
  for (int i = 0; i < 10; ++i) plusMinusNine.push_back("Up");  // green "0" up through "9" to "-"
  plusMinusNine.push_back("Right");
  for (int i = 0; i < 4; ++i) plusMinusNine.push_back("Up");  // blue "5" up to "9"
  const Case cases[] = {
      {"default 005", {}, "005", [](int) { return rgb(0, 0, 142); }},
      {"+-9", plusMinusNine, "+-9", [](int r) { return rgb(r, 255 - r, 255); }},
  };
  for (const Case& c : cases) {
    std::memcpy(workingConfig().testCardSettings.data(), "005", 4);
    resetFillScreen();
    press({"Right", "Right"});
    for (const char* k : c.keys) press({k});
    press({"Return"});
    OpenFillScreen();
    EXPECT_STREQ(reinterpret_cast<const char*>(workingConfig().testCardSettings.data()), c.settings) << c.what;
    int wrong = 0;
    for (int r = 0; r < 256; ++r)
      for (int col = 0; col < 319; ++col)
        if (tx(col, r) != c.row(r) && wrong++ == 0)
          ADD_FAILURE() << c.what << ": pixel (" << col << ", " << r << ") is " << std::hex << tx(col, r);
    EXPECT_EQ(wrong, 0) << c.what << ": the gradient card gets no caption";
    EXPECT_TRUE(showsLabel(140, 160, "MONO-COLOR  ")) << c.what;
  }
}

TEST_F(TestCards, EachCardHasItsPixels) {
  struct Case {
    int card, c, r;
    uint32_t colour;
  };
  const Case cases[] = {
      // steps of 32, then 255 from column 280
      {kGrayStepCard, 34, 0, kBlack}, {kGrayStepCard, 35, 0, rgb(32, 32, 32)},
      {kGrayStepCard, 279, 100, rgb(224, 224, 224)}, {kGrayStepCard, 280, 100, kWhite},
      // bars about 40 columns wide: black, blue, red, ... white
      {kColorBarCard, 39, 0, kBlack}, {kColorBarCard, 40, 0, rgb(0, 0, 255)}, {kColorBarCard, 80, 9, rgb(255, 0, 0)},
      {kColorBarCard, 318, 255, kWhite},
      // the three ramps and the grey column
      {kColorTestCard, 255, 88, rgb(255, 0, 0)}, {kColorTestCard, 100, 89, rgb(0, 100, 0)},
      {kColorTestCard, 10, 178, rgb(0, 0, 10)}, {kColorTestCard, 256, 200, rgb(200, 200, 200)},
      // the grid card: top grey, the chequered top and bottom rows, the edges of the bands
      {kGridCard, 0, 30, kBlack}, {kGridCard, 0, 40, kWhite}, {kGridCard, 315, 30, kWhite},
      {kGridCard, 315, 40, kBlack}, {kGridCard, 100, 5, rgb(100, 100, 100)}, {kGridCard, 0, 15, kBlack},
      {kGridCard, 20, 15, kWhite}, {kGridCard, 5, 250, kWhite}, {kGridCard, 25, 250, kBlack},
      // its grid lines and the grey between them
      {kGridCard, 150, 37, kWhite}, {kGridCard, 100, 38, kWhite}, {kGridCard, 105, 38, rgb(100, 100, 100)},
      // its colour bars, grey steps and resolution sweep
      {kGridCard, 45, 62, rgb(0, 0, 255)}, {kGridCard, 85, 62, rgb(255, 0, 0)}, {kGridCard, 245, 62, rgb(255, 255, 0)},
      {kGridCard, 105, 125, rgb(63, 63, 63)}, {kGridCard, 40, 180, kBlack}, {kGridCard, 48, 180, kWhite},
      {kGridCard, 278, 180, kBlack}, {kGridCard, 279, 180, kWhite},
      // stripes 128 pixels wide in the first band, 1 pixel in the last
      {kResolutionCard, 127, 0, kBlack}, {kResolutionCard, 128, 0, kWhite}, {kResolutionCard, 63, 40, kBlack},
      {kResolutionCard, 64, 40, kWhite}, {kResolutionCard, 0, 255, kBlack}, {kResolutionCard, 1, 255, kWhite},
  };
  int painted = -1;
  for (const Case& c : cases) {
    if (c.card != painted) paintTestCard(painted = c.card, "005", "");
    EXPECT_EQ(tx(c.c, c.r), c.colour) << testCardName(c.card) << " (" << c.c << ", " << c.r << ")";
  }
}

TEST_F(TestCards, CallsignStandsInCellsFiveToTwelveOfTheCaptionAtRowThirteen) {
  std::memcpy(workingConfig().callsign.data(), "DL1ABC/P", 9);
  press({"Return"});
  OpenFillScreen();
  const uint32_t blue = rgb(2, 2, 254);
  for (int cell = 5; cell <= 12; ++cell) EXPECT_EQ(tx(20 * cell, 13), blue) << "cell " << cell;
  EXPECT_EQ(tx(259, 42), blue);
  EXPECT_EQ(tx(150, 12), tx(150, 100)) << "the caption begins at picture row 13";
  // Outside the callsign the grey steps show through.
  for (int c : {0, 99, 260, 318}) EXPECT_EQ(tx(c, 20), tx(c, 100)) << "column " << c;
  EXPECT_TRUE(showsLabel(140, 160, "GRAY-STEP   "));
}

}  // namespace
}  // namespace quelm::testing
