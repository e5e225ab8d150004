// What the scans send: the tones of pixel values, the white slots, Scottie's first row, the
// SC-2 green pairs and the Robot colour differences with their separators.
#include "tx/tone_divisors.h"
#include "tx_fixture.h"

namespace quelm::testing {
namespace {

class ScanValues : public TransmitterTest {};

std::vector<uint16_t> divisors(const std::vector<SlotRequest>& slots, std::size_t from, std::size_t count) {
  std::vector<uint16_t> out;
  for (std::size_t i = from; i < from + count && i < slots.size(); ++i) out.push_back(slots[i].divisor);
  return out;
}

std::vector<uint16_t> repeated(std::size_t n, uint16_t divisor) { return std::vector<uint16_t>(n, divisor); }

TEST_F(ScanValues, LuminanceOfWhiteBlackRedAndAMixedColour) {
  struct Case {
    Colour colour;
    uint16_t divisor;
  };
  const Case cases[] = {{{255, 255, 255}, 519}, {{0, 0, 0}, 795}, {{255, 0, 0}, toneDivisors[76]},
                        {{10, 200, 30}, toneDivisors[126]}};
  for (const Case& c : cases) {
    fill(c.colour);
    const auto row = slotsOfRow(transmitIn(19), 100);
    EXPECT_EQ(divisors(row, 0, 319), repeated(319, c.divisor)) << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b);
  }
}

TEST_F(ScanValues, MartinSendsAWhiteSlotInPlaceOfGreenColumnZeroAndColumnZerosBlueAndRed) {
  paint([](int x, int) { return x == 0 ? Colour{255, 0, 255} : Colour{128, 128, 128}; });
  const auto row = slotsOfRow(transmitIn(0), 100);
  ASSERT_EQ(row.size(), 12u + 1 + 318 + 319 + 319);
  EXPECT_EQ(row[12].divisor, 519);
  EXPECT_EQ(row[12].length, 1100);
  EXPECT_EQ(row[13].column, 1);  // the green scan starts at column 1
  EXPECT_EQ(divisors(row, 13, 318), repeated(318, 628));
  EXPECT_EQ(row[331].column, 0);
  EXPECT_EQ(row[331].divisor, 519);  // blue of column 0
  EXPECT_EQ(row[650].divisor, 519);  // red of column 0
}

TEST_F(ScanValues, ScottieStartsWithGreenOfRowZeroAndSendsItsRedAsMidGrey) {
  fill({255, 0, 0});
  const Sent sent = transmitIn(11);
  const SlotRequest& first = sent.slots[650 + 25 + 650 + 650];
  EXPECT_EQ(first.txRow, 0);
  EXPECT_EQ(first.column, 0);
  EXPECT_EQ(first.length, 1044);
  EXPECT_EQ(first.divisor, 795);  // green 0, no sync before it
  const std::size_t red = 319 + 319 + 22;
  EXPECT_EQ(divisors(sent.slots, 650 + 25 + 650 + 650 + red, 319), repeated(319, 628));  // row 0, under the label too
  EXPECT_EQ(divisors(slotsOfRow(sent, 20), red, 319), repeated(319, 519));
}

TEST_F(ScanValues, ScTwoRedStartsWhiteAndDoubleGreenAveragesNeighbours) {
  auto green = [](int x) { return static_cast<uint8_t>(x * 255 / 318); };
  paint([&](int x, int) { return Colour{0, green(x), 0}; });
  const auto row = slotsOfRow(transmitIn(9), 100);
  EXPECT_EQ(row[0].divisor, 519);
  EXPECT_EQ(divisors(row, 1, 318), repeated(318, 795));
  for (int x = 0; x < 319; ++x) {
    const uint8_t next = green(x < 318 ? x + 1 : 318);  // column 319 is column 318 again
    ASSERT_EQ(row[static_cast<std::size_t>(319 + 2 * x)].divisor, toneDivisors[green(x)]) << x;
    ASSERT_EQ(row[static_cast<std::size_t>(320 + 2 * x)].divisor, toneDivisors[(next >> 1) + (green(x) >> 1)]) << x;
  }
  fill({128, 128, 128});
  EXPECT_EQ(slotsOfRow(transmitIn(7), 100)[0].divisor, 519);
}

TEST_F(ScanValues, RobotColourDifferencesAndTheirSeparators) {
  const uint16_t grey = toneDivisors[128], blueBy = toneDivisors[255], blueRy = toneDivisors[111];
  // Robot 36: luminance, a separator (17 slots of 2300 Hz before B-Y, 1500 Hz before R-Y, then
  // 5 of 1900 Hz) and one difference, B-Y on odd rows.
  fill({0, 0, 255});
  const Sent r36 = transmitIn(22);
  const auto odd = slotsOfRow(r36, 101), even = slotsOfRow(r36, 100);
  std::vector<uint16_t> separator = repeated(17, 519);
  separator.insert(separator.end(), 5, grey);
  EXPECT_EQ(divisors(odd, 319, 22), separator);
  EXPECT_EQ(divisors(odd, 341, 160), repeated(160, blueBy));
  std::fill(separator.begin(), separator.begin() + 17, 795);
  EXPECT_EQ(divisors(even, 319, 22), separator);
  EXPECT_EQ(divisors(even, 341, 160), repeated(160, blueRy));
  // Robot 72: R-Y and B-Y on every row; grey gives 1900 Hz for both.
  fill({128, 128, 128});
  const auto r72 = slotsOfRow(transmitIn(23), 100);
  EXPECT_EQ(divisors(r72, 319, 14), [&] {
    auto s = repeated(11, 795);
    s.insert(s.end(), 3, grey);
    return s;
  }());
  EXPECT_EQ(divisors(r72, 333, 160), repeated(160, grey));
  EXPECT_EQ(r72[493].divisor, 519);
  EXPECT_EQ(divisors(r72, 507, 160), repeated(160, grey));
}

}  // namespace
}  // namespace quelm::testing
