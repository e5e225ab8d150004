// A serial device mapped to the radio interface's port: devices that cannot carry the PTT line
// are named in a clear message and leave the station without one.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include "platform/serial_device.h"

namespace quelm::platform {
namespace {

TEST(SerialDevice, DeviceThatCannotBeOpenedOrKeyedIsRefusedWithItsName) {
  std::string error;
  EXPECT_FALSE(openSerialDevice("/nonexistent/ttyUSB9", 0x01, error));
  EXPECT_NE(error.find("cannot open the serial device \"/nonexistent/ttyUSB9\""), std::string::npos) << error;
  EXPECT_EQ(serialDevice().fd, -1);

  // A pseudo-terminal has no modem lines.
  int master = -1, slave = -1;
  char name[256];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  error.clear();
  EXPECT_FALSE(openSerialDevice(name, 0x02, error));
  EXPECT_NE(error.find(std::string("cannot set RTS and DTR of \"") + name + "\""), std::string::npos) << error;
  EXPECT_EQ(serialDevice().fd, -1);
  close(master);
  close(slave);

  EXPECT_TRUE(openSerialDevice("", 0x01, error));  // no device mapped
  setSerialModemLines(0x02);
  EXPECT_EQ(takeSerialDeviceError(), "");
}

}  // namespace
}  // namespace quelm::platform
