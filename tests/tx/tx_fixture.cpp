/*
 * Runs the station's transmit() on a simulated PC with a virtual clock and records what it
 * requests and what the tone generator puts out. transmitIn() points the file-scope recording at a
 * local Sent and hooks one free function into the tone generator and another into the slot
 * emitter, then takes them out again. The tone hook also runs the queued actions, which is how
 * keys and snapshots take effect in the middle of a blocking call.
 */
#include "tx_fixture.h"

#include <utility>

#include "core/key_input.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"
#include "gfx/widgets.h"
#include "platform/key_names.h"
#include "platform/keyboard.h"
#include "platform/serial_device.h"
#include "platform/settings.h"
#include "platform/tone_channel.h"
#include "platform/virtual_counter.h"
#include "test_display.h"
#include "tx/transmit.h"
#include "tx/transmitter_state.h"

namespace quelm::testing {

namespace {

Sent* recording = nullptr;
uint64_t runStart = 0;
std::vector<std::pair<std::function<bool()>, std::function<void()>>> actions;

void runDueActions() {
  for (auto& [condition, action] : actions) {
    // The entry is emptied before its action is called, so it runs once even if the action causes
    // another tone edge. An action must not call when() or at(): growing the vector would
    // invalidate this loop.
    if (action && condition()) std::exchange(action, nullptr)();
  }
}

void recordHalf(const platform::ToneHalfPeriod& half) {
  if (recording) recording->halves.push_back(half);
  runDueActions();
}

void recordSlot(uint16_t divisor, uint16_t length) {
  const ScheduleState& s = transmitter().schedule;
  if (recording) recording->slots.push_back({divisor, length, s.txRow, s.column});
}

}  // namespace

void TransmitterTest::SetUp() {
  ASSERT_TRUE(openTestDisplay(0x112, 32));
  platform::platformSettings() = platform::PlatformSettings{};
  platform::platformSettings().audioOutput = "none";
  platform::platformSettings().onAir = "original";
  resetConfigState();
  configRecord() = defaultStationConfig();
  copyOutConfig();
  // These changes follow copyOutConfig() so that it cannot overwrite them.
  workingConfig().callsign = configRecord().callsign;
  workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagGreyScale);
  resetStationState();
  resetKeyInput();
  resetWidgets();
  platform::resetKeyboard();
  platform::closeSerialDevice();
  restartMachine();
  actions.clear();
}

// The emitter keeps its boundaries in the virtual counter's time, so clock, PC model and
// transmitter are reset together. Queued actions stay.
void TransmitterTest::restartMachine() {
  platform::resetPcModel();
  platform::resetVirtualCounter();
  resetTransmitter();
}

void TransmitterTest::TearDown() {
  // Still set if transmit() threw, when it would point at a Sent that is gone.
  recording = nullptr;
  actions.clear();
  platform::setToneListener(nullptr);
  platform::resetKeyboard();
}

void TransmitterTest::paint(const std::function<Colour(int x, int row)>& colour) {
  for (int row = 0; row < kWindowHeight; ++row)
    for (int x = 0; x < kWindowWidth; ++x) {
      const Colour c = colour(x, row);
      PutPixel(x, pictureScreenRow(row), c.r, c.g, c.b);
    }
}

void TransmitterTest::fill(Colour c) {
  paint([c](int, int) { return c; });
}

std::vector<uint32_t> TransmitterTest::txWindow() {
  std::vector<uint32_t> pixels;
  for (int row = 0; row < kWindowHeight; ++row)
    for (int x = 0; x < kWindowWidth; ++x) pixels.push_back(GetPixel(x, pictureScreenRow(row)));
  return pixels;
}

void TransmitterTest::when(std::function<bool()> condition, std::function<void()> action) {
  actions.emplace_back(std::move(condition), std::move(action));
}

void TransmitterTest::at(uint64_t count, std::function<void()> action) {
  // runStart is read when the condition is checked, so an action queued before transmitIn() still
  // counts from that run's start.
  when([count] { return platform::virtualCounter().now - runStart >= count; }, std::move(action));
}

void TransmitterTest::pressKey(const char* name) {
  auto bytes = platform::keyBytesForName(name);
  ASSERT_TRUE(bytes) << name;
  for (uint8_t b : *bytes) platform::pressKey({b});
}

Sent TransmitterTest::transmitIn(int mode) {
  Sent sent;
  workingConfig().currentMode = static_cast<uint16_t>(mode);
  recording = &sent;
  // The clock runs on from an earlier run in the same test, so times are taken as differences.
  runStart = platform::virtualCounter().now;
  platform::setToneListener(recordHalf);
  transmitter().emitter.observer = recordSlot;
  sent.result = transmit();
  sent.counts = platform::virtualCounter().now - runStart;
  transmitter().emitter.observer = nullptr;
  platform::setToneListener(nullptr);
  recording = nullptr;
  return sent;
}

std::vector<SlotRequest> slotsOfRow(const Sent& sent, uint16_t row) {
  std::vector<SlotRequest> out;
  for (const SlotRequest& s : sent.slots)
    if (s.txRow == row) out.push_back(s);
  return out;
}

}  // namespace quelm::testing
