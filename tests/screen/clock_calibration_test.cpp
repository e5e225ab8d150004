#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/key_input.h"
#include "core/mode_records.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "gfx/pixel_access.h"
#include "key_wait_spy.h"
#include "modes/mode_table.h"
#include "platform/dos_file.h"
#include "screen/clock_calibration.h"
#include "screen/timing_correction.h"
#include "station_fixture.h"
#include "tx/transmit.h"
#include "tx/transmitter_state.h"

namespace quelm {
namespace {

constexpr uint32_t kRed = 0xFF5000;

// What the transmitter makes of the working table: the slot lengths of a row summed, for a few
// rows near the start of a picture (the picture is stopped after them).
std::map<uint16_t, uint64_t> rowCounts;
bool stopAsked = false;

void countSlot(uint16_t, uint16_t length) {
  rowCounts[transmitter().schedule.txRow] += length;
  if (rowCounts.size() > 8 && !stopAsked) {
    pushBackKey(kKeyEscape);
    stopAsked = true;
  }
}

double transmittedLinePeriod(int mode) {
  rowCounts.clear();
  stopAsked = false;
  workingConfig().currentMode = static_cast<uint16_t>(mode);
  transmitter().emitter.observer = countSlot;
  transmit();
  transmitter().emitter.observer = nullptr;
  // The first rows carry the VIS header, the last ones the stop: four whole lines between.
  auto row = std::next(rowCounts.begin(), 2);
  double sum = 0;
  for (int i = 0; i < 4; ++i, ++row) sum += static_cast<double>(row->second);
  return sum / 4;
}

class ClockCalibrationTest : public testing::StationTest {
 protected:
  // F1 at the main screen with `keys` waiting. Each time the calibration waits for a key, the
  // next of `looks` sees the screen and Escape is pressed.
  void calibrate(const std::vector<const char*>& keys, std::vector<std::function<void()>> looks = {}) {
    press({"F1"});
    for (const char* k : keys) press({k});
    testing::KeyWaitSpy escapes(std::vector<std::string>(8, "Esc"), [&](int i) {
      if (static_cast<std::size_t>(i) < looks.size()) looks[static_cast<std::size_t>(i)]();
    });
    runKeys();
  }
  std::vector<uint32_t> rxWindow() {
    std::vector<uint32_t> px;
    for (int y = 182; y <= 437; ++y)
      for (int x = 321; x <= 639; ++x) px.push_back(pixel(x, y));
    return px;
  }
  void paintRxWindow() {
    for (int y = 182; y <= 437; ++y)
      for (int x = 321; x <= 639; ++x) PutPixel(x, y, static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y));
  }
  static ModeTable storedTable() {
    const std::string bytes = testing::readBytes(kConfigFileName);
    return decodeStationConfig(reinterpret_cast<const uint8_t*>(bytes.data())).modeTable;
  }
};

TEST_F(ClockCalibrationTest, ControlReturnCorrectsAndStoresControlDRestoresEscapeLeavesAlone) {
  struct Case {
    std::vector<const char*> keys;
    bool stored;
    uint16_t stretchColumn;  // of mode 0 afterwards
  };
  // A line from column 50 at the top to 51 at the bottom lengthens Martin M1's slots by
  // 1088 / 768 = 1 count a scan.
  const std::vector<Case> cases = {
      {{"Up", "Ctrl-Return"}, true, 239},
      {{"Ctrl-Return"}, true, 240},  // upright: nothing to correct, stored all the same
      {{"Up", "Esc"}, false, 240},
      {{"Up", "Up", "Ctrl-D"}, true, 240},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(kConfigFileName);
    resetModeTable();
    modeDescriptor(5).pixelTime = 900;  // an earlier calibration, undone only by Ctrl-D
    calibrate(c.keys);
    EXPECT_EQ(modeDescriptor(0).stretchColumn, c.stretchColumn) << c.keys[0] << " " << c.keys.size();
    EXPECT_EQ(modeDescriptor(0).pixelTime, 1100);
    EXPECT_EQ(std::filesystem::exists(kConfigFileName), c.stored) << c.keys[0] << " " << c.keys.size();
    if (c.stored) {
      EXPECT_EQ(storedTable(), configRecord().modeTable);
    }
    const bool reset = std::string(c.keys.back()) == "Ctrl-D";
    EXPECT_EQ(modeDescriptor(5).pixelTime, reset ? 830 : 900);
  }
}

TEST_F(ClockCalibrationTest, TheStoredTableIsTheOneAfterARestart) {
  calibrate({"Up", "Up", "Up", "Ctrl-Return"});
  const ModeTable calibrated = configRecord().modeTable;
  ASSERT_NE(calibrated, kDefaultModeTable);
  resetConfigState();
  EXPECT_FALSE(loadConfig());
  EXPECT_EQ(configRecord().modeTable, calibrated);
}

// The disk-error window comes once the calibration screen has gone; the corrected table stays
// in use and the file as it was.
TEST_F(ClockCalibrationTest, AFailedStoreIsShownAndTheCorrectionKept) {
  testing::writeBytes(kConfigFileName, std::string(kConfigBytes, '\0'));
  platform::failWritesAfter(0);
  const auto rxBefore = rxWindow();
  const uint32_t underError = pixel(104, 60);
  uint32_t keyHelpTitle = 0, diskErrorTitle = 0;
  std::vector<uint32_t> rxAtError;
  calibrate({"Up", "Ctrl-Return"}, {[&] {
              keyHelpTitle = pixel(20, 352);
              diskErrorTitle = pixel(104, 60);
              rxAtError = rxWindow();
            }});
  platform::failWritesAfter(-1);
  EXPECT_EQ(diskErrorTitle, 0x50508Cu);
  EXPECT_NE(keyHelpTitle, 0x50508Cu);
  EXPECT_EQ(rxAtError, rxBefore);  // the red line is gone too
  EXPECT_EQ(pixel(104, 60), underError);
  EXPECT_EQ(modeDescriptor(0).stretchColumn, 239);
  EXPECT_EQ(testing::readBytes(kConfigFileName), std::string(kConfigBytes, '\0'));
}

TEST_F(ClockCalibrationTest, CtrlBreakEndsTheProgram) {
  press({"F1"});
  testing::KeyWaitSpy breaks({"Ctrl-Break"}, [](int) { station().breakPressed = 1; });
  EXPECT_THROW(runKeys(), testing::StationExited);
}

TEST_F(ClockCalibrationTest, OutsideTheMainModesAWarningComesFirst) {
  workingConfig().currentMode = 22;
  uint32_t warningTitle = 0;
  calibrate({}, {[&] { warningTitle = pixel(100, 330); }});
  EXPECT_EQ(warningTitle, 0x50508Cu);
  // Escape at the warning ends the command; any other key calibrates this mode alone.
  calibrate({"Esc"});
  EXPECT_FALSE(std::filesystem::exists(kConfigFileName));
  calibrate({"Space", "Up", "Up", "Up", "Up", "Ctrl-Return"});
  EXPECT_TRUE(std::filesystem::exists(kConfigFileName));
  for (int m = 0; m < kModeCount; ++m)
    EXPECT_EQ(modeDescriptor(m) == kDefaultModeTable[static_cast<std::size_t>(m)], m != 22) << "mode " << m;
}

TEST_F(ClockCalibrationTest, TheLineEndsStayInTheWindow) {
  struct Case {
    std::vector<const char*> keys;
    uint16_t top, bottom;
  };
  std::vector<const char*> downs(60, "Down");
  const std::vector<Case> cases = {
      {{"Home", "Left", "Left", "Left"}, 0, 0},
      {{"Home", "Up", "Up", "Left", "Left", "Left"}, 0, 2},
      {{"End", "Right"}, 317, 317},
      {{"End", "Up"}, 317, 317},
      {{"End", "Down", "Right"}, 317, 316},
      {downs, 50, 0},
      {{"Up", "Up", "Up", "Left", "Left"}, 48, 51},
  };
  for (const Case& c : cases) {
    calibrate(c.keys);
    EXPECT_EQ(clockCalibration().lineTop, c.top) << c.keys[0] << " " << c.keys.size();
    EXPECT_EQ(clockCalibration().lineBottom, c.bottom) << c.keys[0] << " " << c.keys.size();
  }
}

TEST_F(ClockCalibrationTest, TheRedLineFollowsItsSlantAndLeavesNoTrace) {
  paintRxWindow();
  const auto before = rxWindow();
  struct Case {
    int top, bottom;
    int atRow128, atRow255;
  };
  for (const Case& c : std::vector<Case>{{0, 317, 159, 316}, {317, 0, 158, 1}, {50, 51, 51, 51}, {80, 80, 80, 80}}) {
    drawCalibrationLine(c.top, c.bottom);
    EXPECT_EQ(pixel(321 + c.top, 182), kRed) << c.top << " to " << c.bottom;
    EXPECT_EQ(pixel(321 + c.atRow128, 182 + 128), kRed) << c.top << " to " << c.bottom;
    EXPECT_EQ(pixel(321 + c.atRow255, 437), kRed) << c.top << " to " << c.bottom;
    eraseCalibrationLine();
    EXPECT_EQ(rxWindow(), before) << c.top << " to " << c.bottom;
  }
  // The dialog shows the line while it waits and takes it away when it ends.
  std::vector<uint32_t> shown;
  calibrate({"Right"}, {[&] { shown = rxWindow(); }});
  EXPECT_EQ(rxWindow(), before);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[51], kRed);
  EXPECT_EQ(shown[255 * 319 + 51], kRed);
}

