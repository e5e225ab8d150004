// Reception as the foreground sees it: starting and stopping the receiver, the work done for
// it between keys (drawing received rows, lamps and scope), and the receive-time commands.
#pragma once

namespace quelm {

void startReceiver();
void stopReceiver();
// Takes what the receiver has published and shows it; nothing while reception is stopped.
void receiverForeground();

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

}  // namespace quelm
