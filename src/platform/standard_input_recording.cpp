// Recordings piped into standard input, as software-defined receivers hand on their audio.
#include <sndfile.h>
#include <unistd.h>

#include "platform/recording_source.h"

namespace quelm::platform {

std::unique_ptr<RecordingSource> RecordingSource::openStandardInput(int rawRate, std::string& error) {
  SF_INFO info{};
  if (rawRate > 0) {
    info.samplerate = rawRate;
    info.channels = 1;
    info.format = SF_FORMAT_RAW | SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE;
  }
  SNDFILE* file = sf_open_fd(STDIN_FILENO, SFM_READ, &info, SF_FALSE);
  if (!file) {
    error = sf_strerror(nullptr);
    return nullptr;
  }
  if (info.samplerate < kLowestSampleRate || info.channels < 1) {
    error = info.channels < 1 ? std::string("the stream has no channel")
                              : "its sample rate of " + std::to_string(info.samplerate) + " Hz is below " +
                                    std::to_string(kLowestSampleRate) + " Hz";
    sf_close(file);
    return nullptr;
  }
  // A stream's length is not known before its end: only a read error is damage (no frame count,
  // no declared size to compare).
  return std::unique_ptr<RecordingSource>(new RecordingSource(file, info.samplerate, info.channels, info.format, 0, {}));
}

}  // namespace quelm::platform
