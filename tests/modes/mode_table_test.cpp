/*
 * Holds the default mode table to fixed figures and rules: its timing, its 29-byte record form,
 * and the names and numbers that pick a mode. Two tests change state the whole program shares: one
 * overwrites the live table and has it reset, the other switches a platform setting and puts it
 * back by hand.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <cstring>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "modes/further_modes.h"
#include "modes/mode_short_names.h"
#include "modes/mode_table.h"
#include "platform/settings.h"

namespace quelm {
namespace {

// Three of the scan types count three scans to a line, the others one. With three, mode 0 gives 3
// * 350979 = 1052937, and the expected 1065537 leaves 12600 for the gap.
uint32_t linePeriod(const ModeDescriptor& d) {
  const int scans = d.scanType == kScanRgb || d.scanType == kScanMartin || d.scanType == kScanScottie ? 3 : 1;
  return scans * scanCounts(d) + gapCounts(d);
}

TEST(ModeTable, TimingFiguresOfTheDefaultTable) {
  EXPECT_EQ(scanCounts(kDefaultModeTable[0]), 350979u);
  EXPECT_EQ(linePeriod(kDefaultModeTable[0]), 1065537u);
  EXPECT_EQ(scanCounts(kDefaultModeTable[15]), 827964u);
}

TEST(ModeTable, VisCodesHaveEvenParityAndTheSharedZero) {
  for (int m = 0; m < kModeCount; ++m)
    EXPECT_EQ(std::bitset<8>(visEntry(m).visCode).count() % 2, 0u) << "mode " << m;
  // Zero has no bit set, so these modes pass the parity check above as well.
  for (int m : {20, 24, 25, 26}) EXPECT_EQ(visEntry(m).visCode, 0) << "mode " << m;
}

TEST(ModeTable, NamesAreFifteenCharactersAndAZero) {
  for (int m = 0; m < kModeCount; ++m) EXPECT_EQ(std::strlen(modeName(m)), 15u) << "mode " << m;
  EXPECT_STREQ(modeName(0), " M1 col Martin ");
  EXPECT_STREQ(modeName(26), "96s col SC-1   ");
}

TEST(ModeTable, RecordIsTwentyNineLittleEndianBytes) {
  uint8_t bytes[ModeDescriptor::kSize];
  writeModeDescriptor(kDefaultModeTable[9], bytes);
  // mode 9: pixelTime 879, stretchColumn 192, counterAfterSync 332 at the unaligned offset 19.
  EXPECT_EQ(bytes[0], 879 & 0xFF);
  EXPECT_EQ(bytes[1], 879 >> 8);
  EXPECT_EQ(bytes[2], 192);
  EXPECT_EQ(bytes[19], 332 & 0xFF);
  EXPECT_EQ(bytes[20], 332 >> 8);
  EXPECT_EQ(bytes[22], 1276 & 0xFF);
  EXPECT_EQ(bytes[23], 1276 >> 8);
  EXPECT_EQ(bytes[26], 1);  // doubleGreen
  EXPECT_EQ(bytes[28], 0);  // syncUsesFiltered
  // A round trip alone would miss two fields swapped alike in writer and reader; the fixed offsets
  // above catch that.
  for (const auto& d : kDefaultModeTable) {
    writeModeDescriptor(d, bytes);
    EXPECT_EQ(readModeDescriptor(bytes), d);
  }
}

TEST(ModeTable, ResetRestoresTheDefaultsByteForByte) {
  resetConfigState();
  for (int m = 0; m < kModeCount; ++m) {
    modeDescriptor(m).pixelTime = 1;
    modeDescriptor(m).stretchColumn = 7;
  }
  resetModeTable();
  // Only the first kModeTableBytes are compared, so settings stored behind the table do not matter
  // here.
  const auto bytes = encodeStationConfig(configRecord());
  StationConfig defaults;
  defaults.modeTable = kDefaultModeTable;
  const auto expected = encodeStationConfig(defaults);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + kModeTableBytes, expected.begin()));
}

TEST(ModeTable, ShortNamesAndNumbersNameModes) {
  EXPECT_EQ(parseModeArgument("M1"), 0);
  EXPECT_EQ(parseModeArgument("s1"), 11);
  EXPECT_EQ(parseModeArgument("R36"), 22);
  EXPECT_EQ(parseModeArgument("SC2-180"), 10);
  EXPECT_EQ(parseModeArgument("26"), 26);
  EXPECT_EQ(parseModeArgument("pd120"), 29);
  EXPECT_EQ(parseModeArgument("33"), 33);
  EXPECT_EQ(parseModeArgument("34"), -1);
  EXPECT_EQ(parseModeArgument("X9"), -1);
  // Two modes sharing a short name would fail here, since one name gives one number.
  for (int m = 0; m < kAllModeCount; ++m) EXPECT_EQ(parseModeArgument(modeShortName(m)), m);
}

// With on_air = original the station knows its 27 modes only.
TEST(ModeTable, TheOriginalSettingKnowsNoFurtherMode) {
  platform::PlatformSettings& s = platform::platformSettings();
  // A copy, because s refers to the live settings. The checks below are EXPECTs, which carry on
  // after a failure, so the line restoring it is still reached.
  const std::string kept = s.onAir;
  s.onAir = "original";
  EXPECT_EQ(knownModeCount(), kModeCount);
  EXPECT_EQ(parseModeArgument("27"), -1);
  EXPECT_EQ(parseModeArgument("PD120"), -1);
  EXPECT_EQ(parseModeArgument("M1"), 0);
  s.onAir = kept;
}

}  // namespace
}  // namespace quelm
