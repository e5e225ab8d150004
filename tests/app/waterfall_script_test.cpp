// The waterfall in the station: F9 after the trace shows it under on_air = standard (and turns
// the scope off under original), with its marks, and a tone shows at its frequency.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "temp_dir.h"
#include "tool_run.h"
#include "wav_writer.h"

namespace quelm::testing {
namespace {

// Screen column of a frequency in the scope's area (427 to 632 for 1000 to 2500 Hz).
int columnOf(double hz) { return 427 + static_cast<int>(std::lround((hz - 1000) * 205 / 1500)); }

int green(uint32_t pixel) { return (pixel >> 8) & 0xFF; }

TEST(WaterfallScript, ThirdF9ShowsTheToneUnderStandardOnly) {
  InTempDir dir;
  std::vector<float> tone(11025 * 4);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.4f * static_cast<float>(std::sin(2 * std::numbers::pi * 1900 * i / 11025.0));
  ASSERT_TRUE(writeWav("tone.wav", tone, 11025));
  writeBytes("keys.txt", "type DL0TST\nkey Return\nkey R\nkey F9\nkey F9\nkey F9\nwait 2\nshot scope.png\n");
  for (const char* onAir : {"standard", "original"}) {
    SCOPED_TRACE(onAir);
    writeBytes("QUELM.INI", std::string("on_air = ") + onAir + "\n");
    std::filesystem::remove("mode_def.cfg");
    std::string output;
    ASSERT_EQ(runTool(dir.path().string(), "script keys.txt --audio-in tone.wav --shots shots", output), 0) << output;
    const Png shot = readPng("shots/scope.png");
    ASSERT_GT(shot.width, 0);
    if (std::string(onAir) == "original") {
      EXPECT_EQ(shot.at(columnOf(1900), 100), 0x5A5A5Au) << "the scope is off";
      continue;
    }
    // The black and white marks; the sync mark lies under the measured sync tone's yellow one.
    for (double mark : {1500, 2300}) EXPECT_EQ(shot.at(columnOf(mark), 68), 0xFF6400u) << mark << " Hz mark";
    EXPECT_EQ(shot.at(columnOf(1200), 68), 0xFFFF00u);
    // Two seconds of tone: the rows of the last 1.6 s (25 a second, newest on top).
    for (int y : {72, 90, 110}) {
      EXPECT_GT(green(shot.at(columnOf(1900), y)), 200) << "the tone, row " << y;
      EXPECT_LT(green(shot.at(columnOf(1100), y)), 100) << "beside it, row " << y;
    }
  }
}

}  // namespace
}  // namespace quelm::testing
