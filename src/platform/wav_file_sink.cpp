#include "platform/wav_file_sink.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quelm::platform {

namespace {

std::string partName(const std::string& path) { return path + ".part"; }

// True when `path` names something other than a regular file (a link, a device, a FIFO): the
// WAV is written through to it instead of replacing it.
bool writeThrough(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace

std::unique_ptr<WavFileSink> WavFileSink::open(const std::string& path, int rate, std::string& error) {
  const bool direct = writeThrough(path);
  const std::string target = direct ? path : partName(path);
  if (!direct) ::unlink(target.c_str());  // a stale part file, or a link someone placed there
  const int fd = direct ? ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0644)
                        : ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = std::string("cannot write \"") + path + "\": " + std::strerror(errno);
    return nullptr;
  }
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
  if (!file) {
    error = std::string("cannot write \"") + path + "\": " + sf_strerror(nullptr);
    ::close(fd);
    if (!direct) ::unlink(target.c_str());
    return nullptr;
  }
  sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  return std::unique_ptr<WavFileSink>(new WavFileSink(file, path, rate, direct));
}

WavFileSink::WavFileSink(SNDFILE* file, std::string path, int rate, bool direct)
    : file_(file), path_(std::move(path)), rate_(rate), direct_(direct) {}

WavFileSink::~WavFileSink() { discard(); }

void WavFileSink::discard() {
  if (!file_) return;
  sf_close(file_);
  file_ = nullptr;
  if (!direct_) std::remove(partName(path_).c_str());
}

bool WavFileSink::write(const float* samples, std::size_t n, std::string& error) {
  if (!file_) {
    error = std::string("cannot write \"") + path_ + "\"";
    return false;
  }
  if (sf_write_float(file_, samples, static_cast<sf_count_t>(n)) == static_cast<sf_count_t>(n)) return true;
  error = std::string("cannot write \"") + path_ + "\": " + sf_strerror(file_);
  discard();  // nothing half written stays behind
  return false;
}

bool WavFileSink::finish(std::string& error) {
  if (!file_) {
    error = std::string("cannot write \"") + path_ + "\"";
    return false;
  }
  SNDFILE* file = file_;
  file_ = nullptr;
  const std::string part = partName(path_);
  if (sf_close(file) != 0) {
    error = std::string("cannot write \"") + path_ + "\": " + sf_strerror(nullptr);
    if (!direct_) std::remove(part.c_str());
    return false;
  }
  if (direct_) return true;
  if (std::rename(part.c_str(), path_.c_str()) != 0) {
    error = std::string("cannot write \"") + path_ + "\": " + std::strerror(errno);
    std::remove(part.c_str());
    return false;
  }
  return true;
}

}  // namespace quelm::platform
