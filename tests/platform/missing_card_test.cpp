// A sound card that cannot be had keeps the transmission's real time: its stand-in takes the
// tone at the pace the card would have played it.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/settings.h"
#include "platform/transmit_output.h"

namespace quelm::platform {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

TEST(MissingSoundCard, TransmitOutputTakesTheToneAtTheCardsPace) {
  PlatformSettings settings;
  settings.audioOutputDevice = "no such device";
  settings.audioOutputRate = 8000;
  std::string message, error;
  auto sink = openTransmitSink(settings, message);
  ASSERT_NE(sink, nullptr);
  EXPECT_NE(message.find("no sound playback device \"no such device\""), std::string::npos) << message;
  EXPECT_EQ(sink->sampleRate(), 8000);

  // 0.4 s of tone in blocks: the writes run at most a quarter second ahead of play, and the
  // end waits until all of it would have been heard.
  const std::vector<float> block(400);
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(sink->write(block.data(), block.size(), error)) << error;
  EXPECT_GE(secondsSince(start), 0.4 - 0.25 - 0.05);
  ASSERT_TRUE(sink->finish(error)) << error;
  EXPECT_GE(secondsSince(start), 0.4);
}

}  // namespace
}  // namespace quelm::platform
