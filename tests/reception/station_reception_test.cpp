#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/port_tables.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "frame/main_loop.h"
#include "gfx/pixel_access.h"
#include "platform/pc_model.h"
#include "platform/receive_poll.h"
#include "platform/settings.h"
#include "platform/signal_clock.h"
#include "reception/receive_control.h"
#include "rx/demodulator.h"
#include "rx/line_decoder.h"
#include "rx/measurement_interrupt.h"
#include "rx/receiver_state.h"
#include "screen/function_keys.h"
#include "sstv_signal.h"
#include "station_fixture.h"
#include "store/rx_stack.h"
#include "test_picture.h"

namespace quelm {
namespace {

constexpr int kRate = 11025;

void writeWav(const std::string& path, const std::vector<float>& samples) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  sf_write_float(f, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(f);
}

int distance(uint32_t px, testing::Rgb c) {
  return std::abs(int((px >> 16) & 255) - c.r) + std::abs(int((px >> 8) & 255) - c.g) + std::abs(int(px & 255) - c.b);
}

class StationReception : public testing::StationTest {
 protected:
  // Receives a transmission of the colour bars in `mode` from a recording, as the station does,
  // for at most `seconds` of signal.
  void receive(int mode, double seconds = 1e9) {
    workingConfig().currentMode = static_cast<uint16_t>(mode);
    writeWav("bars.wav", testing::sstvSignal(mode, testing::colourBars(), {.sampleRate = kRate}));
    platform::platformSettings().audioInput = "file";
    platform::platformSettings().audioInputFile = "bars.wav";
    platform::useScriptedClock();
    stationKey('R');
    ASSERT_EQ(station().stationState, kStateReceiving);
    for (double t = 0; t < seconds && !platform::receiveInputUsedUp(); t += 0.05) {
      platform::advanceScriptedClock(0.05);
      receiverForeground();
    }
  }
  void TearDown() override {
    if (station().stationState == kStateReceiving) stopReceiver();
    platform::platformSettings() = platform::PlatformSettings{};
    StationTest::TearDown();
  }
};

// With on_air = standard the frequency-measuring input's handler serves the radio interface's
// line, with original the edge handler; either way the picture arrives.
TEST_F(StationReception, MartinPictureIsDrawnIntoTheRxWindowWithEitherDemodulator) {
  const platform::InterruptHandler handlers[] = {measurementInterrupt, edgeInterrupt};
  int pictures = 0;
  for (const char* onAir : {"standard", "original"}) {
    platform::platformSettings().onAir = onAir;
    receive(0);
    EXPECT_EQ(platform::getVector(kInterruptLines[workingConfig().irqIndex].vector), handlers[pictures]) << onAir;
    for (int bar = 0; bar < 8; ++bar)
      for (int y : {190, 300, 430})
        EXPECT_LT(distance(pixel(321 + bar * 40 + 20, y), testing::kBarColours[bar]), 60)
            << onAir << " bar " << bar << " y " << y;
    EXPECT_EQ(pixel(319, 182 + 255), 0x00FF00u);     // the row marker stands at the last row
    EXPECT_EQ(rxStack().pictureCount, ++pictures);  // and the picture is on the stack
    stopReceiver();
    EXPECT_EQ(station().stationState, kStateIdle);
  }
}

TEST_F(StationReception, HalfWidthRowsAreWidenedAndShortModesDoubled) {
  receive(1);  // M2: 160 pixels a scan, each shown twice
  for (int y : {200, 400}) EXPECT_EQ(pixel(321, y), pixel(322, y));
  for (int bar = 0; bar < 8; ++bar)
    EXPECT_LT(distance(pixel(321 + bar * 40 + 20, 300), testing::kBarColours[bar]), 60) << "bar " << bar;
  stopReceiver();

  receive(2);  // M3: 128 lines, each drawn on two rows
  for (int y = 190; y < 430; y += 2)
    for (int x : {341, 461, 581}) ASSERT_EQ(pixel(x, y), pixel(x, y + 1)) << x << "," << y;
  EXPECT_LT(distance(pixel(341, 300), testing::kBarColours[0]), 60);
}

TEST_F(StationReception, FreeRunKeyInAForcedModeDoesNothingOnceRowsArrived) {
  receive(0, 30);
  ASSERT_GT(receiver().decoder.rowCounter, 0);
  const DecoderState before = receiver().decoder;
  freeRunKey();
  EXPECT_EQ(receiver().decoder.decoderState, before.decoderState);
  EXPECT_EQ(receiver().decoder.sampleCounter, before.sampleCounter);
}

TEST_F(StationReception, ReceiveCommandsOnF1AndF2) {
  receive(0, 30);
  ASSERT_EQ(receiveControl().lampState[kLampSync], 1);  // locked and running free
  functionKeyCommand(59);                                // F1: a new lock search
  EXPECT_EQ(receiver().requests.lamp[kLampSync], 2);
  const uint16_t before = receiver().ring.ringPending;
  functionKeyCommand(60);  // F2: the picture starts again at the top
  EXPECT_EQ(receiver().decoder.rowCounter, 0);
  EXPECT_EQ(receiver().ring.ringPending, before + 1);  // an end marker
  EXPECT_EQ(receiver().requests.lamp[kLampVis], 0);
  receiverForeground();
  EXPECT_EQ(receiveControl().lastRow, 0xFFFF);

  workingConfig().currentMode = 22;  // a mode without forced free running: F3 switches it
  loadReceiveMode(22);
  const uint8_t freeRun = receiver().decoder.freeRun;
  functionKeyCommand(61);
  EXPECT_NE(receiver().decoder.freeRun, freeRun);
  EXPECT_EQ(bool(workingConfig().stationFlags & kFlagFreeRun), receiver().decoder.freeRun == 1);
}

TEST_F(StationReception, StoppingWithAScopeLeavesTheScopeAreaGrey) {
  workingConfig().stationFlags |= kFlagScopeHistogram;
  receive(0);
  stopReceiver();
  for (int x : {430, 500, 630})
    for (int y : {60, 100, 142}) EXPECT_EQ(pixel(x, y), 0x5A5A5Au);
}

}  // namespace
}  // namespace quelm
