// A stand-in foreground for headless use: drains the row ring into pictures of 320 x 256 the
// way the received-pictures stack keeps them (half-width rows widened, doubled lines stored
// twice, a picture kept when it ends after more than 200 rows, or after as many as asked). When
// the receiver follows the signal, a picture that had no VIS header and whose lines never held a
// sync track is noise and is not kept.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "rx/wide_picture.h"

namespace quelm {

inline constexpr int kPictureWidth = 320;
inline constexpr int kPictureHeight = 256;
inline constexpr int kKeptPictureRows = 200;  // the stack keeps pictures of more rows

struct ReceivedPicture {
  int mode = 0;  // the current mode when the picture's first row arrived
  int rows = 0;  // distinct rows stored
  uint64_t firstRowCount = 0;  // the virtual timer count when its first row arrived
  int firstRow = 0;            // that row's number
  double offsetHz = 0;  // the signal's frequency offset measured when the picture ended
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kPictureHeight * 1280);  // screen format rows of 1280 bytes
  WidePicture full;  // a mode of its own size: the whole picture (pixels hold its fitted view)
};

// The rows a received picture holds: its whole picture's where its mode has a size of its own.
inline int receivedRows(const ReceivedPicture& picture) {
  return picture.full.mode >= 0 ? picture.full.rows : picture.rows;
}

class PictureCollector {
 public:
  // Keeps the pictures of at least `minRows` rows.
  explicit PictureCollector(int minRows = kKeptPictureRows + 1) : minRows_(minRows) {}
  // From now on every kept picture goes to `take` as soon as it ends, instead of being kept in
  // pictures(), and no row numbers are kept: a long recording then needs the memory of one
  // picture only.
  void handOver(std::function<void(const ReceivedPicture&)> take) { take_ = std::move(take); }
  // Takes every published slot from the ring.
  void drain();
  // For a foreground that drains the ring itself: one row (320 pixels in the screen format, a
  // half-width row already widened) as picture row 0-255; other rows are left out.
  void addRow(const uint8_t* pixels, int row);
  // What the foreground's rows showed of the picture in progress (kHeardHeader, kHeldSyncTrack).
  void addEvidence(uint8_t what) { evidence_ |= what; }
  // The end marker: the picture in progress is kept when it has enough rows (and, when the
  // receiver follows the signal, showed itself to be a picture).
  void endPicture();
  // The end of the input: keeps a picture in progress that has more than 200 rows.
  void finish();

  const std::vector<ReceivedPicture>& pictures() const { return pictures_; }
  // Every row number taken from the ring, in order (0xFFFF for end markers), unless handed over.
  const std::vector<uint16_t>& rowNumbers() const { return rowNumbers_; }

 private:
  // Keeps the picture in progress when it has enough rows, with its whole picture `full` where
  // its mode has a size of its own.
  void keep(const WidePicture& full);

  std::vector<ReceivedPicture> pictures_;
  std::vector<uint16_t> rowNumbers_;
  ReceivedPicture current_;
  std::vector<bool> seen_ = std::vector<bool>(kPictureHeight);
  bool open_ = false;
  uint8_t evidence_ = 0;  // what the rows taken showed of the picture (kHeardHeader, kHeldSyncTrack)
  int readSlot_ = 0;
  int minRows_;
  std::function<void(const ReceivedPicture&)> take_;
};

}  // namespace quelm
