/*
 * Discards the samples and sleeps so that the caller moves at the pace of real playback.
 */
#include "platform/missing_card_sink.h"

#include <thread>

namespace quelm::platform {

void MissingCardSink::playUntil(uint64_t samples) const {
  // Measured from the first write, so late wake-ups do not add up.
  const auto played = std::chrono::microseconds(samples * 1000000 / static_cast<uint64_t>(rate_));
  std::this_thread::sleep_until(start_ + played);
}

bool MissingCardSink::write(const float*, std::size_t n, std::string&) {
  if (written_ == 0) start_ = std::chrono::steady_clock::now();
  // At 48,000 samples a second this is 12,000 samples.
  const uint64_t queueLimit = static_cast<uint64_t>(rate_ / 4);
  if (written_ > queueLimit) playUntil(written_ - queueLimit);
  written_ += n;
  return true;
}

bool MissingCardSink::finish(std::string&) {
  if (written_ > 0) playUntil(written_);
  return true;
}

}  // namespace quelm::platform
