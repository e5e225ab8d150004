// The paint screen's yellow arrow cursor, 8 x 14 pixels with its tip at the top-left corner. The
// pixels under it are kept and put back when it moves or goes. It covers only the TX window
// (columns 0-318, rows 182-437): the receive marker and the RX window beside it change while a
// picture arrives, and putting back pixels kept there would paint over the new ones; below the
// window lies the function-key bar.
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

class ArrowCursor {
 public:
  static constexpr int kWidth = 8;
  static constexpr int kHeight = 14;

  // Puts back what lay under the cursor, then keeps what lies under (x, y) and draws it there.
  void moveTo(int x, int y);
  // Puts back what lay under the cursor; nothing when none is shown.
  void hide();

  bool shown() const { return x_ >= 0; }
  int x() const { return x_; }
  int y() const { return y_; }

 private:
  int columns() const;  // of the 8, those inside the TX window
  int rows() const;     // of the 14, those inside the TX window

  int x_ = -1, y_ = -1;
  std::array<uint8_t, kWidth * kHeight * 4> under_{};
};

}  // namespace quelm
