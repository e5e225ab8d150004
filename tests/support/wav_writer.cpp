#include "wav_writer.h"

#include <sndfile.h>

namespace quelm::testing {

bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  const auto count = static_cast<sf_count_t>(samples.size());
  const bool written = sf_write_float(f, samples.data(), count) == count;
  return sf_close(f) == 0 && written;
}

}  // namespace quelm::testing