TEST(CorrectModeTiming, ChangesAScanByTheAmountAndKeepsTheStretchColumnAboveZero) {
  struct Case {
    int mode;
    uint16_t stretchColumn;
    bool shorten;
    uint32_t amount;
    uint16_t expectedPixelTime, expectedStretch;
  };
  const std::vector<Case> cases = {
      {0, 240, false, 1, 1100, 239},   {0, 240, false, 240, 1101, 319}, {0, 240, false, 324, 1101, 235},
      {0, 240, true, 79, 1100, 319},   {0, 240, true, 80, 1099, 1},     {0, 240, true, 638, 1098, 240},
      {0, 240, true, 0, 1100, 240},    {1, 85, false, 85, 1102, 160},
      {0, 0, false, 319, 1101, 1},  // a stretch column that would end at 0 becomes 1: one count more
  };
  for (const Case& c : cases) {
    resetModeTable();
    ModeDescriptor& m = modeDescriptor(c.mode);
    m.stretchColumn = c.stretchColumn;
    const int64_t scan = scanCounts(m);
    correctModeTiming(c.mode, c.shorten, c.amount, m.pixelCount);
    const std::string what = std::to_string(c.amount) + (c.shorten ? " shorter" : " longer");
    EXPECT_EQ(m.pixelTime, c.expectedPixelTime) << what;
    EXPECT_EQ(m.stretchColumn, c.expectedStretch) << what;
    const int64_t change = c.shorten ? -int64_t{c.amount} : int64_t{c.amount} + (c.stretchColumn == 0 ? -1 : 0);
    EXPECT_EQ(static_cast<int64_t>(scanCounts(m)) - scan, change) << what;
  }
}

