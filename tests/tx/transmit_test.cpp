// A transmission as the station runs it: the modulator and PTT settings, and the keys taken
// between lines.
#include "core/station_config.h"
#include "gfx/pixel_access.h"
#include "gfx/widgets.h"
#include "platform/pc_model.h"
#include "platform/settings.h"
#include "tx/transmitter_state.h"
#include "tx_fixture.h"

namespace quelm::testing {
namespace {

// The requests sent before the first line, 650 + 25 + 650 + 650 as scan_values_test.cpp adds them
// up; a stop at the third slot after them leaves 1978.
constexpr std::size_t kVisSlots = 1975;

class Transmission : public TransmitterTest {};

uint32_t lampColour(int lamp) { return GetPixel(IndicatorTable[lamp].x + 5, IndicatorTable[lamp].y + 3); }

// Counts headers by their data bits. 1193180 / 1084 is about 1100 Hz and 1193180 / 917 about 1300
// Hz, the two VIS bit tones; pixel divisors run from 519 to 795 and cannot be mistaken for them. A
// header has 8 bits of 65 slots, so 520 matches make one, and the integer division drops a header
// that was cut short.
std::size_t visHeaders(const Sent& sent) {
  std::size_t bits = 0;
  for (const SlotRequest& s : sent.slots) bits += s.divisor == 1084 || s.divisor == 917;
  return bits / (8 * 65);
}

TEST_F(Transmission, ModulatorAndPttSettingsKeyAndFeedTheRadioWithoutChangingTheTiming) {
  struct Case {
    const char* name;
    uint16_t flags;  // speaker, TxD, RTS keying
    uint16_t comPort;
    bool audible;
    // Bit 0 of the gate port runs timer channel 2 and bit 1 lets it reach the speaker, so 1 is a
    // tone running silently and 3 an audible one. In the modem control register bit 0 is DTR and
    // bit 1 RTS: 0x02 keys the radio, 0x01 does not.
    uint8_t gateDuring, modemDuring;
  };
  const Case cases[] = {
      {"OFF, PTT off", 0, 0, false, 1, 0x01},
      {"OFF, PTT on", kFlagRtsKeying, 0, false, 1, 0x02},
      {"PC-SPEAKER", kFlagSpeaker | kFlagRtsKeying, 0, true, 3, 0x02},
      {"COM_2 TxD-PIN", kFlagTxd | kFlagRtsKeying, 1, true, 1, 0x02},
      {"COM_1 TxD+SPKR, PTT off", kFlagSpeaker | kFlagTxd, 0, true, 3, 0x01},
  };
  uint64_t duration = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restartMachine();
    WorkingConfig& config = workingConfig();
    // The configuration outlives restartMachine(), so the previous case's three bits are cleared
    // before this case's are set.
    config.stationFlags = static_cast<uint16_t>((config.stationFlags & ~(kFlagSpeaker | kFlagTxd | kFlagRtsKeying)) | c.flags);
    config.comPortIndex = c.comPort;
    uint8_t gate = 0, modem = 0;
    // Sampled about 84 ms into the run, because gate and RTS are off again by the time transmit()
    // returns.
    at(100000, [&] {
      gate = platform::pcModel().tone.gatePort & 3;
      modem = platform::pcModel().serial.modemControl;
    });
    const Sent sent = transmitIn(16);
    if (duration == 0) duration = sent.counts;
    EXPECT_EQ(sent.counts, duration);
    std::size_t audible = 0;
    for (const auto& h : sent.halves) audible += h.audible;
    EXPECT_EQ(audible, c.audible ? sent.halves.size() : 0);  // without the speaker: through TxD alone
    if (!(c.flags & kFlagTxd)) {
      EXPECT_EQ(platform::pcModel().serial.lineControl, 0);
    }
    EXPECT_EQ(gate, c.gateDuring);
    EXPECT_EQ(modem, c.modemDuring);
    EXPECT_EQ(platform::pcModel().serial.base, c.comPort == 0 ? 0x3F8 : 0x2F8);
    EXPECT_EQ(platform::pcModel().serial.modemControl, 0x01);  // RTS off, DTR on
    EXPECT_EQ(platform::pcModel().tone.gatePort & 3, 0);
  }
}

TEST_F(Transmission, KeysBetweenLines) {
  struct Case {
    std::vector<const char*> keys;
    char result;
    bool stops;  // at the third slot of the first sync state
    bool freeRun;
  };
  const Case cases[] = {
      {{"Escape"}, 'x', true, false}, {{"R"}, 'r', true, false},        {{"h"}, 'h', true, false},
      {{"a"}, 'x', false, false},     {{"Shift-F1"}, 'x', false, false}, {{"F3"}, 'x', false, true},
      {{"T", "a"}, 'x', false, false},  // repetition on, then off again by any other key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    restartMachine();
    // Put back at the end of the case, so that a flag toggled by F3 does not reach the next one.
    const uint16_t flags = workingConfig().stationFlags;
    for (const char* k : c.keys) pressKey(k);
    const Sent sent = transmitIn(3);
    EXPECT_EQ(sent.result, c.result);
    EXPECT_EQ(visHeaders(sent), 1u);
    // The result alone cannot show a stop: Escape and a both give 'x', so the number of slots
    // decides.
    if (c.stops) {
      EXPECT_EQ(sent.slots.size(), kVisSlots + 3);
    } else {
      EXPECT_GT(sent.slots.size(), kVisSlots + 128 * 480);
    }
    // True when the bit changed, whichever way it stood before.
    EXPECT_EQ((workingConfig().stationFlags & kFlagFreeRun) != (flags & kFlagFreeRun), c.freeRun);
    if (c.freeRun) {
      EXPECT_EQ(lampColour(3), (workingConfig().stationFlags & kFlagFreeRun) ? 0x20FF20u : 0x205020u);
    }
    if (c.keys.size() > 1) {
      EXPECT_EQ(lampColour(0), 0xFF8020u);
    }
    workingConfig().stationFlags = flags;
  }
}

TEST_F(Transmission, TPressedTwiceLeavesRepetitionOffAndSendsOnePicture) {
  pressKey("T");
  pressKey("T");
  const Sent sent = transmitIn(16);
  EXPECT_EQ(sent.result, 't');
  EXPECT_EQ(visHeaders(sent), 1u);
  EXPECT_TRUE(transmitter().control.singlePicture);
  EXPECT_EQ(lampColour(0), 0xFF8020u);
}

TEST_F(Transmission, TOnceRepeatsThePictureUntilAStopKey) {
  const uint64_t picture = transmitIn(16).counts;
  restartMachine();
  pressKey("T");
  // Two and a half picture times in, so Escape falls inside the third picture and three headers
  // have gone out.
  at(2 * picture + picture / 2, [this] { pressKey("Escape"); });
  const Sent sent = transmitIn(16);
  EXPECT_EQ(sent.result, 'x');
  EXPECT_EQ(visHeaders(sent), 3u);
  EXPECT_GE(transmitter().schedule.txRow, kAbortedRow);
}

TEST_F(Transmission, OutputAndPttDevicesThatCannotBeHadAreReportedAndThePictureStillGoesOut) {
  // Reference run with the fixture's settings; the failed opens below must not shift the timing by
  // a single count.
  const uint64_t counts = transmitIn(24).counts;
  restartMachine();
  platform::PlatformSettings& settings = platform::platformSettings();
  settings.audioOutput = "file";
  settings.audioOutputFile = "/nonexistent/TX.WAV";
  settings.serialDevices[0] = "/nonexistent/ttyUSB0";
  ::testing::internal::CaptureStderr();
  const Sent sent = transmitIn(24);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("quelm: PTT: cannot open the serial device \"/nonexistent/ttyUSB0\""), std::string::npos) << said;
  EXPECT_NE(said.find("quelm: transmit output: cannot write \"/nonexistent/TX.WAV\""), std::string::npos) << said;
  EXPECT_EQ(sent.counts, counts);
  EXPECT_EQ(platform::pcModel().serial.modemControl, 0x01);
}

}  // namespace
}  // namespace quelm::testing
