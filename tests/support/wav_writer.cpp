/*
 * Writes and reads mono sound files through libsndfile. The 16-bit WAV writer is the general
 * writer with a fixed format, and the reader without a rate is the other reader with the rate
 * dropped. The damaged FLAC starts as a good file from the same general writer, whose bytes are
 * then read back, changed in one bit and stored again.
 */
#include "wav_writer.h"

#include <sndfile.h>

#include "sstv_signal.h"
#include "temp_dir.h"

namespace quelm::testing {

bool writeSoundFile(const std::string& path, const std::vector<float>& samples, int sampleRate, int format) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 1;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  const auto count = static_cast<sf_count_t>(samples.size());
  const bool written = sf_write_float(f, samples.data(), count) == count;
  // sf_close stands first so that the file is closed even after a short write.
  return sf_close(f) == 0 && written;
}

bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
  return writeSoundFile(path, samples, sampleRate, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

std::vector<float> readSoundFile(const std::string& path, int& sampleRate) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return {};
  std::vector<float> samples(static_cast<std::size_t>(info.frames));
  // Cuts the buffer to the frames really read, so a file that ends early yields fewer samples, not
  // trailing zeros.
  samples.resize(static_cast<std::size_t>(sf_readf_float(f, samples.data(), info.frames)));
  sf_close(f);
  sampleRate = info.samplerate;
  return samples;
}

std::vector<float> readSoundFile(const std::string& path) {
  int sampleRate = 0;
  return readSoundFile(path, sampleRate);
}

bool writeDamagedTwoPictureFlac(const std::string& path, int sampleRate) {
  std::vector<float> s = sstvSignal(22, colourBars(), SignalOptions{sampleRate});
  const std::size_t first = s.size();
  const std::vector<float> second = sstvSignal(22, naturalScene(), SignalOptions{sampleRate});
  s.insert(s.end(), second.begin(), second.end());
  if (!writeSoundFile(path, s, sampleRate, SF_FORMAT_FLAC | SF_FORMAT_PCM_16)) return false;
  std::string bytes = readBytes(path);
  // Turns a sample index into a byte offset in proportion: with two pictures of n samples, 1.5n of
  // 2n lands three quarters into the file.
  const std::size_t at = bytes.size() * (first + second.size() / 2) / s.size();
  bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
  writeBytes(path, bytes);
  return true;
}

}  // namespace quelm::testing
