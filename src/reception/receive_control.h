// Reception as the foreground sees it: starting and stopping the receiver, the work done for
// it between keys (drawing received rows, lamps and scope), and the receive-time commands.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio_source.h"

namespace quelm {

struct ReceiveControl {
  uint16_t receiverActive = 0;
  uint8_t ringReadSlot = 0;
  uint16_t lastRow = 0;
  std::array<uint8_t, 10> lampState{};  // what each receive lamp shows, 0 to 3
  bool missingCardSaid = false;          // the error window has told that there is no sound card
  bool damageTold = false;               // the damage of the recording has been told
  // The recording of audio_input = file, opened at the first start of reception and kept: it
  // plays on like a radio whether or not the station listens.
  std::shared_ptr<platform::RealTimeSource> recording;
  std::string recordingFile;
  bool waterfall = false;                // the scope shows the waterfall (on_air = standard)
  uint8_t pictureEvidence = 0;           // what the rows drawn showed of the picture (rx/receiver_state.h)
};

ReceiveControl& receiveControl();
void resetReceiveControl();

// A short notice in the main screen's mode field (15 characters), keeping the text cursor.
void showInModeField(const char* text);

void startReceiver();
void stopReceiver();
// The capture device was chosen anew: a running reception takes its audio from it at once, and
// a device that cannot be opened is told on screen again.
void receiveInputChanged();
// Takes what the receiver has published and shows it; nothing while reception is stopped.
void receiverForeground();
// The receive input is used up and nothing more comes of it: every published row is shown and
// stored, and no picture is in progress that the silence after the input still finishes (a
// picture running free ends by itself and goes onto the stack, and so does one that waits for
// its next sync pulse with only its last lines missing; one missing more cannot end).
bool receptionFinished();

// F1, F2 and F3 while receiving.
void horizontalResync();
void verticalReset();
void freeRunKey();
// F9 (cycle 2): the next scope setting; cycle 0 only draws lamp 9 for the present one.
void scopeKey(int cycle);
// Clears the scope area and draws the frame of the present scope setting.
void redrawScope();
// Del while receiving: the RX window becomes grey.
void clearReceiveWindow();
// Draws lamp n in the colour of the state (0 dim, 1 bright green, 2 orange, 3 red) and records
// the state; any other state is drawn black and recorded as 0.
void setLamp(int n, int state);

}  // namespace quelm
