/*
 * Ties a temporary folder, and the process's current folder, to the lifetime of objects.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quelm::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quelm-test-XXXXXX").string();
  // mkdtemp replaces the X characters in the string itself, so the pattern then holds the real
  // path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

InTempDir::InTempDir() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.path()); }

// Runs before dir_ is destroyed, so the folder is no longer current when it is removed.
InTempDir::~InTempDir() { std::filesystem::current_path(previous_); }

std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace quelm::testing
