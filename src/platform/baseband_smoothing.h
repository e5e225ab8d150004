// The low-pass of the frequency-measuring input at its low rate: three moving sums in cascade,
// applied as the one filter they make (its taps are the convolution of three boxes), so that
// many outputs are computed side by side and no running sum can drift. It holds several such
// windows, one of them in use: all share one history and are centred in the span of the
// longest, so that every window delays the signal alike and switching from one to another moves
// no measurement.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace quelm::platform {

struct Baseband {
  float re = 0, im = 0;
};

// The lengths of a window's three moving sums; their sum is even in every window of one
// smoothing (so that each can be centred in the longest).
using SmoothingWindow = std::array<int, 3>;

class BasebandSmoothing {
 public:
  // The windows to choose from, the first in use; the taps of every window from `commonFrom` on
  // are the three moving sums convolved with the symmetric taps `common` (an odd number of them),
  // those of the windows before it the sums alone; each window's then scaled to sum to `gain`.
  void configure(const std::vector<SmoothingWindow>& windows, float gain, const std::vector<float>& common = {1},
                 std::size_t commonFrom = 0);
  void select(std::size_t window) { selected_ = window; }
  std::size_t selected() const { return selected_; }
  // Taps of the longest window, and of window w.
  std::size_t span() const { return span_; }
  std::size_t taps(std::size_t w) const { return taps_[w].size(); }
  // The noise bandwidth (Hz, both sides of the mixing frequency) of window w, at `lowRate`
  // outputs a second.
  double noiseBandwidthHz(std::size_t w, double lowRate) const;
  // The power gain of window w, relative to a steady tone at the mixing frequency, for a tone
  // `radians` per output away from it.
  double powerGain(std::size_t w, double radians) const;
  // Takes the next samples (real and imaginary parts given apart) and filters them with the
  // first window: the outputs (as many) are then in firstRe() and firstIm().
  void filter(const std::vector<float>& inRe, const std::vector<float>& inIm);
  // Then outputs [from, to) of those samples with the window in use, into re() and im(): a piece
  // at a time where the window changes.
  void filterSelected(std::size_t from, std::size_t to);
  const std::vector<float>& re() const { return outRe_; }
  const std::vector<float>& im() const { return outIm_; }
  const std::vector<float>& firstRe() const { return firstRe_; }
  const std::vector<float>& firstIm() const { return firstIm_; }

 private:
  // Outputs [from, to) of the taken samples with window w into out.
  void apply(std::size_t w, std::size_t from, std::size_t to, float* outRe, float* outIm) const;

  std::vector<std::vector<float>> taps_;
  std::size_t span_ = 1;
  std::size_t selected_ = 0;
  std::vector<float> re_, im_;  // the last span - 1 inputs, then the ones taken
  std::size_t taken_ = 0;
  std::vector<float> outRe_, outIm_;
  std::vector<float> firstRe_, firstIm_;
};

}  // namespace quelm::platform
