// Files as the station's DOS file services saw them, on POSIX files. Writes that replace a
// file go to a temporary file in the same folder that is renamed over the target only when
// complete, so a failed write never costs the file that was there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quelm::platform {

// Reads at most maxBytes from the start of a file; nothing when it cannot be opened.
std::optional<std::vector<uint8_t>> readFileStart(const std::string& path, std::size_t maxBytes);

// Writes a new version of `path` through "<path>.tmp" and a rename.
class ReplacingFileWriter {
 public:
  explicit ReplacingFileWriter(std::string path);
  ~ReplacingFileWriter();  // an uncommitted file is removed
  ReplacingFileWriter(const ReplacingFileWriter&) = delete;
  ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;

  bool ok() const { return fd_ >= 0 && !failed_; }
  bool write(const void* data, std::size_t size);
  // Flushes, closes and renames over the target; false (and the target untouched) on failure.
  bool commit();

 private:
  std::string path_;
  std::string tempPath_;
  int fd_ = -1;
  bool failed_ = false;
};

// Test hook for disk-full and read-only cases: after `bytes` more bytes have been written
// (0: at once, so creating fails too) every create and write fails. Negative turns it off.
void failWritesAfter(long long bytes);

// The current directory as the operating system reports it.
std::string currentDirectory();

}  // namespace quelm::platform
