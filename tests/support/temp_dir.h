// A fresh temporary folder that a test runs in, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace quelm::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs the test inside a fresh temporary folder (the station works in its current folder).
class InTempDir {
 public:
  InTempDir();
  ~InTempDir();
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::filesystem::path previous_;
};

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace quelm::testing