class TimingCorrection : public testing::StationTest {};

// The main calibration, made in Martin M1 or Scottie S1, changes the line period of every
// picture mode by the proportion that it changes the reference mode's.
TEST_F(TimingCorrection, TheMainCalibrationScalesEveryPictureModesLine) {
  std::vector<double> before;
  for (int m = 0; m < 24; ++m) before.push_back(transmittedLinePeriod(m));
  struct Case {
    int reference, top, bottom;
  };
  for (const Case& c : std::vector<Case>{{0, 50, 150}, {11, 200, 80}}) {
    resetModeTable();
    workingConfig().currentMode = static_cast<uint16_t>(c.reference);
    calibrateAllModes(c.top, c.bottom);
    // The reference's line changes by the drift: pixelTime counts a column, over 256 lines.
    const double referenceLine = before[static_cast<std::size_t>(c.reference)];
    const double referenceChange = transmittedLinePeriod(c.reference) / referenceLine - 1;
    const double drift = (c.bottom - c.top) * kDefaultModeTable[static_cast<std::size_t>(c.reference)].pixelTime / 256.0;
    EXPECT_NEAR(referenceChange * referenceLine / drift, 1, 0.02) << "mode " << c.reference;
    for (int m = 0; m < 24; ++m) {
      const double change = transmittedLinePeriod(m) / before[static_cast<std::size_t>(m)] - 1;
      EXPECT_NEAR(change / referenceChange, 1, 0.02) << "mode " << m << " against mode " << c.reference;
    }
    for (int m = 24; m < kModeCount; ++m) EXPECT_EQ(modeDescriptor(m), kDefaultModeTable[static_cast<std::size_t>(m)]);
  }
}

// Calibrated in its own mode, a line laid along an edge that drifts d columns over the RX
// window's 256 rows changes the line period by that drift: d columns of the scan, spread over
// the lines that fill the window (lines shown twice fill two rows). In SC-2 120 the line lies
// along a green edge, and a green column lasts two samples.
TEST_F(TimingCorrection, CalibratingOneModeTakesOutTheDriftOfItsLines) {
  constexpr int kDrift = 64;
  for (int m = 0; m < 24; ++m) {
    resetModeTable();
    const ModeDescriptor& d = kDefaultModeTable[static_cast<std::size_t>(m)];
    const double before = transmittedLinePeriod(m);
    workingConfig().currentMode = static_cast<uint16_t>(m);
    calibrateThisMode(100, 100 + kDrift);
    const double samplesPerColumn = m == 9 ? 2 : 1;
    const double columnCounts = samplesPerColumn * static_cast<double>(scanCounts(d)) / (d.halfWidth ? 320 : 319);
    const double rowsPerLine = d.lineCount < 200 ? 2 : 1;
    const double drift = kDrift * columnCounts * rowsPerLine / 256;
    EXPECT_NEAR((transmittedLinePeriod(m) - before) / drift, 1, 0.03) << "mode " << m;
    for (int other = 0; other < kModeCount; ++other)
      EXPECT_EQ(modeDescriptor(other) == kDefaultModeTable[static_cast<std::size_t>(other)], other != m) << "mode " << other;
  }
}

// A PD picture is shown fitted: a window column is width / 319 of its pixels, and the window's
// rows hold all its lines. (PD 50, 120 and 160: three sizes.)
TEST_F(TimingCorrection, CalibratingAPdModeTakesOutTheDriftOfItsFittedLines) {
  constexpr int kDrift = 64;
  for (int m : {27, 29, 30}) {
    resetModeTable();
    const ModeDescriptor d = modeDescriptor(m);
    const double before = transmittedLinePeriod(m);
    workingConfig().currentMode = static_cast<uint16_t>(m);
    calibrateThisMode(100, 100 + kDrift);
    const double drift = kDrift * static_cast<double>(scanCounts(d)) / 319 / d.lineCount;
    EXPECT_NEAR((transmittedLinePeriod(m) - before) / drift, 1, 0.03) << "mode " << m;
  }
}

}  // namespace
}  // namespace quelm
