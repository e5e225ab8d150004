#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/port_tables.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "decode_helpers.h"
#include "frame/function_keys.h"
#include "natural_photos.h"
#include "frame/main_loop.h"
#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "gfx/text.h"
#include "modes/further_modes.h"
#include "modes/mode_clock.h"
#include "modes/mode_short_names.h"
#include "platform/pc_model.h"
#include "platform/receive_poll.h"
#include "platform/receive_source.h"
#include "platform/recording_source.h"
#include "platform/settings.h"
#include "platform/signal_clock.h"
#include "reception/picture_autosave.h"
#include "reception/receive_control.h"
#include "rx/demodulator.h"
#include "rx/headless_reception.h"
#include "rx/line_decoder.h"
#include "rx/measurement_interrupt.h"
#include "rx/receiver_state.h"
#include "sstv_signal.h"
#include "station/station_keys.h"
#include "station_fixture.h"
#include "store/rx_stack.h"
#include "test_picture.h"
#include "wav_writer.h"

namespace quelm {
namespace {

constexpr int kRate = 11025;

int distance(uint32_t px, testing::Rgb c) {
  return std::abs(int((px >> 16) & 255) - c.r) + std::abs(int((px >> 8) & 255) - c.g) + std::abs(int(px & 255) - c.b);
}

// Ten minutes of white noise at 8000 Hz, in which the receiver runs pictures free.
bool writeNoise(const char* name) {
  std::vector<float> noise(600 * 8000);
  std::mt19937 rng(1);
  std::normal_distribution<float> gauss(0, 0.5f);
  for (float& x : noise) x = gauss(rng);
  return testing::writeWav(name, noise, 8000);
}

class StationReception : public testing::StationTest {
 protected:
  // Receives a transmission of the colour bars in `mode` from a recording, as the station does,
  // for at most `seconds` of signal.
  void receive(int mode, double seconds = 1e9) {
    workingConfig().currentMode = static_cast<uint16_t>(mode);
    ASSERT_TRUE(testing::writeWav("bars.wav", testing::sstvSignal(mode, testing::colourBars(), {.sampleRate = kRate}), kRate));
    play("bars.wav", seconds);
  }
  // Receives a recording from its beginning with R, letting signal time pass `step` seconds a
  // foreground pass, for at most `seconds` of signal.
  void play(const std::string& recording, double seconds = 1e9, double step = 0.05) {
    platform::platformSettings().audioInput = "file";
    platform::platformSettings().audioInputFile = recording;
    receiveControl().recording.reset();  // a recording the station has not played yet
    listen(seconds, step);
  }
  // R, and reception from the recording where it has got to.
  void listen(double seconds = 1e9, double step = 0.05) {
    platform::useScriptedClock();
    stationKey('R');
    ASSERT_EQ(station().stationState, kStateReceiving);
    for (double t = 0; t < seconds && !platform::receiveInputUsedUp(); t += step) {
      platform::advanceScriptedClock(step);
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

// The station and the headless decode take Scottie lines in the structure on_air chooses.
TEST_F(StationReception, ScottieLinesAsOnAirChooses) {
  for (const char* onAir : {"standard", "original"}) {
    platform::platformSettings().onAir = onAir;
    const bool standard = std::string(onAir) == "standard";
    EXPECT_EQ(headlessReceptionFor(platform::platformSettings()).standardLines, standard) << onAir;
    receive(11);
    EXPECT_EQ(receiver().scan.standard, standard) << onAir;
    for (int bar = 0; bar < 8; ++bar)
      EXPECT_LT(distance(pixel(321 + bar * 40 + 20, 300), testing::kBarColours[bar]), 60) << onAir << " bar " << bar;
    stopReceiver();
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

// F-Run at the start of reception: the decoder runs free exactly when lamp 3 is lit, and the
// stored setting says the same.
class FreeRunAtStart : public StationReception {
 protected:
  static constexpr uint32_t kLit = 0x20FF20, kDim = 0x205020;
  void expectDecoderFollowsTheLamp(const char* way) {
    receiverForeground();
    const uint32_t lamp = pixel(176, 467);
    ASSERT_TRUE(lamp == kLit || lamp == kDim) << way;
    EXPECT_EQ(receiver().decoder.freeRun, lamp == kLit ? 1 : 0) << way;
    EXPECT_EQ(bool(workingConfig().stationFlags & kFlagFreeRun), lamp == kLit) << way;
  }
};

TEST_F(FreeRunAtStart, F3WhileHeldSwitchesItOff) {
  receive(22, 1);  // Robot 36 does not force F-Run; the default configuration has it on
  stationKey('H');
  functionKeyCommand(61);
  stationKey('R');
  expectDecoderFollowsTheLamp("Robot 36, H, F3, R");
}

TEST_F(FreeRunAtStart, AModeThatForcesItLightsTheLamp) {
  workingConfig().currentMode = 22;
  functionKeyCommand(61);  // held in Robot 36: F-Run off, lamp 3 dim
  ASSERT_EQ(pixel(176, 467), kDim);
  receive(0, 0.1);
  expectDecoderFollowsTheLamp("Martin M1, F-Run set off");
  EXPECT_EQ(pixel(176, 467), kLit);
}

TEST_F(FreeRunAtStart, F3DuringATransmission) {
  receive(22, 1);
  press({"T", "F3", "R"});  // F3 and R are taken by the transmission, which then resumes reception
  runKeys();
  ASSERT_EQ(station().stationState, kStateReceiving);
  expectDecoderFollowsTheLamp("F3 during a transmission");
}

TEST_F(FreeRunAtStart, AfterAVisSwitchIntoAModeWithoutForcedFreeRun) {
  testing::ToneWriter w(kRate, 0.5);
  w.silence(0.1);
  testing::writePicture(w, 0, testing::colourBars(), 3);
  testing::writeVis(w, testing::sstvTiming(22).visCode);
  testing::writePicture(w, 22, testing::colourBars(), 20);
  ASSERT_TRUE(testing::writeWav("switch.wav", w.samples(), kRate));
  workingConfig().currentMode = 0;  // Martin M1 forces F-Run
  play("switch.wav");
  ASSERT_EQ(workingConfig().currentMode, 22);
  expectDecoderFollowsTheLamp("after the switch");
  stationKey('H');
  stationKey('R');
  expectDecoderFollowsTheLamp("H, R");
  functionKeyCommand(61);
  expectDecoderFollowsTheLamp("H, R, F3");
}

// A recording that breaks off with a read error: the picture before it is on the stack, and the
// damage is told with its place.
TEST_F(StationReception, DamagedRecordingIsToldAndThePictureBeforeItKept) {
  ASSERT_TRUE(testing::writeDamagedTwoPictureFlac("two.flac", kRate));

  workingConfig().currentMode = 22;
  ::testing::internal::CaptureStderr();
  play("two.flac");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("two.flac: the recording is damaged after 0:"), std::string::npos) << said;
  EXPECT_EQ(rxStack().pictureCount, 1);
}

// The station's receive path takes the recording in pieces as signal time passes (10 ms an idle
// wait, as in scripted runs), the headless decode all at once: the pictures are the same.
TEST_F(StationReception, StationPictureEqualsTheHeadlessDecode) {
  for (int rate : {8000, 11025, 22050}) {
    std::vector<float> signal = testing::sstvSignal(22, testing::colourBars(), {.sampleRate = rate});
    testing::addNoise(signal, rate, 0.5, 20, 7);
    ASSERT_TRUE(testing::writeWav("r36.wav", signal, rate));
    workingConfig().currentMode = 22;
    const platform::PlatformSettings& settings = platform::platformSettings();
    std::string error;
    PictureCollector headless;
    receiveHeadless(platform::RecordingSource::open("r36.wav", error), headlessReceptionFor(settings), headless);
    ASSERT_EQ(headless.pictures().size(), 1u) << rate;
    const ReceivedPicture& expected = headless.pictures()[0];

    play("r36.wav", 1e9, 0.01);
    stopReceiver();
    int differing = 0;
    for (int y = 0; y < expected.rows; ++y)
      for (int x = 0; x < 319; ++x) {
        const testing::Rgb p = testing::decodedPixel(expected, x, y);
        if (pixel(321 + x, 182 + y) != uint32_t(p.r << 16 | p.g << 8 | p.b)) ++differing;
      }
    EXPECT_EQ(differing, 0) << rate << " Hz";
  }
}

// A full-range photo whose luminance leaves the studio range only in its last rows: taken as
// studio levels until then, and every row drawn before is drawn again as full range.
// A reception starts afresh: the same recording received again in the same station run gives
// the same picture, in the line structures whose decoders keep lines of the picture (Robot's
// luminance and colour differences, PD's pairs, Scottie's scans) and in plain Martin.
TEST_F(StationReception, TheSameRecordingReceivedAgainGivesTheSamePicture) {
  struct Case {
    int mode;
    const char* onAir;
  };
  constexpr int kPd90 = kFurtherModeFirst + 1;
  const testing::TestPicture photo = testing::naturalPhoto("rocket", 320, 256);
  for (const Case c : {Case{22, "standard"}, Case{22, "original"}, Case{20, "original"}, Case{23, "standard"},
                       Case{0, "standard"}, Case{11, "original"}, Case{kPd90, "standard"}}) {
    platform::platformSettings().onAir = c.onAir;
    ASSERT_TRUE(testing::writeWav("photo.wav", testing::sstvSignal(c.mode, photo, {.sampleRate = kRate}), kRate));
    std::vector<uint32_t> pictures[2];
    for (std::vector<uint32_t>& shown : pictures) {
      workingConfig().currentMode = static_cast<uint16_t>(c.mode);
      play("photo.wav");
      stopReceiver();
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 319; ++x) shown.push_back(pixel(321 + x, 182 + y));
    }
    int differing = 0, first = -1;
    for (std::size_t i = 0; i < pictures[0].size(); ++i)
      if (pictures[0][i] != pictures[1][i] && differing++ == 0) first = static_cast<int>(i);
    EXPECT_EQ(differing, 0) << modeShortName(c.mode) << " " << c.onAir << ": first at row " << first / 319
                            << " column " << first % 319;
  }
}

TEST_F(StationReception, RobotRowsDrawnBeforeTheLevelsAreKnownAreDrawnAgain) {
  constexpr int kPhotoRate = 48000;
  const testing::TestPicture photo = testing::naturalPhoto("rocket", 320, 256);
  ASSERT_TRUE(testing::writeWav("rocket.wav", testing::sstvSignal(22, photo, {.sampleRate = kPhotoRate}), kPhotoRate));
  const auto rxWindow = [&](const char* levels) {
    workingConfig().currentMode = 22;
    platform::platformSettings().robotLevels = levels;
    play("rocket.wav");
    stopReceiver();
    std::vector<uint32_t> shown;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 319; ++x) shown.push_back(pixel(321 + x, 182 + y));
    return shown;
  };
  const std::vector<uint32_t> full = rxWindow("full");
  const std::vector<uint32_t> detected = rxWindow("auto");
  const std::vector<uint32_t> studio = rxWindow("studio");
  EXPECT_EQ(rxStack().pictureCount, 3);
  EXPECT_NE(full, studio);
  int differing = 0;
  for (std::size_t i = 0; i < full.size(); ++i) differing += full[i] != detected[i];
  EXPECT_EQ(differing, 0);
}

// A picture broken off by H is neither stacked nor saved, and what it showed of itself (its VIS
// header, its sync track) does not make the noise received next a picture.
TEST_F(StationReception, APictureBrokenOffDoesNotMakeTheNextReceptionsNoiseAPicture) {
  const std::filesystem::path folder = dir.path() / "received";
  platform::platformSettings().rxAutosaveFolder = folder.string();
  resetAutosave();
  ASSERT_TRUE(testing::writeWav("m1.wav", testing::sstvSignal(0, testing::colourBars(), {.sampleRate = kRate}), kRate));
  ASSERT_TRUE(writeNoise("noise.wav"));
  workingConfig().currentMode = 0;
  play("m1.wav", 30);  // the header and the first rows
  stopReceiver();
  play("noise.wav", 1e9, 1.0);
  stopReceiver();
  EXPECT_EQ(rxStack().pictureCount, 0);
  EXPECT_FALSE(std::filesystem::exists(folder / kAutosaveLogName)) << "noise saved";
}

// A picture broken off after more than 200 rows is stacked and saved when the next reception
// starts, as its end marker would have done; the next picture, here one without header, does
// not draw over it on the stack.
TEST_F(StationReception, APictureBrokenOffLateIsKeptWhenTheNextReceptionStarts) {
  const std::filesystem::path folder = dir.path() / "received";
  platform::platformSettings().rxAutosaveFolder = folder.string();
  resetAutosave();
  ASSERT_TRUE(testing::writeWav("m1.wav", testing::sstvSignal(0, testing::colourBars(), {.sampleRate = kRate}), kRate));
  testing::SignalOptions o{kRate};
  o.vis = false;
  ASSERT_TRUE(testing::writeWav("scene.wav", testing::sstvSignal(0, testing::naturalScene(), o), kRate));
  workingConfig().currentMode = 0;
  play("m1.wav", 105);  // about 230 rows
  stopReceiver();
  EXPECT_EQ(rxStack().pictureCount, 0);
  play("scene.wav");
  stopReceiver();
  EXPECT_EQ(rxStack().pictureCount, 2);
  std::ifstream log(folder / kAutosaveLogName);
  int lines = 0;
  for (std::string line; std::getline(log, line);) ++lines;
  EXPECT_EQ(lines, 3);  // the heading and both pictures
}

// A recording plays on like a radio: its signal time runs on through a transmission and a hold,
// and what it carried meanwhile is lost. Here a second picture passes wholly unheard: a
// recording that started again at every R would stack the first picture again, one that paused
// would stack the second.
TEST_F(StationReception, ARecordingPlaysOnWhileTheStationDoesNotListen) {
  constexpr int kM4 = 3;
  std::vector<float> recording = testing::sstvSignal(kM4, testing::colourBars(), {.sampleRate = kRate});
  const double firstEnds = static_cast<double>(recording.size()) / kRate;
  recording.resize(static_cast<std::size_t>(70 * kRate));
  const std::vector<float> second = testing::sstvSignal(kM4, testing::naturalScene(), {.sampleRate = kRate});
  recording.insert(recording.end(), second.begin(), second.end());
  const double secondEnds = static_cast<double>(recording.size()) / kRate;
  ASSERT_TRUE(testing::writeWav("two.wav", recording, kRate));

  workingConfig().currentMode = kM4;
  play("two.wav", firstEnds + 1);
  ASSERT_EQ(rxStack().pictureCount, 1);
  const long long beforeTx = platform::signalMicros();
  stationKey('T');  // sends M4 for about 30 s; reception resumes
  const double airTime = static_cast<double>(platform::signalMicros() - beforeTx) / 1e6;
  EXPECT_NEAR(airTime, 29.9, 0.5);
  ASSERT_EQ(rxStack().pictureCount, 1);
  stationKey('H');
  platform::advanceScriptedClock(secondEnds + 1 - firstEnds - 1 - airTime);
  listen();
  for (int pass = 0; pass < 200; ++pass) {  // 10 s of the silence after the end
    platform::advanceScriptedClock(0.05);
    receiverForeground();
  }
  EXPECT_EQ(rxStack().pictureCount, 1);
}

// Ten minutes of noise, in which a receiver that does not follow the signal runs pictures free
// (tests/rx/noise_pictures_test), are drawn as they come and never stacked; a picture without
// its header in deep noise is.
TEST_F(StationReception, NoiseIsDrawnButNotStackedAndAPictureWithoutHeaderIs) {
  ASSERT_TRUE(writeNoise("noise.wav"));
  play("noise.wav", 1e9, 1.0);
  stopReceiver();
  EXPECT_EQ(rxStack().pictureCount, 0);
  int drawn = 0;
  for (int y = 182; y < 438; y += 8) drawn += pixel(400, y) != 0x808080u;
  EXPECT_GT(drawn, 16) << "no noise drawn";

  testing::SignalOptions o{kRate};
  o.vis = false;
  o.snrDb = 3;
  o.tailSeconds = 3;
  ASSERT_TRUE(testing::writeWav("weak.wav", testing::sstvSignal(0, testing::coffeePhoto(), o), kRate));
  play("weak.wav");
  EXPECT_EQ(rxStack().pictureCount, 1);
}

// The offset measured on a mistuned signal is shown while receiving, at the foot of the scope
// area in the mode field's colours (yellow on the button face), drawn as the station draws the
// text there; it goes when reception stops.
TEST_F(StationReception, MeasuredOffsetIsShownWhileReceiving) {
  testing::SignalOptions o{kRate};
  o.offsetHz = -80;
  ASSERT_TRUE(testing::writeWav("off.wav", testing::sstvSignal(0, testing::colourBars(), o), kRate));
  play("off.wav", 20);
  auto area = [&] {
    std::vector<uint32_t> pixels;
    for (int y = 133; y <= 142; ++y)
      for (int x = 583; x <= 632; ++x) pixels.push_back(pixel(x, y));
    return pixels;
  };
  const int measured = static_cast<int>(std::lround(receiver().offset.hz));
  EXPECT_NEAR(measured, -80, 5);
  char text[16];
  std::snprintf(text, sizeof text, "%+4d Hz", measured);
  const std::vector<uint32_t> shown = area();
  FillRect(583, 133, 632, 142, 90, 90, 90);
  textCursor() = {583, 133};
  DrawText(text, kSmallFont, 1);
  EXPECT_TRUE(shown == area()) << "the tag does not read " << text;
  stopReceiver();
  EXPECT_TRUE(area() == std::vector<uint32_t>(area().size(), 0x5A5A5Au)) << "the tag stayed";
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
