// The header label: the callsign on blue, the grey ramp with the header text, and the Robot
// modes' label one label row lower under a grey band.
#include <cstring>
#include <string>
#include <vector>

#include "core/station_config.h"
#include "core/station_state.h"
#include "gfx/pixel_access.h"
#include "platform/settings.h"
#include "tx/header_label.h"
#include "tx_fixture.h"

namespace quelm::testing {
namespace {

class HeaderLabel : public TransmitterTest {};

uint32_t rampGrey(int i, int w) {
  uint32_t g = (static_cast<uint32_t>(i) * 256 / static_cast<uint32_t>(300 - w)) & 0x1F0;
  if (g > 255) g = 255;
  return g << 16 | g << 8 | g;
}

TEST_F(HeaderLabel, CallsignBoxGreyRampAndHeaderText) {
  struct Case {
    int mode;
    const char* callsign;
    bool greyRamp;
    int labelRow;
  };
  const Case cases[] = {{0, "N0CALL", true, 182}, {11, "DL1AB/P", true, 182}, {0, "N0CALL", false, 182},
                        {22, "N0CALL", true, 195}, {16, "N0CALL", false, 195}};
  constexpr uint32_t kPicture = 0x102030, kBlue = 0x0000FF, kGrey = 0x808080;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    fill({0x10, 0x20, 0x30});
    WorkingConfig& config = workingConfig();
    config.callsign = {};
    std::strcpy(config.callsign.data(), c.callsign);
    config.stationFlags = static_cast<uint16_t>(c.greyRamp ? config.stationFlags | kFlagGreyScale
                                                           : config.stationFlags & ~kFlagGreyScale);
    std::strcpy(station().headerText.data(), "CQ");
    drawHeaderLabel(c.mode);
    const int w = 9 * static_cast<int>(std::strlen(c.callsign)) + 6;
    const bool robot = c.labelRow != 182;
    EXPECT_EQ(GetPixel(0, c.labelRow), kBlue);
    const bool ramp = c.greyRamp && !robot;
    EXPECT_EQ(GetPixel(w - 1, c.labelRow + 12), kBlue);
    EXPECT_EQ(GetPixel(w, c.labelRow + 12), ramp ? rampGrey(0, w) : kBlue);  // the ramp starts on the box's last column
    EXPECT_EQ(GetPixel(w + 1, c.labelRow + 12), ramp ? rampGrey(1, w) : kPicture);
    if (robot) {
      for (int x : {0, 200, 319}) EXPECT_EQ(GetPixel(x, 182), kGrey);
    }
    if (ramp) {
      for (int i : {40, 100, 160, 200, 318 - w}) EXPECT_EQ(GetPixel(w + i, 190), rampGrey(i, w)) << i;
      int text = 0;
      for (int y = 182; y < 195; ++y)
        for (int x = w + 10; x < w + 28; ++x) text += GetPixel(x, y) != rampGrey(x - w, w);
      EXPECT_GT(text, 10);  // "CQ" written over the ramp
    } else {
      EXPECT_EQ(GetPixel(200, robot ? 195 : 185), kPicture);
    }
    EXPECT_EQ(GetPixel(200, 208), kPicture);
  }
}

// The label is sent with the picture. With on_air standard the TX window has its picture back
// when the transmission ends, whichever rows the mode's label took (the grey ramp, the Robot
// band); with original the label stays in it, as the station always did.
TEST_F(HeaderLabel, StandardGivesTheTxWindowItsPictureBack) {
  workingConfig().stationFlags |= kFlagGreyScale;
  std::strcpy(station().headerText.data(), "CQ");
  for (const char* onAir : {"standard", "original"}) {
    for (int mode : {0, 11, 22}) {
      SCOPED_TRACE(std::string(onAir) + " mode " + std::to_string(mode));
      platform::platformSettings().onAir = onAir;
      restartMachine();
      paint([](int x, int row) { return Colour{static_cast<uint8_t>(x), static_cast<uint8_t>(row), 0x55}; });
      const std::vector<uint32_t> picture = txWindow();
      const int labelRow = mode == 22 ? 195 : 182;
      uint32_t sentLabel = 0;
      at(1000000, [&] { sentLabel = GetPixel(0, labelRow); });
      transmitIn(mode);
      EXPECT_EQ(sentLabel, 0x0000FFu);
      if (std::string(onAir) == "standard") {
        EXPECT_EQ(txWindow(), picture);
      } else {
        EXPECT_EQ(GetPixel(0, labelRow), 0x0000FFu);
      }
    }
  }
}

}  // namespace
}  // namespace quelm::testing
