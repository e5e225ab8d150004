/*
 * Drives the load and save screens from tests: keys are pressed first, then the main loop runs
 * until they are taken. Where a test must look at a screen in between, its steps run from the idle
 * driver, which is called when a key wait finds nothing. The other helpers prepare folders, drives
 * and remembered places before a screen opens.
 */
#include "file_screen_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/station_config.h"
#include "files/file_screens.h"
#include "files/imaging.h"
#include "platform/dos_file.h"
#include "platform/idle.h"
#include "platform/settings.h"
#include "temp_dir.h"

namespace quelm::testing {

namespace fs = std::filesystem;

void FileScreenTest::SetUp() {
  StationTest::SetUp();
  ASSERT_EQ(RegisterFilters(), 1);
}

void FileScreenTest::TearDown() {
  // The write limit and the idle driver are global and must not outlast a test that ended early.
  platform::failWritesAfter(-1);
  platform::setIdleDriver(nullptr);
  StationTest::TearDown();
}

fs::path FileScreenTest::start() const { return fs::canonical(dir.path()); }

void FileScreenTest::run(std::initializer_list<const char*> keys) {
  press(keys);
  runKeys();
}

void FileScreenTest::runSteps(std::initializer_list<const char*> keys, std::vector<std::function<void()>> steps) {
  std::size_t next = 0;
  platform::setIdleDriver([&] {
    if (next < steps.size()) return steps[next++]();
    ADD_FAILURE() << "a key wait after the last step";
    // Without a key here the screen would go on waiting and the test would hang.
    press({"Esc"});
  });
  run(keys);
  // The driver refers to this call's local variables, so it must be gone before they are.
  platform::setIdleDriver(nullptr);
  EXPECT_EQ(next, steps.size()) << "steps not reached";
}

void FileScreenTest::make(const fs::path& folder, std::initializer_list<const char*> names) {
  fs::create_directories(folder);
  for (const char* name : names) {
    const std::string n = name;
    if (n.back() == '/')
      fs::create_directories(folder / n.substr(0, n.size() - 1));
    else
      writeBytes(folder / n, "");
  }
}

void FileScreenTest::setDrive(int drive, const fs::path& folder) {
  // Drives count from 1 and the folders from 0.
  platform::platformSettings().driveFolders[static_cast<std::size_t>(drive - 1)] = folder.string();
}

void FileScreenTest::storePlace(int column, int drive, const fs::path& folder) {
  ScreenPlace place = screenPlace(column);
  place.drive = static_cast<uint16_t>(drive);
  // Clearing the field first supplies the closing zero, so the folder's text must be shorter than
  // the field.
  place.path.fill(0);
  const std::string text = folder.string();
  std::memcpy(place.path.data(), text.data(), text.size());
  place.listValid = false;
}

std::vector<std::string> entryTexts(const FileList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count; ++i) texts.emplace_back(list.entries[static_cast<std::size_t>(i)].data());
  return texts;
}

}  // namespace quelm::testing
