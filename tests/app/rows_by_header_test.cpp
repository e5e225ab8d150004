// The station's own Robot and SC-1 pictures through quelm-tool encode and decode at 48 kHz with
// the default settings: received by their VIS header, they hold as many rows as received in
// their mode without a header switch, and the station's SC-1 pictures the rows it sends
// (rows 1 to 254, or every second row; in its mode F-Run adds rows of the silence after them).
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "temp_dir.h"
#include "tool_run.h"

namespace quelm::testing {
namespace {

struct Case {
  const char* mode;
  int rows;  // by its header
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.mode; }

// The row count of the one picture `decode` printed, or -1.
int rowsPrinted(const std::string& output) {
  std::smatch m;
  if (!std::regex_search(output, m, std::regex(R"((\d+) rows)"))) return -1;
  return std::stoi(m[1]);
}

class RowsByHeader : public ::testing::TestWithParam<Case> {};

TEST_P(RowsByHeader, AsTheStationSendsThem) {
  const Case c = GetParam();
  InTempDir dir;
  std::string output;
  ASSERT_EQ(runTool(dir.path(), std::string("encode " QUELM_TEST_DATA "/photos/rocket.png -m ") + c.mode +
                                    " -o tx.wav --rate 48000",
                    output),
            0)
      << output;
  ASSERT_EQ(runTool(dir.path(), "decode tx.wav -o rx --min-rows 10", output), 0) << output;
  EXPECT_EQ(rowsPrinted(output), c.rows) << output;
}

INSTANTIATE_TEST_SUITE_P(RobotAndSc1, RowsByHeader,
                         ::testing::Values(Case{"R12", 242}, Case{"R24", 242}, Case{"R8BW", 240}, Case{"R12BW", 240},
                                           Case{"R24BW", 240}, Case{"R36BW", 240}, Case{"SC1-8", 254},
                                           Case{"SC1-16", 254}, Case{"SC1-32", 254}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           std::string name = param.param.mode;
                           return std::regex_replace(name, std::regex("-"), "_");
                         });

}  // namespace
}  // namespace quelm::testing
