#include "rx/picture_end.h"

#include <algorithm>

#include "rx/line_ring.h"

namespace quelm {

namespace {

// Lines a picture may lack at its end and still count as sent whole.
constexpr int kMissableLines = 4;
// Line periods without a sync after which the sender counts as gone: as many as the sync lamp
// waits before it shows the sync lost.
constexpr int kPeriodsWithoutSync = 5;

int rowsALine(const Receiver& r) { return r.decoder.lineDoubling ? 2 : 1; }

}  // namespace

int pictureRows(const Receiver& r) {
  if (r.mode.scanType == kScanPd) return r.mode.lineCount;  // lines of two rows each, counted as lines
  return std::min(256, r.mode.lineCount * rowsALine(r));
}

bool pictureNearlyComplete(const Receiver& r) {
  const int row = r.decoder.rowCounter;
  return row != 0 && row + kMissableLines * rowsALine(r) >= pictureRows(r);
}

bool endPictureWithoutSync() {
  Receiver& r = receiver();
  const auto periods = static_cast<uint8_t>(r.sync.missCounter - r.sync.rowAtSync);
  if (periods < kPeriodsWithoutSync || !pictureNearlyComplete(r)) return false;
  // The line waiting for the next sync has all its pixels: a sender in a published timing sends
  // no sync after its last line, so while its sync track holds, that line of the picture is kept
  // (the station's own receiver loses it). The station's own sender ends with a sync, after
  // which the line waiting holds only what followed the transmission.
  if (r.track.anchored && r.ring.ringWritePos > 0 && r.decoder.rowCounter < pictureRows(r)) publishRow();
  // The picture's own state goes; the VIS decoder keeps what it has heard, since the next
  // header may be under way already.
  publishEndMarker();
  r.decoder.rowCounter = 0;
  r.decoder.sampleCounter = 0;
  r.decoder.decoderState = 1;
  r.decoder.chromaPhase = 0;
  r.decoder.pairPhase = 1;
  r.sync.rowAtSync = r.sync.missCounter = 0;
  return true;
}

}  // namespace quelm
