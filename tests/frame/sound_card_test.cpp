// A sound card that cannot be had is told on the station's screen, in the error window: once
// for reception, which goes on with silence, naming a capture device asked for by name; at
// every T for transmission, which is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/station_config.h"
#include "core/station_state.h"
#include "key_wait_spy.h"
#include "platform/pc_model.h"
#include "platform/settings.h"
#include "reception/receive_control.h"
#include "station_fixture.h"
#include "tx/transmitter_state.h"

namespace quelm {
namespace {

class MissingSoundCard : public testing::StationTest {
 protected:
  void SetUp() override {
    StationTest::SetUp();
    resetReceiveControl();
    resetTransmitter();
  }
};

TEST_F(MissingSoundCard, ReceptionSaysSoOnceInTheErrorWindow) {
  platform::platformSettings().audioInput = "capture";
  platform::platformSettings().audioInputDevice = "no such device";
  testing::KeyWaitSpy spy;
  press({"R"});
  runKeys();
  ASSERT_TRUE(spy.onlyError("No capture device \"no such device\""));
  EXPECT_EQ(station().stationState, kStateReceiving);
  press({"H", "R"});
  runKeys();
  EXPECT_EQ(spy.waits(), 1);
}

// Without its playback device T sends nothing: no PTT, no tone, no label on the picture. The
// error window names the device, every time, and the station goes back to what it did.
TEST_F(MissingSoundCard, TransmissionIsRefusedBeforeThePttIsKeyed) {
  platform::platformSettings().audioOutput = "playback";
  platform::platformSettings().audioOutputDevice = "no such device";
  workingConfig().stationFlags |= kFlagRtsKeying | kFlagSpeaker;
  const uint32_t labelPixel = pixel(2, 183);
  testing::KeyWaitSpy spy({"Return Esc"});
  const uint64_t accessesBefore = platform::pcModel().logCount;
  ::testing::internal::CaptureStderr();
  press({"R", "T"});
  runKeys();
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(spy.onlyError("Not sent: no playback device \"no such device\""));
  EXPECT_NE(said.find("no such device"), std::string::npos) << said;
  EXPECT_EQ(station().stationState, kStateReceiving);
  EXPECT_EQ(pixel(2, 183), labelPixel) << "the header label was drawn";

  const uint64_t accesses = platform::pcModel().logCount - accessesBefore;
  ASSERT_LT(accesses, platform::PcModel::kLogSize) << "a transmission ran";
  std::vector<platform::PortAccess> log(accesses);
  platform::recentPortAccesses(log.data(), log.size());
  const uint16_t modemControl = platform::pcModel().serial.base + 4;
  for (const platform::PortAccess& a : log) {
    EXPECT_FALSE(a.write && a.port == modemControl && (a.value & 0x02)) << "PTT keyed";
    EXPECT_FALSE(a.write && a.port == 0x61 && (a.value & 0x01)) << "tone gate opened";
  }

  press({"H", "T"});
  runKeys();
  EXPECT_EQ(spy.waits(), 2);
  EXPECT_TRUE(spy.showedError(1, "Not sent: no playback device \"no such device\""));
  EXPECT_EQ(station().stationState, kStateIdle);
}

}  // namespace
}  // namespace quelm
