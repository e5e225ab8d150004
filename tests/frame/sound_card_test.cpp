// A sound card that cannot be had is told on the station's screen, once, in the error window,
// the first time R or T asks for it; a capture device asked for by name is named.
#include <gtest/gtest.h>

#include "core/station_state.h"
#include "key_wait_spy.h"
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

// The window opens before the transmitter is keyed; Escape then stops the picture, which runs at
// the card's pace.
TEST_F(MissingSoundCard, TransmissionSaysSoOnceInTheErrorWindow) {
  platform::platformSettings().audioOutput = "playback";
  platform::platformSettings().audioOutputDevice = "no such device";
  testing::KeyWaitSpy spy({"Return Esc"});
  ::testing::internal::CaptureStderr();
  press({"T"});
  runKeys();
  ASSERT_TRUE(spy.onlyError("No sound card for transmission: see QUELM.INI"));
  press({"T", "Esc"});
  runKeys();
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(spy.waits(), 1);
}

}  // namespace
}  // namespace quelm
