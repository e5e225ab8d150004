#include "tx/transmit.h"

#include <cstdio>
#include <string>

#include "core/port_tables.h"
#include "core/station_config.h"
#include "gfx/widgets.h"
#include "modes/mode_clock.h"
#include "platform/pc_model.h"
#include "platform/pc_operations.h"
#include "platform/ptt.h"
#include "platform/settings.h"
#include "platform/tone_output.h"
#include "tx/header_label.h"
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

// The transmit output opened before the transmitter is keyed, on the mode's clock; returns why
// it could not be, if it could not. A missing sound card is also told once on the screen.
std::string openTransmitOutput(int mode) {
  const platform::PlatformSettings& settings = platform::platformSettings();
  std::string message;
  platform::openToneOutput(
      settings, modeClockCorrectionPpm(mode, ClockDirection::Send, stationClock(settings)), message);
  report(message);
  bool& said = transmitter().control.missingCardSaid;
  if (!message.empty() && settings.audioOutput == "playback" && !said) {
    said = true;
    ShowErrorWindow("No sound card for transmission: see QUELM.INI", 100, 56);
  }
  return message;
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

  drawHeaderLabel(mode);
  const std::string openFailure = openTransmitOutput(mode);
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
  if (const std::string lost = platform::takePttError(); !lost.empty()) report("PTT: " + lost);
  if (platform::toneOutput().lost) ShowErrorWindow("Sound playback lost: PTT off", 100, 56);
  return c.txKeyResult;
}

}  // namespace quelm
