#include "platform/wav_file_sink.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

namespace quelm::platform {

namespace {

std::string partName(const std::string& path) { return path + ".part"; }

// The file a name finally stands for: links followed to their end (a dangling link to where its
// file would be), so that a link's target is replaced and the link stays. Nothing for a link
// into /proc (/dev/stdout): it stands for a file already open, which is written through.
std::optional<std::string> finalTarget(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path name = path;
  std::error_code ec;
  for (int links = 0; links < 40 && fs::is_symlink(name, ec); ++links) {
    const fs::path next = fs::read_symlink(name, ec);
    if (ec) break;
    name = next.is_absolute() ? next : name.parent_path() / next;
    if (name.string().rfind("/proc/", 0) == 0) return std::nullopt;
  }
  return name.string();
}

// True when `name` is something other than a regular file (a device, a FIFO).
bool notRegular(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace

std::unique_ptr<WavFileSink> WavFileSink::open(const std::string& path, int rate, std::string& error) {
  const std::optional<std::string> followed = finalTarget(path);
  const bool direct = !followed || notRegular(path);
  const std::string target = direct ? path : *followed;
  const std::string written = direct ? target : partName(target);
  if (!direct) ::unlink(written.c_str());  // a stale part file, or a link someone placed there
  const int fd = direct ? ::open(written.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY)
                        : ::open(written.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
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
    if (!direct) ::unlink(written.c_str());
    return nullptr;
  }
  sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  return std::unique_ptr<WavFileSink>(new WavFileSink(file, path, target, rate, direct));
}

WavFileSink::WavFileSink(SNDFILE* file, std::string path, std::string target, int rate, bool direct)
    : file_(file), path_(std::move(path)), target_(std::move(target)), rate_(rate), direct_(direct) {}

WavFileSink::~WavFileSink() { discard(); }

void WavFileSink::discard() {
  if (!file_) return;
  sf_close(file_);
  file_ = nullptr;
  if (!direct_) std::remove(partName(target_).c_str());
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
  const std::string part = partName(target_);
  if (sf_close(file) != 0) {
    error = std::string("cannot write \"") + path_ + "\": " + sf_strerror(nullptr);
    if (!direct_) std::remove(part.c_str());
    return false;
  }
  if (direct_) return true;
  if (std::rename(part.c_str(), target_.c_str()) != 0) {
    error = std::string("cannot write \"") + path_ + "\": " + std::strerror(errno);
    std::remove(part.c_str());
    return false;
  }
  return true;
}

}  // namespace quelm::platform
