// The line period of every picture mode, measured from the emitted edges of a grey picture:
// the moments the tone leaves grey for the first tone of the line's sync state, located inside
// the half period that straddles each change, fitted over all lines.
#include <cmath>

#include "tx_fixture.h"

namespace quelm::testing {
namespace {

struct ModePeriod {
  int mode;
  double counts;       // the line period with the default mode table
  uint16_t syncTone;   // the tone that follows the grey scan
};

constexpr uint16_t kGrey = 628;

void PrintTo(const ModePeriod& p, std::ostream* out) { *out << "mode " << p.mode; }

// The VIS header: 1975 slots of 1100 counts (its leader and break look like grey and sync).
constexpr uint64_t kVisCounts = 1975 * 1100;

// Where the tone changes from `a` to `b` after the VIS header: a blended half period D that
// starts at s holds c = D (D - b) / (a - b) counts of the old tone.
std::vector<double> toneChanges(const std::vector<platform::ToneHalfPeriod>& halves, uint16_t a, uint16_t b) {
  auto near = [&](std::size_t i, uint16_t tone) { return std::abs(static_cast<int>(halves[i].length) - tone) <= 5; };
  constexpr std::size_t kRun = 10;
  std::vector<double> changes;
  for (std::size_t i = kRun + 1; i < halves.size(); ++i) {
    if (halves[i].start < halves.front().start + kVisCounts || !near(i, b) || near(i - 1, b)) continue;
    bool afterGrey = true;
    for (std::size_t j = i - 1 - kRun; j < i - 1; ++j) afterGrey = afterGrey && near(j, a);
    if (!afterGrey) continue;
    const platform::ToneHalfPeriod& s = halves[i - 1];
    const double d = s.length;
    changes.push_back(static_cast<double>(s.start) + std::clamp(d * (d - b) / (a - b), 0.0, d));
  }
  return changes;
}

double fittedPeriod(const std::vector<double>& times) {
  const double n = static_cast<double>(times.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < times.size(); ++i) {
    const double x = static_cast<double>(i), y = times[i] - times[0];
    sx += x, sy += y, sxx += x * x, sxy += x * y;
  }
  return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

class LinePeriod : public TransmitterTest, public ::testing::WithParamInterface<ModePeriod> {};

TEST_P(LinePeriod, MeasuredFromTheEdgesEqualsTheTableToTheCount) {
  const ModePeriod p = GetParam();
  fill({128, 128, 128});
  const Sent sent = transmitIn(p.mode);
  const std::vector<double> changes = toneChanges(sent.halves, kGrey, p.syncTone);
  ASSERT_GE(changes.size(), 100u);
  EXPECT_NEAR(fittedPeriod(changes), p.counts, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPictureMode, LinePeriod,
    ::testing::Values(ModePeriod{0, 1065534, 994}, ModePeriod{1, 541302, 994}, ModePeriod{2, 1065534, 994},
                      ModePeriod{3, 541302, 994}, ModePeriod{4, 153914, 795}, ModePeriod{5, 289320, 795},
                      ModePeriod{6, 289320, 795}, ModePeriod{7, 573738, 994}, ModePeriod{8, 573738, 994},
                      ModePeriod{9, 1134922, 994}, ModePeriod{10, 1697064, 994}, ModePeriod{11, 1022036, 994},
                      ModePeriod{12, 662759, 994}, ModePeriod{13, 1022036, 994}, ModePeriod{14, 662759, 994},
                      ModePeriod{15, 2506772, 994}, ModePeriod{16, 159660, 994}, ModePeriod{17, 238670, 994},
                      ModePeriod{18, 238669, 994}, ModePeriod{19, 358007, 994}, ModePeriod{20, 239214, 994},
                      ModePeriod{21, 477345, 994}, ModePeriod{22, 358005, 994}, ModePeriod{23, 716018, 994}),
    [](const ::testing::TestParamInfo<ModePeriod>& param) { return "Mode" + std::to_string(param.param.mode); });

}  // namespace
}  // namespace quelm::testing
