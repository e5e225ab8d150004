// The VIS header found by its tones over whole bit times (on_air = standard): at every sample
// the last 910 ms are laid against the header's pattern (leader, break, leader, start bit,
// eight bits, stop bit), each part's mean frequency measured over its whole length. A header is
// taken when the leader stands well above the start and stop bits, the two 1200 Hz bits agree,
// every bit lies clearly on the 1100 or the 1300 Hz side, and the parity holds (a byte of odd
// parity only from a clean header, for the byte table to refuse); of the
// alignments that pass, the one that fits the pattern best gives its end. The comparison is
// relative to the header's own leader and 1200 Hz bits, so a mistuned header is read as well
// as a tuned one, and noise, which pulls all tones towards the middle of the band alike, moves
// no decision.
#pragma once

#include <cstdint>

namespace quelm {

struct VisCorrelator {
  bool passing = false;  // alignments have passed and the best is being looked for
  double firstPass = 0;  // when the first passed (counts)
  double bestScore = 0;  // how far the best departs from the pattern (smaller is better)
  double bestEnd = 0;    // its end (counts)
  uint8_t bestByte = 0;
  double bestOffsetHz = 0;  // the offset its leader and 1200 Hz bits measure
  double lastHeader = -1e18;  // the end of the last header taken
  double lastFit = -1e18;     // the end of the last alignment laid against the pattern
  double passesNotBefore = 0;  // no alignment ending before this can pass (counts)
  bool waiting = false;       // a header was taken; the line after it begins at `lineAt`
  double lineAt = 0;
  double lateBy = 0;
};

enum class VisHeard {
  Nothing,
  Header,     // a header has been found: bestByte, bestEnd and bestOffsetHz tell it
  LineStart,  // the first line after the header began `lateBy` counts before this sample ended
  LongTone,   // a leader and then a long 1200 Hz tone: the picture ends
};

// A decoder sample has ended at `end` (counts).
VisHeard visCorrelatorStep(double end);
// After a header: the first line of mode m begins where the station's own header detection
// began it, a fixed time after the header's end.
void awaitLineStart(int m);

}  // namespace quelm
