/*
 * Runs parseCommandLine over a table of argument lists and compares the result with the expected
 * header, VESA mode or refusal text. An empty refusal means the line was accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/command_line.h"

namespace quelm {
namespace {

CommandLine parse(std::vector<const char*> args) {
  // The parser gets a whole argv, so the program name goes in first and {"#273"} arrives as two
  // entries.
  args.insert(args.begin(), "quelm");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, HeaderAndVesaMode) {
  struct Case {
    std::vector<const char*> args;
    std::string header;
    uint16_t mode;
    std::string refusal;
  };
  const std::string bel(1, 7);
  const Case cases[] = {
      {{}, "", 0, ""},
      {{"#273"}, "", 273, ""},
      {{"DL1ABC"}, "DL1ABC", 0, ""},
      {{"DL1ABC", "#274"}, "DL1ABC", 274, ""},
      {{"DL1ABC", "274"}, "DL1ABC", 0, bel + "\nInvoke: QUELM callsign #VESA_MODE"},
      {{"a", "#272", "c"}, "", 0, bel + "\nInvoke: QUELM [header] [#VESA_MODE]"},
      {{"#275"}, "", 0, bel + "\nInvalid VESA_MODE"},
      {{"#"}, "", 0, bel + "\nInvalid VESA_MODE"},
      {{"#272abc"}, "", 272, ""},
      {{"0123456789012345678901234567890123456789"}, "01234567890123456789012345678901", 0, ""},
  };
  for (const auto& c : cases) {
    const CommandLine line = parse(c.args);
    EXPECT_EQ(line.refusal, c.refusal) << c.args.size() << " args";
    // Header and mode are compared just for accepted lines; in refused rows those two columns
    // count for nothing.
    if (c.refusal.empty()) {
      EXPECT_STREQ(line.headerText.data(), c.header.c_str());
      EXPECT_EQ(line.requestedVesaMode, c.mode);
    }
  }
}

}  // namespace
}  // namespace quelm
