// The station's own header takes every part in slots of mode 0's pixel time, which makes the
// break 11.5 ms and the bits 29.96 ms: a receiver that times the first line from the header's
// end then starts it a third of a millisecond late. Today's stations send the published lengths.
#include <algorithm>
#include <cmath>

#include "core/mode_records.h"
#include "modes/mode_table.h"
#include "tx/send_clock.h"
#include "tx/tone_divisors.h"
#include "tx/tone_requests.h"
#include "tx/tone_schedule.h"
#include "tx/transmitter_state.h"

namespace quelm {

namespace {

constexpr double kLeaderMs = 300, kBreakMs = 10, kBitMs = 30;

// The header's parts one after another in slots of about a VIS slot, each part ending at its
// published time since the header began (to the count).
class HeaderParts {
 public:
  HeaderParts(double countsPerMs, uint16_t visSlot) : perMs_(countsPerMs), visSlot_(visSlot) {}
  // `ms` of `divisor`, of which the last `tail` counts are left for requests of their own.
  void part(uint16_t divisor, double ms, long long tail = 0) {
    at_ += ms;
    const long long begin = sent_, end = std::llround(at_ * perMs_) - tail;
    const long long slots = std::max(1LL, std::llround(static_cast<double>(end - begin) / visSlot_));
    for (long long k = 1; k <= slots; ++k) {
      const long long next = begin + (end - begin) * k / slots;
      requestTone(divisor, static_cast<uint32_t>(next - sent_));
      sent_ = next;
    }
    sent_ += tail;
  }

 private:
  double perMs_;
  uint16_t visSlot_;
  double at_ = 0;       // ms of the header requested
  long long sent_ = 0;  // counts of the header requested
};

}  // namespace

void sendStandardVisHeader(int modeIndex) {
  const uint16_t visSlot = modeDescriptor(0).pixelTime;
  // The two tones requested before the header sound for a VIS slot each, as before the
  // station's own header.
  transmitter().schedule.pendingLengths = {visSlot, visSlot};
  HeaderParts header(sendCountsPerMs(modeIndex), visSlot);
  header.part(kToneLeader, kLeaderMs);
  header.part(kToneSync, kBreakMs);
  header.part(kToneLeader, kLeaderMs);
  header.part(kToneSync, kBitMs);
  const uint8_t code = visEntry(modeIndex).visCode;
  for (int bit = 0; bit < 8; ++bit) header.part((code >> bit) & 1 ? kToneVisOne : kToneVisZero, kBitMs);
  // The stop bit's last two slots last a VIS slot each, the length the lines after a header
  // give the two tones requested last.
  header.part(kToneSync, kBitMs, 2 * visSlot);
  requestTone(kToneSync, visSlot);
  requestTone(kToneSync, visSlot);
  transmitter().emitter.slotLength = modeDescriptor(modeIndex).pixelTime;
}

}  // namespace quelm
