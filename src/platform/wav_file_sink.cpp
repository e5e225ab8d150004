#include "platform/wav_file_sink.h"

#include <sndfile.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quelm::platform {

namespace {

std::string partName(const std::string& path) { return path + ".part"; }

}  // namespace

std::unique_ptr<WavFileSink> WavFileSink::open(const std::string& path, int rate, std::string& error) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(partName(path).c_str(), SFM_WRITE, &info);
  if (!file) {
    error = std::string("cannot write \"") + path + "\": " + sf_strerror(nullptr);
    return nullptr;
  }
  sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  return std::unique_ptr<WavFileSink>(new WavFileSink(file, path, rate));
}

WavFileSink::WavFileSink(SNDFILE* file, std::string path, int rate) : file_(file), path_(std::move(path)), rate_(rate) {}

WavFileSink::~WavFileSink() {
  if (!file_) return;
  sf_close(file_);
  std::remove(partName(path_).c_str());
}

bool WavFileSink::write(const float* samples, std::size_t n, std::string& error) {
  if (sf_write_float(file_, samples, static_cast<sf_count_t>(n)) == static_cast<sf_count_t>(n)) return true;
  error = std::string("cannot write \"") + path_ + "\": " + sf_strerror(file_);
  return false;
}

bool WavFileSink::finish(std::string& error) {
  SNDFILE* file = file_;
  file_ = nullptr;
  const std::string part = partName(path_);
  if (sf_close(file) != 0) {
    error = std::string("cannot write \"") + path_ + "\": " + sf_strerror(nullptr);
    std::remove(part.c_str());
    return false;
  }
  if (std::rename(part.c_str(), path_.c_str()) != 0) {
    error = std::string("cannot write \"") + path_ + "\": " + std::strerror(errno);
    std::remove(part.c_str());
    return false;
  }
  return true;
}

}  // namespace quelm::platform
