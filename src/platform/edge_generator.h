// The radio interface's comparator: audio through the band-pass, then a comparator with a
// little hysteresis. The comparator switches only when the signal has passed the threshold
// beyond zero, which keeps small noise from making extra edges, and each edge is placed at the
// zero crossing that came before it, located between two samples by linear interpolation.
// The threshold follows the signal: a fraction of its running mean magnitude.
#pragma once

#include <vector>

#include "platform/band_pass.h"

namespace quelm::platform {

struct ComparatorSettings {
  double lowHz = 1000;
  double highHz = 2600;
  double hysteresis = 0.15;  // threshold as a fraction of the mean magnitude

  bool operator==(const ComparatorSettings&) const = default;
};

class EdgeGenerator {
 public:
  void configure(double sampleRate, const ComparatorSettings& settings);
  // Runs samples through; appends the edge positions (in samples since the first sample, with
  // fraction) to `edges`.
  void process(const float* samples, std::size_t n, std::vector<double>& edges);
  // Samples processed so far.
  unsigned long long position() const { return index_; }
  // No edge still to come lies before this position: a zero crossing not yet followed by its
  // threshold pass may still become an edge, placed back at the crossing.
  double settledPosition() const;

 private:
  BandPass filter_;
  std::vector<double> filtered_;  // the block being processed, filtered
  double hysteresis_ = 0.15;
  double envelopeCoeff_ = 0;
  double envelope_ = 0;
  double previous_ = 0;
  double lastCrossing_ = 0;  // position of the latest zero crossing
  double lastEdge_ = 0;
  int state_ = -1;           // comparator output: +1 or -1
  unsigned long long index_ = 0;
};

}  // namespace quelm::platform
