/*
 * Fills the ring's write slot pixel by pixel and hands it over by counting it as pending, under a
 * row number stored just behind the pixel bytes. Pixels have to be written before their row is
 * published, because publishing rewinds the write position. Markers travel the same way, under row
 * numbers of their own.
 */
#include "rx/line_ring.h"

#include "modes/mode_table.h"
#include "rx/receiver_state.h"
#include "rx/row_format.h"
#include "rx/sync_resets.h"
#include "rx/wide_picture.h"

namespace quelm {

namespace {

void writeRowNumber(LineRing& ring, uint16_t row) {
  auto& slot = ring.slots[ring.ringWriteSlot];
  slot[LineRing::kPixelBytes] = static_cast<uint8_t>(row & 0xFF);
  slot[LineRing::kPixelBytes + 1] = static_cast<uint8_t>(row >> 8);
}

// Counts the write slot as pending and moves on to the next. With 15 rows pending the next slot
// is the oldest one the foreground has not taken yet; the row is dropped instead, and its slot
// written again.
void publish(LineRing& ring, uint16_t row) {
  // Rewound before the check for a full ring, so that after a dropped row the next one overwrites
  // the same slot from its start.
  ring.ringWritePos = 0;
  if (ring.ringPending >= LineRing::kSlots - 1) {
    ++ring.droppedRows;
    return;
  }
  writeRowNumber(ring, row);
  ring.evidence[ring.ringWriteSlot] = ring.pictureEvidence;
  // The end marker still carries what its picture gathered; clearing comes after the copy, so the
  // next picture starts with none.
  if (row == LineRing::kEndMarker) ring.pictureEvidence = 0;
  ++ring.ringPending;
  ring.ringWriteSlot = static_cast<uint8_t>((ring.ringWriteSlot + 1) % LineRing::kSlots);
}

}  // namespace

void writeScreenPixel(uint8_t* row, uint16_t& pos, uint8_t red, uint8_t green, uint8_t blue) {
  const int bytes = rowBytesPerPixel();
  // A pixel goes in whole or not at all: at 4 bytes each, 320 of them fill the 1280 bytes.
  if (pos + bytes > LineRing::kPixelBytes) return;
  storePixel(rowFormat(), row + pos, red, green, blue, true);
  pos = static_cast<uint16_t>(pos + bytes);
}

void emitPixel(uint8_t red, uint8_t green, uint8_t blue) {
  LineRing& ring = receiver().ring;
  writeScreenPixel(ring.slots[ring.ringWriteSlot].data(), ring.ringWritePos, red, green, blue);
}

void emitPixels(const uint8_t* rgb, int count) {
  LineRing& ring = receiver().ring;
  uint8_t* row = ring.slots[ring.ringWriteSlot].data();
  const PixelFormat format = rowFormat();
  const int bytes = rowBytesPerPixel();
  for (int i = 0; i < count && ring.ringWritePos + bytes <= LineRing::kPixelBytes; ++i) {
    storePixel(format, row + ring.ringWritePos, rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], true);
    ring.ringWritePos = static_cast<uint16_t>(ring.ringWritePos + bytes);
  }
}

void publishRow() {
  Receiver& r = receiver();
  const DecoderState& dec = r.decoder;
  if (dec.rowCounter >= 256) return;
  if (r.mode.scanType == kScanRobotAlt) {
    // Below the delay the subtraction would wrap, so nothing goes out: with a delay of 4, counter
    // 4 is published as row 0 and counter 3 not at all.
    if (dec.rowCounter >= dec.chromaDelay) publish(r.ring, static_cast<uint16_t>(dec.rowCounter - dec.chromaDelay));
  } else {
    publish(r.ring, dec.rowCounter);
  }
  // Tested on the counter, not on the delayed row number.
  if (dec.rowCounter == 10 && r.requests.lamp[kLampVis] != 0) postLamp(kLampVis, 0);
}

void publishRowAs(uint16_t row) {
  Receiver& r = receiver();
  publish(r.ring, row);
  if (row == 10 && r.requests.lamp[kLampVis] != 0) postLamp(kLampVis, 0);
}

void publishRedrawMarker(uint16_t picture, uint16_t rowInProgress) {
  LineRing& ring = receiver().ring;
  auto& slot = ring.slots[ring.ringWriteSlot];
  slot[0] = static_cast<uint8_t>(picture & 0xFF);
  slot[1] = static_cast<uint8_t>(picture >> 8);
  slot[2] = static_cast<uint8_t>(rowInProgress & 0xFF);
  slot[3] = static_cast<uint8_t>(rowInProgress >> 8);
  publish(ring, LineRing::kRedrawMarker);
}

void publishEndMarker() {
  finishWidePicture();
  publish(receiver().ring, LineRing::kEndMarker);
}

void notePictureEvidence(uint8_t what) { receiver().ring.pictureEvidence |= what; }

void endPicture() {
  publishEndMarker();
  pictureReset();
}

}  // namespace quelm
