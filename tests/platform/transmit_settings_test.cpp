/*
 * Reads the keys of the transmit output and the serial ports, good ones and refused ones, into the
 * shared settings.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/settings.h"

namespace quelm::platform {
namespace {

TEST(PlatformSettings, TransmitOutputAndSerialDevices) {
  std::istringstream in(
      "audio_output = file\n"
      "audio_output_file = /tmp/out.wav\n"
      "audio_output_device = USB Audio\n"
      "audio_output_rate = 11025\n"
      "serial_com2 = /dev/ttyUSB0\n"
      "audio_output = speaker\n"
      "audio_output_rate = 4000\n"
      "serial_com9 = /dev/ttyS0\n");
  std::ostringstream errors;
  // Refused are an unknown output, a rate under 8000 and a port that does not exist; the good
  // values above them stay.
  EXPECT_EQ(readPlatformSettings(in, "QUELM.INI", errors), 3);
  const PlatformSettings& s = platformSettings();
  EXPECT_EQ(s.audioOutput, "file");
  EXPECT_EQ(s.audioOutputFile, "/tmp/out.wav");
  EXPECT_EQ(s.audioOutputDevice, "USB Audio");
  EXPECT_EQ(s.audioOutputRate, 11025);
  // The ports count from 1 and the array from 0.
  EXPECT_EQ(s.serialDevices[1], "/dev/ttyUSB0");
  EXPECT_EQ(s.serialDevices[0], "");
  for (const char* where : {"QUELM.INI:6:", "QUELM.INI:7:", "QUELM.INI:8:"})
    EXPECT_NE(errors.str().find(where), std::string::npos) << errors.str();
  // An empty text takes the values read above back to their defaults.
  std::istringstream none("");
  readPlatformSettings(none, "QUELM.INI", errors);
  EXPECT_EQ(platformSettings().audioOutput, "playback");
  EXPECT_EQ(platformSettings().audioOutputRate, 48000);
}

}  // namespace
}  // namespace quelm::platform
