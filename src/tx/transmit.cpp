#include "tx/transmit.h"

#include <cstdio>
#include <string>

#include "core/mode_records.h"
#include "core/port_tables.h"
#include "core/station_config.h"
#include "gfx/widgets.h"
#include "platform/pc_model.h"
#include "platform/pc_operations.h"
#include "platform/ptt.h"
#include "platform/settings.h"
#include "platform/signal_clock.h"
#include "platform/tone_output.h"
#include "platform/virtual_counter.h"
#include "tx/header_label.h"
#include "tx/send_clock.h"
#include "tx/tone_divisors.h"
#include "tx/tone_schedule.h"
#include "tx/transmitter_state.h"

namespace quelm {

namespace {

constexpr uint8_t kModemDtr = 0x01;
constexpr uint8_t kModemRts = 0x02;

void report(const std::string& message) {
  if (!message.empty()) std::fprintf(stderr, "quelm: %s\n", message.c_str());
}

// PTT: the modem-control register, and through it what keys the radio (the serial device mapped
// to the port, or the rig's CAT control).
void keyTransmitter(uint16_t base, int port, uint8_t modemControl) {
  platform::connectRadioInterface(base);
  std::string error;
  const platform::PlatformSettings& settings = platform::platformSettings();
  if (!platform::connectPtt(settings, settings.serialDevices[static_cast<std::size_t>(port)], modemControl, error))
    report("PTT: " + error);
  platform::writeModemControl(base, modemControl);
}

// The longest device name the error window shows: the window then still fits on the screen.
constexpr std::size_t kShownDeviceName = 44;

// Why T sends nothing: the playback device, named as QUELM.INI names it, cannot be had.
std::string playbackRefusal(const std::string& device) {
  if (device.empty()) return "Not sent: no default playback device";
  const std::string shown = device.size() <= kShownDeviceName ? device : device.substr(0, kShownDeviceName - 3) + "...";
  return "Not sent: no playback device \"" + shown + "\"";
}

// The transmit output, opened on the mode's clock before anything is drawn or keyed; returns why
// it could not be, if it could not.
std::string openTransmitOutput(int mode) {
  std::string message;
  platform::openToneOutput(platform::platformSettings(), sendClockPpm(mode), message);
  report(message);
  return message;
}

// The transmission's air time passes for what arrives at real time meanwhile (a recording
// playing on): the scripted clock moves on by it; at the desktop the wall clock has.
void airTimePassed(int mode, uint64_t counts) {
  platform::advanceScriptedClock(static_cast<double>(counts) / (1000 * sendCountsPerMs(mode)));
}

// Tone output on: the gate of channel 2 open, the last divisor loaded.
void toneOutputOn(bool speaker) {
  platform::openToneGate(speaker);
  platform::programTimerChannel2(transmitter().emitter.currentDivisor);
}

// Tone output off; a failure of the output after it was opened is reported now.
void toneOutputOff(const std::string& openFailure) {
  platform::closeToneGate();
  std::string error;
  if (!platform::detachToneOutput(error) && error != openFailure) report("transmit output: " + error);
}

}  // namespace

char transmit() {
  Transmitter& t = transmitter();
  EmitterState& e = t.emitter;
  ControlState& c = t.control;
  const WorkingConfig& config = workingConfig();
  const int mode = config.currentMode;
  const uint16_t pixelTime = modeDescriptor(mode).pixelTime;
  const uint16_t flags = config.stationFlags;
  const int port = config.comPortIndex % kSerialPortCount;
  const uint16_t base = kSerialPorts[port].base;

  const std::string openFailure = openTransmitOutput(mode);
  // A radio keyed without its sound sends a dead carrier: without the playback device nothing
  // is keyed.
  if (!openFailure.empty() && platform::platformSettings().audioOutput == "playback") {
    std::string ignored;
    platform::detachToneOutput(ignored);
    ShowErrorWindow(playbackRefusal(platform::platformSettings().audioOutputDevice).c_str(), 100, 56);
    return 'x';
  }
  // With on_air standard the label goes out with the picture but does not stay in it.
  const bool label = c.headerLabel;
  const UnderLabel underLabel =
      label && platform::onAirStandard(platform::platformSettings()) ? keepUnderLabel(mode) : UnderLabel{};
  if (label) drawHeaderLabel(mode);
  const uint64_t keyed = platform::virtualCounter().now;
  keyTransmitter(base, port, flags & kFlagRtsKeying ? kModemRts : kModemDtr);
  e.txdOutput = flags & kFlagTxd;
  e.audible = flags & (kFlagSpeaker | kFlagTxd);
  e.exactBlend = t.schedule.standardLines = platform::onAirStandard(platform::platformSettings());
  t.schedule.studioLevels = platform::platformSettings().robotLevels == "studio";
  e.uartBase = base;
  e.divisorQueue.fill(kToneBlack);
  e.timeNow = 0xFFFFFFFF;
  e.lastCount = 0xFFFF;
  toneOutputOn(flags & kFlagSpeaker);
  c.txKeyResult = 'x';
  e.slotLength = pixelTime;
  c.singlePicture = true;
  // The first boundary lies pixelTime counts after channel 0's count next wraps.
  e.slotBoundary = 0xFFFF0000u - pixelTime;
  do {
    sendPicture(mode);
  } while (t.schedule.txRow < kAbortedRow && !c.singlePicture);
  toneOutputOff(openFailure);
  platform::writeModemControl(base, kModemDtr);
  airTimePassed(mode, platform::virtualCounter().now - keyed);
  putBackUnderLabel(underLabel);
  if (const std::string lost = platform::takePttError(); !lost.empty()) report("PTT: " + lost);
  // A playback device gone mid-picture is told on screen; a WAV file that failed is told on
  // standard error by the output itself.
  if (platform::toneOutput().lost && platform::platformSettings().audioOutput == "playback")
    ShowErrorWindow("Sound playback lost: PTT off", 100, 56);
  return c.txKeyResult;
}

}  // namespace quelm
