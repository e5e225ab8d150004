// The line decoder's pieces: screen pixels, the row ring, the Robot colour conversion and the
// half-rate and Robot paths.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/mode_records.h"
#include "decode_helpers.h"
#include "gfx/display_info.h"
#include "rx/line_decoder.h"
#include "rx/line_ring.h"
#include "rx/receiver_state.h"
#include "rx/robot_colour.h"
#include "rx/robot_colour_published.h"
#include "rx/row_format.h"

namespace quelm {
namespace {

class LineDecoder : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::resetStation(0);
    resetReceiver();
  }
  LineRing& ring() { return receiver().ring; }
  uint16_t rowOf(int slot) {
    const auto& s = ring().slots[static_cast<std::size_t>(slot)];
    return static_cast<uint16_t>(s[1280] | s[1281] << 8);
  }
};

TEST_F(LineDecoder, PixelsInTheThreeScreenFormats) {
  struct Case {
    uint16_t vesaMode;
    uint8_t bytesPerPixel;
    std::vector<uint8_t> bytes;
  };
  // (200, 100, 50): 1-5-5-5 0x6586, 5-6-5 0xCB26, and blue-green-red (and zero).
  const Case cases[] = {{kVesaMode15Bit, 2, {0x86, 0x65}}, {kVesaMode16Bit, 2, {0x26, 0xCB}},
                        {kVesaMode24Bit, 3, {50, 100, 200}}, {kVesaMode24Bit, 4, {50, 100, 200, 0}}};
  for (const Case& c : cases) {
    resetReceiver();
    setRowFormat(formatOf(c.vesaMode, c.bytesPerPixel));
    emitPixel(200, 100, 50);
    EXPECT_EQ(ring().ringWritePos, c.bytes.size());
    EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), ring().slots[0].begin())) << c.vesaMode << "/" << int(c.bytesPerPixel);
  }
}

// Pixel by pixel or a row of them at once (a fitted view's row).
TEST_F(LineDecoder, ASlotNeverTakesMoreThanOneRowOfPixels) {
  for (int i = 0; i < 1000; ++i) emitPixel(1, 2, 3);
  EXPECT_EQ(ring().ringWritePos, 1280);
  EXPECT_EQ(rowOf(0), 0);
  EXPECT_EQ(ring().slots[1][0], 0) << "spilled into the next slot";
  const auto pixelByPixel = ring().slots[0];

  resetReceiver();
  std::vector<uint8_t> rgb(3 * 1000);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i % 3 + 1);
  emitPixels(rgb.data(), 300);
  EXPECT_EQ(ring().ringWritePos, 1200);
  emitPixels(rgb.data(), 700);
  EXPECT_EQ(ring().ringWritePos, 1280);
  EXPECT_EQ(ring().slots[0], pixelByPixel);
  EXPECT_EQ(ring().slots[1][0], 0) << "spilled into the next slot";
}

TEST_F(LineDecoder, FullRingDropsTheNewRowAndKeepsThePendingOnes) {
  loadReceiveMode(0);
  for (int row = 0; row < 20; ++row) {
    receiver().decoder.rowCounter = static_cast<uint16_t>(row);
    emitPixel(static_cast<uint8_t>(row), 0, 0);
    publishRow();
  }
  EXPECT_EQ(ring().ringPending, 15);
  EXPECT_EQ(ring().droppedRows, 5u);
  for (int slot = 0; slot < 15; ++slot) {
    EXPECT_EQ(rowOf(slot), slot);
    EXPECT_EQ(ring().slots[static_cast<std::size_t>(slot)][2], slot) << "red of row " << slot;
  }
  EXPECT_EQ(ring().ringWriteSlot, 15);
}

TEST_F(LineDecoder, EndMarkerAndPictureReset) {
  loadReceiveMode(0);
  receiver().decoder.rowCounter = 77;
  receiver().decoder.decoderState = 3;
  endPicture();
  EXPECT_EQ(rowOf(0), 0xFFFF);
  EXPECT_EQ(ring().ringPending, 1);
  EXPECT_EQ(receiver().decoder.rowCounter, 0);
  EXPECT_EQ(receiver().decoder.decoderState, 1);
  EXPECT_EQ(receiver().requests.lamp[kLampSync], 2);
}

TEST_F(LineDecoder, RowTenPutsTheVisLampOut) {
  loadReceiveMode(0);
  postLamp(kLampVis, 2);
  receiver().decoder.rowCounter = 10;
  publishRow();
  EXPECT_EQ(receiver().requests.lamp[kLampVis], 0);
  EXPECT_EQ(receiver().requests.lampRefresh, 1);
}

TEST(RobotColour, Conversion) {
  EXPECT_EQ(robotRed(100, 134, kOwnChromaZero), 100);
  EXPECT_EQ(robotBlue(100, 134, kOwnChromaZero), 100);
  EXPECT_EQ(robotRed(100, 128, kOwnChromaZero), 92);        // 100 - 6 x 7 / 5
  EXPECT_EQ(robotGreen(100, 100, 100), 95);
  EXPECT_EQ(robotRed(200, 255, kOwnChromaZero), 255);       // capped
  EXPECT_EQ(robotRed(10, 0, kOwnChromaZero), 0);            // 10 - 187 stays at 0
  EXPECT_EQ(robotBlue(100, 144, kOwnChromaZero), 118);      // 100 + 10 x 9 / 5
  EXPECT_EQ(robotGreen(10, 255, 0), 0);      // R / 3 above Y
  EXPECT_EQ(robotGreen(255, 0, 0), 255);     // capped
}

