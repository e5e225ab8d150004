// A VIS header heard in a picture in progress (on_air = standard), at every phase of its line:
// in each picture mode, headers follow each other, each after one line of its picture and a
// pause that grows by 1 ms from one to the next, over a whole line period; every one is taken.
#include <gtest/gtest.h>

#include "decode_helpers.h"
#include "modes/mode_line_periods.h"
#include "rx/receiver_state.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 8000;
constexpr int kPictureModes = 24;

class VisPhaseSweep : public ::testing::TestWithParam<int> {};

TEST_P(VisPhaseSweep, EveryHeaderTaken) {
  const int mode = GetParam();
  const SstvTiming& timing = sstvTiming(mode);
  double lineMs = 0;
  for (const Segment& s : timing.line) lineMs += s.ms;
  const int headers = static_cast<int>(lineMs) + 1;
  resetStation(mode);
  ToneWriter w(kRate, 0.5);
  w.silence(0.1);
  for (int i = 0; i < headers; ++i) {
    writeVis(w, timing.visCode);
    writePicture(w, mode, colourBars(), 1);
    w.silence(0.001 * i);
  }
  receiveSamples(std::move(w.samples()), kRate);
  EXPECT_EQ(receiver().visDecoder.headersTaken, static_cast<uint32_t>(headers)) << "mode " << mode;
}

std::string modeCaseName(const ::testing::TestParamInfo<int>& mode) { return "mode" + std::to_string(mode.param); }

INSTANTIATE_TEST_SUITE_P(EveryPictureMode, VisPhaseSweep, ::testing::Range(0, kPictureModes), modeCaseName);

}  // namespace
}  // namespace quelm::testing
