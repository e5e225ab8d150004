// One key of QUELM.INI changed in place, as the sound-device list stores a choice.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/settings.h"
#include "platform/settings_line.h"
#include "temp_dir.h"

namespace quelm::platform {
namespace {

struct LineCase {
  const char* name;
  const char* before;
  const char* key;
  const char* value;
  const char* after;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class SettingsLine : public ::testing::TestWithParam<LineCase> {};

// Only the key's first line is written anew: comments, other keys, an unknown key, the other
// line ends and a missing last line end stay as they were.
TEST_P(SettingsLine, OnlyThatKeysLineChanges) {
  const LineCase c = GetParam();
  testing::InTempDir dir;
  testing::writeBytes("QUELM.INI", c.before);
  loadPlatformSettings();
  std::string error;
  ASSERT_TRUE(storeSettingLine(loadedSettingsPath(), c.key, c.value, error)) << error;
  EXPECT_EQ(testing::readBytes("QUELM.INI"), c.after);
  EXPECT_EQ(platformSettings().audioInputDevice, c.value);  // in force at once
  EXPECT_FALSE(std::filesystem::exists("QUELM.INI.part"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsLine,
    ::testing::Values(
        LineCase{"Replaced", "# mine\naudio_input = capture\n; note\naudio_input_device = Old\nwindow_scal = 2\n",
                 "audio_input_device", "USB Audio", "# mine\naudio_input = capture\n; note\naudio_input_device = USB Audio\nwindow_scal = 2\n"},
        LineCase{"CaseAndSpacingOfTheKey", "  Audio_Input_Device=Old\r\nxms_kb = 1024\r\n", "audio_input_device", "Air",
                 "audio_input_device = Air\r\nxms_kb = 1024\r\n"},
        LineCase{"CommentedLineKept", "# audio_input_device = Old\nxms_kb = 1024", "audio_input_device", "Air",
                 "# audio_input_device = Old\nxms_kb = 1024\naudio_input_device = Air\n"},
        LineCase{"BackToTheDefault", "audio_input_device = Old\n", "audio_input_device", "", "audio_input_device =\n"},
        LineCase{"NoFileYet", "", "audio_input_device", "Air", "audio_input_device = Air\n"}),
    [](const ::testing::TestParamInfo<LineCase>& p) { return std::string(p.param.name); });

// A value the file's reader refuses is not written, and nothing changes.
TEST(SettingsLineRefused, BadValueLeavesFileAndSettings) {
  testing::InTempDir dir;
  testing::writeBytes("QUELM.INI", "audio_output_rate = 44100\n");
  loadPlatformSettings();
  std::string error;
  EXPECT_FALSE(storeSettingLine(loadedSettingsPath(), "audio_output_rate", "fast", error));
  EXPECT_NE(error.find("8000 to 192000"), std::string::npos) << error;
  EXPECT_EQ(testing::readBytes("QUELM.INI"), "audio_output_rate = 44100\n");
  EXPECT_EQ(platformSettings().audioOutputRate, 44100);
}

}  // namespace
}  // namespace quelm::platform