// The published conversion keeps grey grey (where the station's own arithmetic gives green
// 5 % low) and reaches the corners of the colour cube, in both level ranges.
TEST(RobotColour, PublishedConversion) {
  struct Case {
    uint8_t y, redDifference, blueDifference;
    bool studio;
    RobotRgb expected;
  };
  for (const Case& c : {Case{100, 128, 128, false, {100, 100, 100}}, Case{16, 128, 128, true, {0, 0, 0}},
                        Case{235, 128, 128, true, {255, 255, 255}}, Case{126, 128, 128, true, {128, 128, 128}},
                        Case{76, 255, 85, false, {254, 0, 0}}, Case{29, 107, 255, false, {0, 0, 254}},
                        Case{150, 21, 44, false, {0, 255, 1}}, Case{81, 240, 90, true, {254, 0, 0}}}) {
    const RobotRgb p = publishedRobotColour(c.y, c.redDifference, c.blueDifference, c.studio);
    EXPECT_NEAR(p.red, c.expected.red, 1) << int{c.y} << " " << int{c.redDifference} << " " << int{c.blueDifference};
    EXPECT_NEAR(p.green, c.expected.green, 1) << int{c.y} << " " << int{c.redDifference} << " " << int{c.blueDifference};
    EXPECT_NEAR(p.blue, c.expected.blue, 1) << int{c.y} << " " << int{c.redDifference} << " " << int{c.blueDifference};
  }
}

// A PD line's two rows in one pass give what the conversion gives pixel by pixel, over every
// pair of colour differences and luminances across the range and past the studio ends; a last
// row alone, of a width that ends within a piece of the pass, the same.
TEST(RobotColour, StudioRowPairAsPixelByPixel) {
  std::vector<uint8_t> red(256), blue(256), first(256), second(256), firstRgb(768), secondRgb(768), alone(768);
  for (int y : {0, 15, 16, 17, 60, 126, 200, 234, 235, 236, 255})
    for (int v = 0; v < 256; ++v) {
      for (int u = 0; u < 256; ++u) {
        red[static_cast<std::size_t>(u)] = static_cast<uint8_t>(v);
        blue[static_cast<std::size_t>(u)] = static_cast<uint8_t>(u);
        first[static_cast<std::size_t>(u)] = static_cast<uint8_t>(y);
        second[static_cast<std::size_t>(u)] = static_cast<uint8_t>((y + 7 * u) % 256);
      }
      publishedStudioRowPair(first.data(), second.data(), red.data(), blue.data(), 256, firstRgb.data(), secondRgb.data());
      for (int u = 0; u < 256; ++u) {
        const auto k = static_cast<std::size_t>(u);
        for (const auto& [luminance, rgb] : {std::pair{first[k], &firstRgb}, std::pair{second[k], &secondRgb}}) {
          const RobotRgb p = publishedRobotColour(luminance, static_cast<uint8_t>(v), static_cast<uint8_t>(u), true);
          const uint8_t* got = &(*rgb)[3 * k];
          ASSERT_TRUE(got[0] == p.red && got[1] == p.green && got[2] == p.blue)
              << int{luminance} << " " << v << " " << u << ": " << int{got[0]} << " " << int{got[1]} << " " << int{got[2]};
        }
      }
      std::fill(alone.begin(), alone.end(), 0);
      publishedStudioRowPair(second.data(), nullptr, red.data(), blue.data(), 131, alone.data(), nullptr);
      ASSERT_TRUE(std::equal(alone.begin(), alone.begin() + 3 * 131, secondRgb.begin())) << v;
      ASSERT_TRUE(std::all_of(alone.begin() + 3 * 131, alone.end(), [](uint8_t b) { return b == 0; })) << v;
    }
}

// The Robot 36 separator: brighter than level 128 on average selects B-Y.
TEST_F(LineDecoder, RobotSeparatorChoosesTheChromaScan) {
  for (auto [px, phase, state] : {std::tuple{200, 1, 5}, std::tuple{60, 2, 3}}) {
    resetReceiver();
    loadReceiveMode(22);
    DecoderState& dec = receiver().decoder;
    dec.decoderState = 8;
    dec.sampleCounter = 0;
    dec.porchSum = 0;
    // pixel levels come from rawLevel: 336 - level
    for (int i = 0; i < modeDescriptor(22).separatorSlots; ++i) {
      receiver().demod.rawLevel = static_cast<uint16_t>(336 - px);
      decodeSample();
    }
    EXPECT_EQ(dec.chromaPhase, phase);
    EXPECT_EQ(dec.decoderState, state);
  }
}

// SC-2 30 and 60: red and blue samples fill two columns, the first the mean of its neighbours.
TEST_F(LineDecoder, HalfRateRedFillsTwoColumns) {
  loadReceiveMode(8);
  DecoderState& dec = receiver().decoder;
  dec.decoderState = 3;
  dec.sampleCounter = 0;
  for (int px : {100, 200, 50}) {
    receiver().demod.rawLevel = static_cast<uint16_t>(336 - px);
    decodeSample();
  }
  EXPECT_EQ(dec.sampleCounter, 6);
  const std::vector<int> red(dec.lineR.begin(), dec.lineR.begin() + 6);
  EXPECT_EQ(red, (std::vector<int>{100, 100, 150, 200, 125, 50}));
}

}  // namespace
}  // namespace quelm
