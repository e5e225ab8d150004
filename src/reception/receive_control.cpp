#include "reception/receive_control.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "controls/command_bar.h"
#include "core/mode_records.h"
#include "core/port_tables.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "gfx/display_info.h"
#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "gfx/text.h"
#include "gfx/widgets.h"
#include "modes/mode_table.h"
#include "platform/pc_model.h"
#include "platform/pc_operations.h"
#include "platform/receive_poll.h"
#include "platform/receive_source.h"
#include "platform/settings.h"
#include "reception/offset_display.h"
#include "reception/picture_autosave.h"
#include "reception/rx_full_picture.h"
#include "reception/scope_display.h"
#include "reception/waterfall_display.h"
#include "rx/demodulator.h"
#include "rx/headless_reception.h"
#include "rx/line_decoder.h"
#include "rx/line_ring.h"
#include "rx/mode_search.h"
#include "rx/picture_end.h"
#include "rx/receive_interrupts.h"
#include "rx/receiver_state.h"
#include "rx/robot_redraw.h"
#include "rx/sync_resets.h"
#include "store/rx_stack.h"

namespace quelm {

namespace {

ReceiveControl control;

// Chunks of signal taken per foreground pass at the most: enough to catch up quickly after
// the foreground was busy, while the row ring is drained after every chunk.
constexpr int kMaxChunksPerPass = 50;

constexpr Rgb kLampColours[4] = {kLampDim, kLampBright, kLampOrange, kLampRed};

uint16_t uartBase() { return kSerialPorts[workingConfig().comPortIndex].base; }

// Lamp 6 moves to "searching" unless it shows that already.
void postSearching() {
  if (control.lampState[kLampSync] != 2) postLamp(kLampSync, 2);
}

// The configured input. A recording is opened once and then listened to again where it has got
// to: what it carried while the station did not listen is lost, as on the air.
std::shared_ptr<platform::AudioSource> receiveSource(const platform::PlatformSettings& s, std::string& message) {
  if (s.audioInput != "file") return platform::openReceiveSource(s, message);
  message.clear();
  if (control.recording && control.recordingFile == s.audioInputFile) {
    control.recording->passOver();
    return control.recording;
  }
  control.recording = platform::openPlayedRecording(s.audioInputFile, message);
  control.recordingFile = s.audioInputFile;
  control.damageTold = false;
  if (control.recording) return control.recording;
  return std::make_shared<platform::SilenceSource>();
}

// Returns true when the sound card asked for cannot be had (silence is received instead).
bool openReceiveInput(const HeadlessReception& choices) {
  const platform::PlatformSettings& s = platform::platformSettings();
  std::string message;
  auto source = receiveSource(s, message);
  if (!message.empty()) std::fprintf(stderr, "quelm: %s\n", message.c_str());
  platform::attachReceiveSource(std::move(source), receiver().clockPpm, choices.comparator, choices.demodulator);
  return !message.empty() && s.audioInput == "capture";
}

// Widens a half-width row in place: pixel n goes to 2n and 2n + 1, from the last one down.
void widenRow(uint8_t* pixels, int bytesPerPixel) {
  for (int n = 159; n >= 0; --n)
    for (int k = 0; k < bytesPerPixel; ++k) {
      const uint8_t b = pixels[n * bytesPerPixel + k];
      pixels[2 * n * bytesPerPixel + k] = b;
      pixels[(2 * n + 1) * bytesPerPixel + k] = b;
    }
}

int pendingRows() {
  platform::InterruptsOff off;
  return receiver().ring.ringPending;
}

// A row for the stack and for the automatic saving alike.
void keepRow(const uint8_t* pixels, int row) {
  StoreRxRow(pixels, row);
  autosaveRow(pixels, row, control.pictureEvidence);
}

// Draws a published row into the RX window and keeps it.
void drawRow(const uint8_t* published, int row) {
  const Receiver& r = receiver();
  uint8_t pixels[LineRing::kPixelBytes];
  std::memcpy(pixels, published, sizeof pixels);
  if (r.mode.halfWidth) widenRow(pixels, displayInfo().bytesPerPixel);
  WriteRowFrom(pixels, 182 + row, 321, 319);
  if (r.decoder.lineDoubling) WriteRowFrom(pixels, 183 + row, 321, 319);
  keepRow(pixels, row);
  if (r.decoder.lineDoubling) keepRow(pixels, row + 1);
}

// The picture drawn so far has ended: stacked and saved, unless it had no VIS header and its
// lines never held a sync track - noise, drawn as it came but neither stacked nor saved.
void endDrawnPicture(const uint8_t* pixels) {
  if (receiver().followSignal && control.pictureEvidence == 0) {
    ForgetRxPicture();
    autosaveRow(pixels, -1, 0);
  } else {
    keepRow(pixels, -1);
  }
  control.pictureEvidence = 0;
}

// Draws and stores every row the decoder has published.
void drainRing() {
  Receiver& r = receiver();
  while (pendingRows() != 0) {
    auto& slot = r.ring.slots[control.ringReadSlot];
    uint8_t* pixels = slot.data();
    const uint16_t slotRow = static_cast<uint16_t>(slot[LineRing::kPixelBytes] | (slot[LineRing::kPixelBytes + 1] << 8));
    control.pictureEvidence |= r.ring.evidence[control.ringReadSlot];
    if (slotRow == LineRing::kRedrawMarker) {
      redrawRobotRows(pixels, [](const uint8_t* redrawn, int row) { drawRow(redrawn, row); });
    } else if (slotRow != LineRing::kEndMarker) {
      control.lastRow = slotRow > 255 ? 255 : slotRow;
      drawRow(pixels, control.lastRow);
      DrawRxMarker(control.lastRow);
    } else {
      control.lastRow = slotRow;
      endDrawnPicture(pixels);
      keepRxFullPicture();
    }
    control.ringReadSlot = static_cast<uint8_t>((control.ringReadSlot + 1) % LineRing::kSlots);
    platform::InterruptsOff off;
    --r.ring.ringPending;
  }
}

void refreshLamps() {
  ReceiverRequests& q = receiver().requests;
  {
    platform::InterruptsOff off;
    if (!q.lampRefresh) return;
    q.lampRefresh = 0;
  }
  for (int lamp : {kLampSync, kLampVis, kLampFreeRun})
    if (q.lamp[static_cast<std::size_t>(lamp)] != control.lampState[static_cast<std::size_t>(lamp)])
      setLamp(lamp, q.lamp[static_cast<std::size_t>(lamp)]);
  DrawRxMarker(control.lastRow == LineRing::kEndMarker ? 255 : control.lastRow);
}

void refreshModeName() {
  ReceiverRequests& q = receiver().requests;
  {
    platform::InterruptsOff off;
    if (!q.showModeName) return;
    q.showModeName = 0;
  }
  showInModeField(modeName(workingConfig().currentMode));
  if (receiver().scope.scopeMode == kScopeTrace) drawScopeFrame(kScopeTrace);
}

// A recording that breaks off with a read error, or a capture device that goes away (unplugged,
// its sound server stopped), is told once, on standard error with where it broke and in the mode
// field; what was received before it stays.
void tellDamagedRecording() {
  if (control.damageTold || !platform::receiveInputUsedUp() || !platform::receiveInput().source) return;
  const std::string damage = platform::receiveInput().source->damage();
  if (damage.empty()) return;
  control.damageTold = true;
  const platform::PlatformSettings& s = platform::platformSettings();
  if (s.audioInput == "capture") {
    std::fprintf(stderr, "quelm: receive input: %s; what was received before it is kept\n", damage.c_str());
    showInModeField("SOUND IN LOST");
    return;
  }
  std::fprintf(stderr, "quelm: %s: %s; what was received before it is kept\n", s.audioInputFile.c_str(),
               damage.c_str());
  showInModeField("REC. DAMAGED");
}

}  // namespace

ReceiveControl& receiveControl() { return control; }

void showInModeField(const char* text) {
  const TextCursor kept = textCursor();
  textCursor() = {61, 10};
  DrawText(text, kMediumFont, 1);
  textCursor() = kept;
}

void resetReceiveControl() {
  control = ReceiveControl{};
  resetRxFullPicture();
}

void setLamp(int n, int state) {
  if (state < 0 || state > 3) {
    DrawIndicator(n, 0, 0, 0);
    state = 0;
  } else {
    const Rgb c = kLampColours[state];
    DrawIndicator(n, c.r, c.g, c.b);
  }
  control.lampState[static_cast<std::size_t>(n)] = static_cast<uint8_t>(state);
}

void startReceiver() {
  WorkingConfig& w = workingConfig();
  // A reception starts afresh: nothing of the signal received before (its lines, its levels,
  // its header, its pairs of rows) reaches the picture about to come. What carries over lives
  // outside the receiver: the clock correction and calibration in the configuration. A picture
  // the last reception broke off (H, T, M) ends here, as its end marker would have ended it:
  // one of more than 200 rows is kept whole, and what it showed of itself (its header, its sync
  // track) does not count for the next picture.
  if (control.lastRow != LineRing::kEndMarker) endDrawnPicture(nullptr);
  resetReceiver();
  Receiver& r = receiver();
  station().stationState = kStateReceiving;
  DrawIndicator(2, kLampBright);
  platform::writeModemControl(uartBase(), 0x01);
  const HeadlessReception choices = headlessReceptionFor(platform::platformSettings());
  takeReceptionChoices(choices);
  // The mode loader takes F-Run from lamp 3's request: lamp and request show the setting first,
  // so that the decoder runs free exactly when the operator sees the lamp lit (a forced mode
  // lights it, and the lamp refresh draws that).
  setLamp(kLampFreeRun, (w.stationFlags & kFlagFreeRun) ? 1 : 0);
  for (int lamp : {kLampSync, kLampVis, kLampFreeRun})
    r.requests.lamp[static_cast<std::size_t>(lamp)] = control.lampState[static_cast<std::size_t>(lamp)];
  loadReceiveMode(w.currentMode);
  r.scope.scopeMode = configuredScopeMode();
  if (r.scope.scopeMode != 0) drawScopeFrame(r.scope.scopeMode);
  if (control.waterfall) drawWaterfallFrame();

  control.receiverActive = 1;
  control.lastRow = 0;
  DrawRxMarker(0);
  control.ringReadSlot = 0;

  selectReceivePort(w.comPortIndex, w.irqIndex);
  pictureReset();
  resetDemodulator();
  const bool missingCard = openReceiveInput(choices);
  connectReceiveInterrupts(choices.demodulator);
  if (missingCard && !control.missingCardSaid) {
    control.missingCardSaid = true;
    const std::string& device = platform::platformSettings().audioInputDevice;
    const std::string message =
        device.empty() ? std::string("No sound card for reception: see QUELM.INI") : "No capture device \"" + device.substr(0, 40) + "\"";
    ShowErrorWindow(message.c_str(), 100, 56);
  }
}

void receiveInputChanged() {
  control.missingCardSaid = false;
  if (!control.receiverActive) return;
  stopReceiver();
  startReceiver();
}

void stopReceiver() {
  disconnectReceiveInterrupts();
  platform::detachReceiveSource();
  control.receiverActive = 0;
  stopWaterfall();
  if (receiver().scope.scopeMode != 0 || control.waterfall) FillRect(427, 59, 632, 143, 90, 90, 90);
  clearFrequencyOffset();
  DrawIndicator(2, kLampDim);
  drawCommandButton(8, false);
  showReceiveKeyLabels(false);
  control.lampState[kLampSync] = control.lampState[kLampVis] = 0;
  station().stationState = kStateIdle;
}

void receiverForeground() {
  if (!control.receiverActive) return;
  for (int chunk = 0; chunk < kMaxChunksPerPass; ++chunk) {
    const platform::PollResult result = platform::pollReceive();
    drainRing();
    if (result != platform::PollResult::More) break;
  }
  tellDamagedRecording();
  refreshLamps();
  refreshModeName();
  updateScope();
  if (control.waterfall) updateWaterfall();
  showFrequencyOffset();
}

bool receptionFinished() {
  if (!platform::receiveInputUsedUp()) return false;
  if (!control.receiverActive) return true;
  const Receiver& r = receiver();
  platform::InterruptsOff off;
  return r.ring.ringPending == 0 &&
         (r.decoder.rowCounter == 0 || (r.decoder.freeRun == 0 && !pictureNearlyComplete(r)));
}

void horizontalResync() {
  if (receiver().decoder.freeRun == 1 && control.lampState[kLampSync] == 1) {
    syncReset();
    postSearching();
  } else if (control.lampState[kLampSync] == 3) {
    showInModeField(modeName(workingConfig().currentMode));
    resumeSelectedMode();
  } else {
    showInModeField("...searching...");
    startModeSearch();
  }
}

void verticalReset() {
  Receiver& r = receiver();
  r.decoder.rowCounter = 0;
  control.lastRow = 0;
  pictureReset();
  publishEndMarker();
  postLamp(kLampVis, 0);
  if (control.lampState[kLampSync] == 3) resumeSelectedMode();
}

void freeRunKey() {
  platform::readModemStatus(uartBase());
  Receiver& r = receiver();
  WorkingConfig& w = workingConfig();
  if (modeDescriptor(w.currentMode).forceFreeRun != 0) {
    if (r.decoder.rowCounter == 0) {
      r.decoder.sampleCounter = static_cast<uint16_t>(r.decoder.gapEnd - 2);
      r.decoder.decoderState = 6;
      postLamp(kLampSync, 1);
    }
  } else if (r.decoder.freeRun == 1) {
    r.decoder.freeRun = 0;
    postLamp(kLampFreeRun, 0);
    w.stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
    r.decoder.decoderState = 1;
    postSearching();
  } else {
    r.decoder.freeRun = 1;
    postLamp(kLampFreeRun, 1);
    w.stationFlags |= kFlagFreeRun;
    syncReset();
    postSearching();
  }
}

void scopeKey(int cycle) {
  uint16_t& flags = workingConfig().stationFlags;
  // Under on_air = standard the waterfall comes after the trace; mode_def.cfg keeps it as "off".
  if (cycle == 2) {
    if (flags & kFlagScopeHistogram) {
      flags = static_cast<uint16_t>((flags & ~kFlagScopeHistogram) | kFlagScopeTrace);
    } else if (flags & kFlagScopeTrace) {
      flags = static_cast<uint16_t>(flags & ~kFlagScopeTrace);
      control.waterfall = platform::onAirStandard(platform::platformSettings());
    } else if (control.waterfall) {
      control.waterfall = false;
    } else {
      flags = static_cast<uint16_t>(flags | kFlagScopeHistogram);
    }
  }
  DrawIndicator(9, flags & kFlagScopeHistogram ? kLampBright
                   : flags & kFlagScopeTrace   ? kLampOrange
                   : control.waterfall         ? kLampRed
                                               : kLampDim);
}

void redrawScope() {
  receiver().scope.scopeMode = configuredScopeMode();
  stopWaterfall();
  drawScopeFrame(receiver().scope.scopeMode);
  if (control.waterfall) drawWaterfallFrame();
}

void clearReceiveWindow() { FillRect(321, 182, 639, 437, 128, 128, 128); }

}  // namespace quelm
