// A started station for the load and save screens, with helpers to lay out folders and read the
// screens' lists.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "files/file_list.h"
#include "station_fixture.h"

namespace quelm::testing {

class FileScreenTest : public StationTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The folder the station started in.
  std::filesystem::path start() const;
  // Presses the keys and runs the main loop until they are all taken.
  void run(std::initializer_list<const char*> keys);
  // Presses the keys and runs the main loop; each key wait that finds no key runs the next step
  // (which looks at the screen and presses keys). A wait with no step left fails and presses Esc.
  void runSteps(std::initializer_list<const char*> keys, std::vector<std::function<void()>> steps);
  // Empty files (or folders, for names ending in "/") under `folder`.
  void make(const std::filesystem::path& folder, std::initializer_list<const char*> names);
  // A drive letter for a folder, from QUELM.INI's drive keys.
  void setDrive(int drive, const std::filesystem::path& folder);
  // Where a screen starts next time, as a visit before left it.
  void storePlace(int column, int drive, const std::filesystem::path& folder);
};

// The entry texts of a list, in order.
std::vector<std::string> entryTexts(const FileList& list);

}  // namespace quelm::testing
