#include "platform/recording_source.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/declared_sound_end.h"
#include "platform/wide_vectors.h"

namespace quelm::platform {

namespace {

// The file opened for reading only when it is a regular file: a FIFO or a device would block
// the open or the reads for ever. -1 with the reason in `error` otherwise.
int openRegularFile(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "it is not a regular file";
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::string minutesAndSeconds(long long position, int rate) {
  const double seconds = static_cast<double>(position) / rate;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%04.1f", static_cast<int>(seconds) / 60, std::fmod(seconds, 60.0));
  return text;
}

}  // namespace

std::unique_ptr<RecordingSource> RecordingSource::open(const std::string& path, std::string& error) {
  const int fd = openRegularFile(path, error);
  if (fd < 0) return nullptr;
  struct stat st {};
  ::fstat(fd, &st);
  const Length length{static_cast<uint64_t>(st.st_size), declaredSoundEnd(fd).value_or(0)};
  SF_INFO info{};
  SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
  if (!file) {
    error = sf_strerror(nullptr);
    ::close(fd);
    return nullptr;
  }
  if (info.samplerate < kLowestSampleRate || info.channels < 1) {
    error = info.channels < 1 ? std::string("the recording has no channel")
                              : "its sample rate of " + std::to_string(info.samplerate) + " Hz is below " +
                                    std::to_string(kLowestSampleRate) + " Hz";
    sf_close(file);
    return nullptr;
  }
  return std::unique_ptr<RecordingSource>(
      new RecordingSource(file, info.samplerate, info.channels, info.format, static_cast<long long>(info.frames), length));
}

RecordingSource::RecordingSource(SNDFILE* file, int rate, int channels, int format, long long frames, Length length)
    : file_(file), rate_(rate), channels_(channels), format_(format), frames_(frames), length_(length) {}

// The end of the data is damage after a read error, in a file shorter than its header declares,
// with fewer samples than the recording declares (MP3 lengths are only estimates), or where the
// library could not find the recording's end (an Ogg file cut or damaged: the largest count
// there is stands for its length).
void RecordingSource::endAt(long long position) {
  ended_ = true;
  const bool failed = sf_error(file_) != SF_ERR_NO_ERROR;
  const bool cut = length_.declared > length_.file;
  const bool lengthKnown = frames_ < SF_COUNT_MAX;
  const bool exact = lengthKnown && (format_ & SF_FORMAT_TYPEMASK) != SF_FORMAT_MPEG;
  if (!failed && !cut && lengthKnown && !(exact && position < frames_)) return;
  const std::string where = minutesAndSeconds(position, rate_);
  if (cut && !failed) {
    damage_ = "the recording is cut short after " + where + " (its header declares " + std::to_string(length_.declared) +
              " bytes, the file holds " + std::to_string(length_.file) + " bytes)";
    return;
  }
  const std::string of = exact         ? " of " + std::to_string(frames_)
                         : lengthKnown ? std::string()
                                       : "; the file does not say how long it is";
  damage_ = "the recording is damaged after " + where + " (sample " + std::to_string(position) + of +
            (failed ? std::string("): ") + sf_strerror(file_) : std::string(")"));
}

RecordingSource::~RecordingSource() { sf_close(file_); }

long long RecordingSource::readFloats(float* out, std::size_t max) {
  if (channels_ == 1) return sf_readf_float(file_, out, static_cast<sf_count_t>(max));
  interleaved_.resize(max * static_cast<std::size_t>(channels_));
  const sf_count_t got = sf_readf_float(file_, interleaved_.data(), static_cast<sf_count_t>(max));
  for (sf_count_t i = 0; i < got; ++i) out[i] = interleaved_[static_cast<std::size_t>(i * channels_)];
  return got;
}

// 16-bit samples read as they are stored and scaled here, by the library's own factor (a power
// of two, so the floats are the same): its conversion cost more than the receiver's filters.
QUELM_WIDE_VECTORS long long RecordingSource::readShorts(float* out, std::size_t max) {
  shorts_.resize(max * static_cast<std::size_t>(channels_));
  const sf_count_t got = sf_readf_short(file_, shorts_.data(), static_cast<sf_count_t>(max));
  constexpr float kScale = 1.0f / 0x8000;
  const short* in = shorts_.data();
  const std::size_t frames = static_cast<std::size_t>(std::max<sf_count_t>(got, 0));
  if (channels_ == 1) {
    for (std::size_t i = 0; i < frames; ++i) out[i] = static_cast<float>(in[i]) * kScale;
  } else {
    const auto step = static_cast<std::size_t>(channels_);
    for (std::size_t i = 0; i < frames; ++i) out[i] = static_cast<float>(in[i * step]) * kScale;
  }
  return got;
}

std::size_t RecordingSource::read(float* out, std::size_t max) {
  if (ended_ || max == 0) return 0;
  const bool shorts = (format_ & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
  const sf_count_t got = shorts ? readShorts(out, max) : readFloats(out, max);
  if (got <= 0) {
    endAt(position_);
    return 0;
  }
  position_ += got;
  if (shorts) return static_cast<std::size_t>(got);
  // A sample that is not a number (a float file can hold one) would stop the input filter for
  // good: it counts as silence.
  for (sf_count_t i = 0; i < got; ++i) out[i] = std::isfinite(out[i]) ? out[i] : 0.0f;
  return static_cast<std::size_t>(got);
}

}  // namespace quelm::platform
