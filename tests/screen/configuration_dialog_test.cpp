// The configuration dialog driven by its keys: what it shows, what it stores, what it leaves,
// and that the next transmission keys the serial device of the port chosen in it.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/receive_options.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "files/file_screens.h"
#include "gfx/pixel_access.h"
#include "gfx/text.h"
#include "gfx/widgets.h"
#include "key_wait_spy.h"
#include "modes/mode_table.h"
#include "platform/dos_file.h"
#include "platform/serial_device.h"
#include "platform/settings.h"
#include "screen/configuration_dialog.h"
#include "station/main_screen.h"
#include "station_fixture.h"
#include "tx/transmit.h"

namespace quelm {
namespace {

constexpr int kFastSaveRow = 284, kShowDirRow = 271, kInterruptRow = 214, kModulatorRow = 227, kPttRow = 240;

class ConfigurationDialog : public testing::StationTest {
 protected:
  std::vector<uint32_t> screen() {
    std::vector<uint32_t> px;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) px.push_back(pixel(x, y));
    return px;
  }
  // Runs the dialog answering its key waits with `keys`; returns the spy that saw them.
  void run(std::vector<std::string> keys) {
    spy.reset();  // gives the idle wait back before the next spy takes it
    spy = std::make_unique<testing::KeyWaitSpy>(std::move(keys));
    configurationDialog();
  }
  // True when, at wait i, the value at row y read `text` (drawn as the dialog draws values;
  // the rows of the glyphs, above the field's frame).
  bool showed(int i, int y, const char* text) {
    const auto now = screen();
    textCursor() = {163, y};
    DrawText(text, kSmallFont, 4);
    bool same = true;
    for (int py = y; py < y + 8 && same; ++py)
      for (int px = 163; px < 163 + 7 * static_cast<int>(std::strlen(text)); ++px)
        same = same && pixel(px, py) == spy->pixelAt(i, px, py);
    for (int py = y; py < y + 8; ++py)
      for (int px = 163; px < 163 + 7 * static_cast<int>(std::strlen(text)); ++px) {
        const uint32_t c = now[std::size_t(py) * 640 + px];
        PutPixel(px, py, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
      }
    return same;
  }
  void setFastSave(int v) {
    uint16_t& f = workingConfig().stationFlags;
    f = static_cast<uint16_t>((f & ~(3u << kSaveOptionShift)) | (v << kSaveOptionShift));
  }
  int fastSave() { return (workingConfig().stationFlags >> kSaveOptionShift) & 3; }
  std::unique_ptr<testing::KeyWaitSpy> spy;
};

TEST_F(ConfigurationDialog, FastSaveStepsRightBetweenTwoValuesAndLeftThroughAllFour) {
  setFastSave(0);
  run({"Down", "Down", "Down", "Down", "Down", "Down", "Right", "Right", "Right", "Ctrl-Return"});
  EXPECT_TRUE(showed(6, kFastSaveRow, "OFF          "));
  EXPECT_TRUE(showed(7, kFastSaveRow, "FAST SAVE    "));
  EXPECT_TRUE(showed(8, kFastSaveRow, "OFF          "));
  EXPECT_TRUE(showed(9, kFastSaveRow, "FAST SAVE    "));
  EXPECT_EQ(fastSave(), 1);

  setFastSave(3);
  workingConfig().pictureCounter = 42;
  run({"Down", "Down", "Down", "Down", "Down", "Down", "Left", "Left", "Left", "Left", "Ctrl-Return"});
  const char* expected[] = {"FAST & AUTO  ", "AUTO SAVE    ", "FAST SAVE    ", "OFF          ", "FAST SAVE    "};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(showed(6 + i, kFastSaveRow, expected[i])) << i;
  EXPECT_EQ(fastSave(), 1);
  // Stored with the Fast-save field selected: the picture counters start again.
  EXPECT_EQ(workingConfig().pictureCounter, 1);
  EXPECT_EQ(workingConfig().reservedCounter, 1);
}

TEST_F(ConfigurationDialog, TheSecondPortSetsItsInterruptAndNamesItsDigit) {
  workingConfig().stationFlags = static_cast<uint16_t>((workingConfig().stationFlags & ~kFlagSpeaker) | kFlagTxd | kFlagRtsKeying);
  run({"Right", "Ctrl-Return"});
  EXPECT_TRUE(showed(0, kModulatorRow, "COM_1 TxD-PIN "));
  EXPECT_TRUE(showed(1, kInterruptRow, "COM_2 IRQ-3  "));
  EXPECT_TRUE(showed(1, kModulatorRow, "COM_2 TxD-PIN "));
  EXPECT_TRUE(showed(1, kPttRow, "COM_2 RTS-PIN"));
  EXPECT_EQ(workingConfig().comPortIndex, 1);
  EXPECT_EQ(workingConfig().irqIndex, 1);
}

TEST_F(ConfigurationDialog, CtrlReturnStoresEveryFieldIntoItsBits) {
  WorkingConfig& w = workingConfig();
  w.stationFlags = 0;
  w.pictureCounter = 7;
  // Interrupt back to 8, Modulator to 3, PTT, Gray-scale, Show dir on, Save-image to 7.
  run({"Down", "Left", "Down", "Left", "Down", "Right", "Down", "Right", "Down", "Left", "Down", "Down", "Left", "Down",
       "Ctrl-Return"});
  EXPECT_EQ(w.irqIndex, 8);
  EXPECT_EQ(w.stationFlags, kFlagSpeaker | kFlagTxd | kFlagRtsKeying | kFlagGreyScale | kFlagShowDirectory |
                                (7u << kSaveFormatShift));
  EXPECT_EQ(w.pictureCounter, 7);  // the Fast-save field was not the selected one
}

TEST_F(ConfigurationDialog, EscapeLeavesEverythingAsItWas) {
  setFastSave(0);
  const WorkingConfig before = workingConfig();
  const auto shown = screen();
  run({"Right", "Down", "Right", "Down", "Down", "Right", "Down", "Down", "Down", "Right", "Esc"});
  EXPECT_EQ(workingConfig().stationFlags, before.stationFlags);
  EXPECT_EQ(workingConfig().comPortIndex, before.comPortIndex);
  EXPECT_EQ(workingConfig().irqIndex, before.irqIndex);
  EXPECT_EQ(screen(), shown);  // lamp 5 included
  EXPECT_FALSE(std::filesystem::exists(kConfigFileName));
}

TEST_F(ConfigurationDialog, CtrlDSetsTheDefaultsAndWritesThemButKeepsTheModeTable) {
  WorkingConfig& w = workingConfig();
  w.comPortIndex = 3;
  w.irqIndex = 5;
  w.currentMode = 22;
  w.stationFlags = 0x0001;
  w.pictureCounter = 99;
  w.saveDrive = 4;
  configRecord().modeTable[0].pixelTime = 1234;
  fileScreens().saveListValid = true;
  run({"Down", "Ctrl-D"});
  EXPECT_FALSE(fileScreens().saveListValid);  // the save screen reads its folder anew
  const StationConfig stored = decodeStationConfig(
      reinterpret_cast<const uint8_t*>(testing::readBytes(kConfigFileName).data()));
  const ConfigFields d = defaultStationConfig().fields;
  for (const ConfigFields* f : {static_cast<const ConfigFields*>(&w), &stored.fields}) {
    EXPECT_EQ(f->comPortIndex, d.comPortIndex);
    EXPECT_EQ(f->irqIndex, d.irqIndex);
    EXPECT_EQ(f->currentMode, d.currentMode);
    EXPECT_EQ(f->stationFlags, d.stationFlags);
    EXPECT_EQ(f->pictureCounter, 1);
    EXPECT_EQ(std::string(f->savePath.data()), fileScreens().startDir);  // where the station started
    EXPECT_EQ(f->saveDrive, fileScreens().startDrive);
  }
  EXPECT_EQ(stored.modeTable[0].pixelTime, 1234);
  EXPECT_EQ(configRecord().modeTable[0].pixelTime, 1234);
}

// Ctrl-D puts the restored settings on the main screen at once: the mode field and the lamps
// of F-Run, VIS, fast save and the scope, as the receiver and the function keys will use them.
TEST_F(ConfigurationDialog, CtrlDShowsTheRestoredModeAndLamps) {
  WorkingConfig& w = workingConfig();
  w.currentMode = 22;
  w.stationFlags = static_cast<uint16_t>(kFlagScopeHistogram | (1u << kSaveOptionShift));
  receiveOptions().vis = 0;
  drawMainScreen(1);
  run({"Ctrl-D"});
  const ConfigFields d = defaultStationConfig().fields;
  EXPECT_EQ(w.stationFlags, d.stationFlags);
  EXPECT_EQ(receiveOptions().vis, 1);
  constexpr uint32_t kBright = 0x20FF20, kDim = 0x205020;
  auto lamp = [&](int l) { return pixel(IndicatorTable[l].x + 5, IndicatorTable[l].y + 3); };
  EXPECT_EQ(lamp(3), kBright);  // Martin M1 runs free
  EXPECT_EQ(lamp(4), kBright);
  EXPECT_EQ(lamp(5), kDim);
  EXPECT_EQ(lamp(9), kDim);
  std::vector<uint32_t> field;
  for (int y = 10; y < 24; ++y)
    for (int x = 61; x < 61 + 9 * 15; ++x) field.push_back(pixel(x, y));
  textCursor() = {61, 10};
  DrawText(modeName(d.currentMode), kMediumFont, 1);
  std::size_t i = 0, changed = 0;
  for (int y = 10; y < 24; ++y)
    for (int x = 61; x < 61 + 9 * 15; ++x) changed += pixel(x, y) != field[i++];
  EXPECT_EQ(changed, 0u) << "the mode field shows another mode";
}

TEST_F(ConfigurationDialog, ShowDirReadsOnAndOffWholly) {
  workingConfig().stationFlags = static_cast<uint16_t>(workingConfig().stationFlags & ~kFlagShowDirectory);
  run({"Down", "Down", "Down", "Down", "Down", "Right", "Left", "Esc"});
  EXPECT_TRUE(showed(5, kShowDirRow, "OFF          "));
  EXPECT_TRUE(showed(6, kShowDirRow, "ON           "));
  EXPECT_TRUE(showed(7, kShowDirRow, "OFF          "));
}

TEST_F(ConfigurationDialog, CtrlBreakEndsTheProgram) {
  station().breakPressed = 1;
  spy = std::make_unique<testing::KeyWaitSpy>();
  EXPECT_THROW(configurationDialog(), testing::StationExited);
}

// The modem lines the station set on the serial device, device by device.
std::vector<std::pair<int, uint8_t>> lineWrites;
bool recordLines(int fd, uint8_t modemControl) {
  lineWrites.emplace_back(fd, modemControl);
  return true;
}

TEST_F(ConfigurationDialog, PttChosenHereKeysTheMappedSerialDeviceOnTheNextTransmission) {
  int master = -1, slave = -1;
  char name[256];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  platform::platformSettings().serialDevices[1] = name;  // COM_2
  platform::setModemLineSetter(recordLines);
  lineWrites.clear();
  WorkingConfig& w = workingConfig();
  w.stationFlags &= static_cast<uint16_t>(~kFlagRtsKeying);
  w.currentMode = 24;  // a VIS header alone: a short transmission
  transmit();
  EXPECT_EQ(platform::serialDevice().fd, -1);  // COM_1 has no device

  run({"Right", "Down", "Down", "Down", "Right", "Ctrl-Return"});  // COM_2, PTT on
  transmit();
  EXPECT_EQ(platform::serialDevice().path, name);
  ASSERT_GE(lineWrites.size(), 2u);
  EXPECT_EQ(lineWrites.front().second, 0x02);  // RTS up as the device opens
  EXPECT_EQ(lineWrites.back().second, 0x01);   // and down, DTR alone, at the end
  for (const auto& write : lineWrites) EXPECT_EQ(write.first, platform::serialDevice().fd);

  platform::setModemLineSetter(nullptr);
  platform::closeSerialDevice();
  close(master);
  close(slave);
}

}  // namespace
}  // namespace quelm
