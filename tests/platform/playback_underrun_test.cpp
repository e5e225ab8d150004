// Underruns of the playback: counted when the queue has run dry before more sound comes (SDL's
// dummy driver plays the queue at the device's pace).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/playback_sink.h"

namespace quelm::platform {
namespace {

TEST(PlaybackUnderrun, CountedWhenTheQueueRanDryOnly) {
  std::string error;
  auto sink = PlaybackSink::open("", 8000, error);
  ASSERT_TRUE(sink) << error;
  const std::vector<float> tenth(static_cast<std::size_t>(sink->sampleRate() / 10), 0.1f);
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(sink->write(tenth.data(), tenth.size(), error)) << error;
  EXPECT_EQ(sink->underruns(), 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));  // the station falls behind
  ASSERT_TRUE(sink->write(tenth.data(), tenth.size(), error)) << error;
  EXPECT_EQ(sink->underruns(), 1u);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("the sound ran dry (1 time in this transmission)"),
            std::string::npos);
}

}  // namespace
}  // namespace quelm::platform
