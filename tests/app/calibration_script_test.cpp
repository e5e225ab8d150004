// The clock calibration as an operator uses it, at the headless station: a picture from a
// station whose clock runs 300 ppm slow is received slanted; the red line is laid along the
// slanted edge and stored; the same picture, sent again, is then received upright. In Martin M1
// that calibrates every mode; SC-2 120 is calibrated on its own, along a green edge. The
// station's own receiver (on_air = original), which runs free on its calibrated line; today's
// follows the sender's syncs and receives it upright from the start (tests/rx/sync_track_test).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "sstv_signal.h"
#include "temp_dir.h"
#include "test_picture.h"
#include "tool_run.h"
#include "wav_writer.h"

namespace quelm {
namespace {

constexpr int kRate = 22050;
constexpr double kSlowPpm = 300;

// Black on the left, white from column 100 on: one vertical edge.
testing::TestPicture edgePicture() {
  testing::TestPicture p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.at(x, y) = x < 100 ? testing::Rgb{0, 0, 0} : testing::Rgb{255, 255, 255};
  return p;
}

// The signal stretched in time by `ppm`, with cubic interpolation between its samples.
std::vector<float> slowedDown(const std::vector<float>& in, double ppm) {
  const double stretch = 1 + ppm / 1e6;
  const std::size_t n = static_cast<std::size_t>(static_cast<double>(in.size() - 3) * stretch);
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / stretch;
    const std::size_t k = std::max<std::size_t>(1, static_cast<std::size_t>(t));
    const double f = t - static_cast<double>(k);
    const double y0 = in[k - 1], y1 = in[k], y2 = in[k + 1], y3 = in[k + 2];
    out[i] = static_cast<float>(y1 + 0.5 * f * (y2 - y0 + f * (2 * y0 - 5 * y1 + 4 * y2 - y3 + f * (3 * (y1 - y2) + y3 - y0))));
  }
  return out;
}

// Where the edge lies in RX window row r: the column (with fraction) at which green first
// passes half brightness, or nothing when the row has no edge.
std::optional<double> edgeColumn(const testing::Png& shot, int r) {
  for (int x = 1; x < 319; ++x) {
    const double a = (shot.at(320 + x, 182 + r) >> 8) & 0xFF, b = (shot.at(321 + x, 182 + r) >> 8) & 0xFF;
    if (a < 128 && b >= 128) return x - 1 + (128 - a) / (b - a);
  }
  return std::nullopt;
}

struct EdgeLine {
  double top;    // column at row 0
  double slant;  // columns from row 0 to row 255
};

// The edge fitted as a straight line over the rows 8 to 247 of the RX window.
EdgeLine fitEdge(const testing::Png& shot) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (int r = 8; r < 248; ++r)
    if (auto x = edgeColumn(shot, r)) {
      n += 1, sx += r, sy += *x, sxx += static_cast<double>(r) * r, sxy += r * *x;
    }
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  return {(sy - slope * sx) / n, slope * 255};
}

std::string keyLines(const char* key, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += std::string("key ") + key + "\n";
  return s;
}

const char* kFirstStart = "# first start: the callsign\ntype dl1xyz\nkey Return\n";

int runStation(const std::string& keys, std::string& output) {
  std::ofstream("keys.txt") << keys;
  return testing::runTool(".", "script keys.txt --audio-in slow.wav --shots shots", output);
}

struct Calibrated {
  int mode;
  double slant;      // columns over the picture's height, as received
  const char* goOn;  // the key that passes the warning outside the main calibration's modes
};

class CalibrationScript : public ::testing::TestWithParam<Calibrated> {};

TEST_P(CalibrationScript, ALineLaidAlongTheSlantStraightensTheNextPicture) {
  const Calibrated c = GetParam();
  testing::InTempDir dir;
  std::ofstream("QUELM.INI") << "on_air = original\n";
  // The picture sent twice, 20 s apart; the recording plays on like a radio.
  std::vector<float> twice = slowedDown(testing::sstvSignal(c.mode, edgePicture(), {.sampleRate = kRate}), kSlowPpm);
  const double once = static_cast<double>(twice.size()) / kRate;
  twice.resize(twice.size() + 20 * kRate);
  twice.insert(twice.end(), twice.begin(), twice.begin() + static_cast<std::ptrdiff_t>(once * kRate));
  ASSERT_TRUE(testing::writeWav("slow.wav", twice, kRate));
  const std::string firstPicture = std::string(kFirstStart) + "key R\nwait " + std::to_string(once + 5) + "\nshot slanted.png\n";

  // The operator receives the picture and sees where its edge runs.
  std::string output;
  ASSERT_EQ(runStation(firstPicture, output), 0) << output;
  const testing::Png first = testing::readPng("shots/slanted.png");
  ASSERT_EQ(first.width, 640);
  const EdgeLine seen = fitEdge(first);
  EXPECT_NEAR(seen.slant, c.slant, 6);

  // Again, in a fresh station: received slanted, held, the red line moved onto the edge and
  // tilted along it, stored with Ctrl-Return, and the second sending received.
  std::filesystem::remove("mode_def.cfg");
  const int top = static_cast<int>(std::lround(seen.top));
  const int slant = static_cast<int>(std::lround(seen.slant));
  ASSERT_GE(top, 50);
  ASSERT_EQ(runStation(firstPicture + "key H\nkey F1\n" + c.goOn + keyLines("Right", top - 50) +
                           keyLines("Up", slant) + "shot calibration.png\nkey Ctrl-Return\n" +
                           "key R\nwait-input\nshot straight.png\n",
                       output),
            0)
      << output;
  const testing::Png calibration = testing::readPng("shots/calibration.png");
  ASSERT_EQ(calibration.width, 640);
  EXPECT_EQ(calibration.at(321 + top, 182), 0xFF5000u);
  EXPECT_EQ(calibration.at(321 + top + ((255 * slant + 128) >> 8), 437), 0xFF5000u);
  const EdgeLine straight = fitEdge(testing::readPng("shots/straight.png"));
  EXPECT_NEAR(straight.slant, 0, 1.5);
  std::cout << "slant of the edge over the picture's height: " << seen.slant << " columns before, "
            << straight.slant << " after the calibration\n";
}

// Martin M1: 300 ppm of a 446 ms line over 256 lines is about 74 columns of 1100 counts. SC-2
// 120: of a 475.5 ms line, about 50 columns of the green scan's 0.736 ms.
INSTANTIATE_TEST_SUITE_P(Modes, CalibrationScript,
                         ::testing::Values(Calibrated{0, 74, ""}, Calibrated{9, 50, "key x\n"}),
                         [](const auto& p) { return p.param.mode == 0 ? "MartinM1" : "Sc2_120"; });

}  // namespace
}  // namespace quelm
