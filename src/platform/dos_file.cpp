#include "platform/dos_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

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

}  // namespace

void failWritesAfter(long long bytes) { writeBudget = bytes < 0 ? -1 : bytes; }

std::optional<std::vector<uint8_t>> readFileStart(const std::string& path, std::size_t maxBytes) {
  int fd = ::open(path.c_str(), O_RDONLY);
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

ReplacingFileWriter::ReplacingFileWriter(std::string path)
    : path_(std::move(path)), tempPath_(path_ + ".tmp") {
  if (writeBudget == 0) return;
  fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
}

ReplacingFileWriter::~ReplacingFileWriter() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(tempPath_.c_str());
  }
}

bool ReplacingFileWriter::write(const void* data, std::size_t size) {
  if (!ok()) return false;
  if (!takeBudget(size)) {
    failed_ = true;
    return false;
  }
  const auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd_, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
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
