// Reception as the foreground sees it: starting and stopping the receiver, and the work done
// for it between keys (drawing received rows, lamps and scope).
#pragma once

namespace quelm {

void startReceiver();
void stopReceiver();
// Takes what the receiver has published and shows it; nothing while reception is stopped.
void receiverForeground();

}  // namespace quelm
