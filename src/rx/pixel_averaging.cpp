#include "rx/pixel_averaging.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "modes/mode_table.h"
#include "platform/receive_poll.h"
#include "platform/virtual_counter.h"
#include "rx/receiver_state.h"

namespace quelm {

namespace {

// The stretch a picture sample is measured over: its own interval from kCleanFromDb up, widening
// linearly as the SNR falls to kWidestSeconds at kWidestAtDb and below. A colour difference
// serves two rows (PD, Robot) and carries less detail: it takes half as much again.
constexpr double kCleanFromDb = 28;
constexpr double kWidestAtDb = 10;
constexpr double kWidestSeconds = 0.0018;
constexpr double kColourDifferenceWidening = 1.5;

// A sample of a luminance or colour scan, of the scan's own pixel time (the states every line
// decoder gives its scans).
bool pictureScanSample(const Receiver& r) {
  const uint8_t type = r.decoder.decoderType;
  if (type == 0 || type == kScanNoPicture) return false;
  const uint8_t s = r.decoder.decoderState;
  if (s != 3 && s != 4 && s != 5 && s != 7) return false;
  const int pixel = r.scan.pixelTime;
  return std::abs(static_cast<int>(r.demod.sampleInterval) - pixel) <= 1;
}

bool colourDifferenceSample(const Receiver& r) {
  const uint8_t type = r.decoder.decoderType, s = r.decoder.decoderState;
  return (type == kScanPd || type == kScanRobotAlt || type == kScanRobotBoth) && (s == 3 || s == 5);
}

}  // namespace

uint32_t pixelAveragingCounts(const Receiver& r, uint32_t endAgo) {
  // A clean signal, the common case, asked first: every sample its own interval.
  double db = 0;
  if (pixelAveragingOff() || !pictureScanSample(r) ||
      !platform::measuredReceiveSnr(endAgo, db))
    return 0;
  const double share = std::clamp((kCleanFromDb - db) / (kCleanFromDb - kWidestAtDb), 0.0, 1.0);
  if (share <= 0) return 0;  // a clean signal: the sample's own interval
  const double widening = colourDifferenceSample(r) ? kColourDifferenceWidening : 1;
  const double stretch = share * kWidestSeconds * widening * platform::kCountsPerSecond;
  const double beyond = (stretch - r.demod.sampleInterval) / 2;
  if (beyond <= 0) return 0;
  // Near the ends of the scan, half the distance to the end at most: the input's window already
  // softens the last pixels towards the porch or the next scan, and the stretch is not to spread
  // that. And within the input's look-ahead, less what the receive clock's correction may take.
  const unsigned step = colourDifferenceSample(r) && r.decoder.decoderType != kScanPd ? 2 : 1;
  const unsigned columns = r.scan.columns / step;
  const unsigned index = r.decoder.sampleCounter / step;
  const unsigned edge = std::min(index, columns > index ? columns - 1 - index : 0u);
  const double most = std::min(0.9 * platform::kMeasureLookAheadSeconds * platform::kCountsPerSecond,
                               static_cast<double>(edge) * r.demod.sampleInterval / 4);
  return static_cast<uint32_t>(std::lround(std::min(beyond, most)));
}

bool pixelAveragingOff() { return platform::heldReceiveSnrAtLeast(kCleanFromDb); }

}  // namespace quelm
