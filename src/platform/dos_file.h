// Files as the station's DOS file services saw them, on POSIX files: open files read, written
// and positioned by byte offset, deleting and renaming. Writes that replace a file go to a
// temporary file in the same folder that is renamed over the target only when complete, so a
// failed write never costs the file that was there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quelm::platform {

// Reads at most maxBytes from the start of a file; nothing when it cannot be opened or is not a
// regular file.
std::optional<std::vector<uint8_t>> readFileStart(const std::string& path, std::size_t maxBytes);

// An open file, closed when it goes.
class DosFile {
 public:
  DosFile() = default;
  // Read only; not open when the file is missing, unreadable or not a regular file.
  static DosFile openForReading(const std::string& path);
  // Created or truncated, for reading and writing; not open when the name stands for something
  // other than a regular file.
  static DosFile create(const std::string& path);
  // A temporary file, for reading and writing: whatever had its name is removed and the file is
  // created anew, never through a link.
  static DosFile createTemporary(const std::string& path);
  ~DosFile();
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // Bytes read: fewer than asked at the end of the file or on an error.
  std::size_t read(void* data, std::size_t size);
  // All of it, or false.
  bool write(const void* data, std::size_t size);
  bool seek(uint64_t offset);
  // Moves the position forward; it may pass the end of the file.
  bool skip(uint64_t bytes);
  // Closes; for a file that was written, false when its data may not have reached the disk.
  bool close();

 private:
  explicit DosFile(int fd, bool writable) : fd_(fd), writable_(writable) {}
  int fd_ = -1;
  bool writable_ = false;
};

// False when the file could not be deleted (missing, or the folder is read-only).
bool deleteFile(const std::string& path);
// Renames `from` to `to`, replacing a file of that name in one step.
bool renameFile(const std::string& from, const std::string& to);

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
// (0: at once, so creating fails too) every create and write fails, through DosFile and
// ReplacingFileWriter alike. Negative turns it off.
void failWritesAfter(long long bytes);

// The current directory as the operating system reports it.
std::string currentDirectory();

}  // namespace quelm::platform
