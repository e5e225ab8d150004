/*
 * Reads one fixed-size image from a Photo CD file and shows it, shrunk and cropped, in a window or
 * an icon. ReadPhotoCd checks the signature, paints a grey band on top, then reads one row pair at
 * a time, converts it to RGB and drops some rows and columns. Rows pass through the shared row
 * buffer, which must be filled before each picture row is put out. A null iconFile selects the
 * window; otherwise windowX is unused.
 */
#include "files/photo_cd.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/widgets.h"
#include "platform/dos_file.h"
#include "store/icon_transfer.h"

namespace quelm {

namespace {

constexpr uint32_t kInfoOffset = 2048;
constexpr uint32_t kImageOffset = 47104;
constexpr int kRowPairs = 128;
// Two brightness rows of 384 bytes and two colour rows of 192: 768 + 384 = 1152.
constexpr int kRowPairBytes = 1152;
constexpr int kSourceWidth = 384;
// Dropping every 12th of 384 columns removes 32 and leaves 352.
constexpr int kShrunkWidth = 352;
// Triples 16 to 334 are shown, cutting 16 columns on the left and 17 on the right.
constexpr int kFirstShownTriple = 16;
// Dropping every 19th of 256 rows leaves 243, which with these 13 fill rows 0 to 255.
constexpr int kGreyRows = 13;

struct ShrunkRows {
  std::array<RgbTriple, kShrunkWidth> upper{}, lower{};
};

// Writes picture row `row` from RowBuffer into the window or the icon.
void putPictureRow(int row, IconTransfer* iconFile, int windowX) {
  if (iconFile) WriteIconRow(row, iconFile, 319);
  else WriteRow(182 + row, windowX, 319);
}

// Picture rows first ... last grey (128, 128, 128).
void paintGreyRows(int first, int last, IconTransfer* iconFile, int windowX) {
  if (!iconFile) {
    FillRect(windowX, 182 + first, windowX + 318, 182 + last, 128, 128, 128);
    return;
  }
  int index = 0;
  // The row buffer is filled once and then written for each grey row.
  for (int x = 0; x < 319; ++x) index = RowPutRgb(index, 128, 128, 128);
  for (int row = first; row <= last; ++row) WriteIconRow(row, iconFile, 319);
}

// One row pair converted to red, green, blue, every 12th column dropped.
void convertRowPair(const uint8_t* pair, ShrunkRows& out) {
  const uint8_t* upperY = pair;
  const uint8_t* lowerY = pair + kSourceWidth;
  const uint8_t* c1 = pair + 2 * kSourceWidth;
  const uint8_t* c2 = c1 + kSourceWidth / 2;
  int columnCounter = 0, index = 0;
  for (int x = 0; x < kSourceWidth; x += 2) {
    // One colour sample serves a block of two by two pixels. At c1 = 156 and c2 = 137 the offsets
    // u, v and g are all 0, giving a pure grey.
    const int u = (c1[x / 2] - 156) * 142 / 64;
    const int v = (c2[x / 2] - 137) * 233 / 128;
    const int g = v * 131 / 257 + u * 90 / 464;
    for (int column = x; column <= x + 1; ++column) {
      if (++columnCounter == 12) {
        columnCounter = 0;
        continue;
      }
      // Brightness is scaled by 174 / 128, so 100 becomes 135 and 255 becomes 346, which is why
      // the sums need clamping.
      const int ya = (174 * upperY[column]) >> 7, yb = (174 * lowerY[column]) >> 7;
      out.upper[index] = RgbTriple{ClampByte(ya + u), ClampByte(ya - g), ClampByte(ya + v)};
      out.lower[index] = RgbTriple{ClampByte(yb + u), ClampByte(yb - g), ClampByte(yb + v)};
      ++index;
    }
  }
}

}  // namespace

int ReadPhotoCd(const char* fileName, IconTransfer* iconFile, int windowX) {
  platform::DosFile file = platform::DosFile::openForReading(fileName);
  if (!file.isOpen()) {
    ShowErrorWindow("File could not be opened", 177, 54);
    return 0;
  }
  char info[32];
  if (!file.seek(kInfoOffset) || file.read(info, sizeof info) < sizeof info) {
    ShowErrorWindow("File to small", 177, 54);
    return 0;
  }
  if (std::memcmp(info, "PCD_IPI", 7) != 0) {
    ShowErrorWindow("Not Kodak-Photo-CD Format", 177, 54);
    return 0;
  }
  // Painted only once the signature matches, so a file refused earlier leaves the target as it
  // was.
  paintGreyRows(0, kGreyRows - 1, iconFile, windowX);

  std::array<uint8_t, kRowPairBytes> pair{};
  ShrunkRows rows;
  int outputRow = kGreyRows, rowCounter = 0;
  for (int p = 0; p < kRowPairs; ++p) {
    // A file that ends inside the image: the rows not read are grey and the operator is told.
    // An icon keeps the picture it had (the transfer counts as failed).
    if (!file.seek(kImageOffset + uint32_t(p) * kRowPairBytes) || file.read(pair.data(), pair.size()) < pair.size()) {
      paintGreyRows(outputRow, 255, iconFile, windowX);
      ShowErrorWindow("Photo-CD file is damaged", 177, 54);
      if (iconFile) iconFile->errorReported = true;
      return 0;
    }
    convertRowPair(pair.data(), rows);
    for (const auto* row : {&rows.upper, &rows.lower}) {
      // The counter runs on across pairs, because 19 is odd: the first dropped row is the upper
      // one of the tenth pair, the next the lower one of the nineteenth.
      if (++rowCounter == 19) {
        rowCounter = 0;
        continue;
      }
      RowFromTriples(reinterpret_cast<const uint8_t*>(row->data() + kFirstShownTriple), 0, 319);
      putPictureRow(outputRow++, iconFile, windowX);
    }
  }
  return 1;
}

}  // namespace quelm
