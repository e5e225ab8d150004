#include "platform/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>

namespace quelm::platform {

namespace {

long long writeBudget = -1;  // bytes that may still be written; -1 is unlimited

bool takeBudget(std::size_t size) {
  if (writeBudget < 0) return true;
  if (static_cast<long long>(size) > writeBudget) {
    writeBudget = 0;
    return false;
  }
  writeBudget -= static_cast<long long>(size);
  return true;
}

// Writes all of it, or fails after the budget or the disk has run out.
bool writeAll(int fd, const void* data, std::size_t size) {
  if (!takeBudget(size)) return false;
  const auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Opens an existing file only when it is a regular file: a FIFO or a device named like one of
// the station's files would block the open or the reads for ever. The others are named on
// standard error and not opened.
int openRegular(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (!S_ISDIR(st.st_mode)) std::cerr << "quelm: " << path << " is not a regular file and is not read\n";
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// A new file where nothing may stand: whatever has the name (a stale temporary, a link someone
// placed there) is removed first, and the file is created exclusively, never through a link.
int createExclusive(const std::string& path, int flags) {
  ::unlink(path.c_str());
  return ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
}

}  // namespace

void failWritesAfter(long long bytes) { writeBudget = bytes < 0 ? -1 : bytes; }

std::optional<std::vector<uint8_t>> readFileStart(const std::string& path, std::size_t maxBytes) {
  int fd = openRegular(path, O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::vector<uint8_t> data(maxBytes);
  std::size_t got = 0;
  while (got < maxBytes) {
    ssize_t n = ::read(fd, data.data() + got, maxBytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  data.resize(got);
  return data;
}

DosFile DosFile::openForReading(const std::string& path) { return DosFile(openRegular(path, O_RDONLY), false); }

DosFile DosFile::create(const std::string& path) {
  if (writeBudget == 0) return DosFile();
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    const int fd = openRegular(path, O_RDWR);
    if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
      ::close(fd);
      return DosFile();
    }
    return DosFile(fd, true);
  }
  return DosFile(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644), true);
}

DosFile DosFile::createTemporary(const std::string& path) {
  if (writeBudget == 0) return DosFile();
  return DosFile(createExclusive(path, O_RDWR), true);
}

DosFile::~DosFile() {
  if (fd_ >= 0) ::close(fd_);
}

DosFile::DosFile(DosFile&& other) noexcept : fd_(other.fd_), writable_(other.writable_) { other.fd_ = -1; }

DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    writable_ = other.writable_;
    other.fd_ = -1;
  }
  return *this;
}

std::size_t DosFile::read(void* data, std::size_t size) {
  if (fd_ < 0) return 0;
  auto* p = static_cast<uint8_t*>(data);
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd_, p + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

bool DosFile::write(const void* data, std::size_t size) { return fd_ >= 0 && writable_ && writeAll(fd_, data, size); }

bool DosFile::seek(uint64_t offset) {
  return fd_ >= 0 && ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

bool DosFile::skip(uint64_t bytes) { return fd_ >= 0 && ::lseek(fd_, static_cast<off_t>(bytes), SEEK_CUR) >= 0; }

bool DosFile::close() {
  if (fd_ < 0) return false;
  bool good = !writable_ || ::fsync(fd_) == 0;
  good = ::close(fd_) == 0 && good;
  fd_ = -1;
  return good;
}

bool deleteFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool renameFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

ReplacingFileWriter::ReplacingFileWriter(std::string path)
    : path_(std::move(path)), tempPath_(path_ + ".tmp") {
  if (writeBudget == 0) return;
  fd_ = createExclusive(tempPath_, O_WRONLY);
}

ReplacingFileWriter::~ReplacingFileWriter() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(tempPath_.c_str());
  }
}

bool ReplacingFileWriter::write(const void* data, std::size_t size) {
  if (!ok()) return false;
  if (!writeAll(fd_, data, size)) failed_ = true;
  return !failed_;
}

bool ReplacingFileWriter::commit() {
  if (!ok()) return false;
  bool good = ::fsync(fd_) == 0;
  good = ::close(fd_) == 0 && good;
  fd_ = -1;
  if (good && std::rename(tempPath_.c_str(), path_.c_str()) == 0) return true;
  ::unlink(tempPath_.c_str());
  return false;
}

std::string currentDirectory() {
  std::error_code ec;
  auto p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

}  // namespace quelm::platform
