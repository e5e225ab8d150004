// A recording whose file ends before the sound data its header declares is damage, in every
// container that declares a length; an intact one is not.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/recording_source.h"
#include "temp_dir.h"
#include "wav_writer.h"

namespace quelm::platform {
namespace {

// Reads the whole recording; its damage report, empty when there is none.
std::string damageAfterReading(const std::string& path) {
  std::string error;
  auto source = RecordingSource::open(path, error);
  if (!source) return "not opened: " + error;
  std::vector<float> buffer(4096);
  while (!source->ended()) source->read(buffer.data(), buffer.size());
  return source->damage();
}

std::vector<float> sweep(int rate, double seconds) {
  std::vector<float> s;
  for (int i = 0; i < rate * seconds; ++i)
    s.push_back(0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * (1200 + 300 * std::sin(i * 1e-3)) * i / rate)));
  return s;
}

TEST(RecordingLength, FileCutBeforeItsDeclaredDataIsDamage) {
  testing::TempDir dir;
  const std::vector<float> sound = sweep(11025, 4);
  struct Container {
    const char* name;
    int format;
  };
  const Container containers[] = {
      {"WAV", SF_FORMAT_WAV | SF_FORMAT_PCM_16},   {"WAV float", SF_FORMAT_WAV | SF_FORMAT_FLOAT},
      {"W64", SF_FORMAT_W64 | SF_FORMAT_PCM_16},   {"RF64", SF_FORMAT_RF64 | SF_FORMAT_PCM_24},
      {"AIFF", SF_FORMAT_AIFF | SF_FORMAT_PCM_16}, {"AU", SF_FORMAT_AU | SF_FORMAT_PCM_16},
      {"WAV A-law", SF_FORMAT_WAV | SF_FORMAT_ALAW},
  };
  for (const Container& c : containers) {
    SCOPED_TRACE(c.name);
    const std::string whole = (dir.path() / "whole").string(), cut = (dir.path() / "cut").string();
    ASSERT_TRUE(testing::writeSoundFile(whole, sound, 11025, c.format));
    EXPECT_EQ(damageAfterReading(whole), "");
    const std::string bytes = testing::readBytes(whole);
    // Cut inside the data, and by a single byte.
    for (std::size_t length : {bytes.size() * 85 / 100, bytes.size() - 1}) {
      testing::writeBytes(cut, bytes.substr(0, length));
      const std::string damage = damageAfterReading(cut);
      EXPECT_NE(damage.find("the recording is cut short after 0:0"), std::string::npos) << length << ": " << damage;
      EXPECT_NE(damage.find("the file holds " + std::to_string(length) + " bytes"), std::string::npos) << damage;
    }
  }
}

// Where the container gives no length (Ogg, Opus) the message says what is known: where the
// recording broke, not a sample count of the largest number there is.
TEST(RecordingLength, DamageInAnOggOrOpusRecordingSaysWhereWithoutALength) {
  testing::TempDir dir;
  const std::vector<float> sound = sweep(16000, 6);
  for (int format : {SF_FORMAT_OGG | SF_FORMAT_VORBIS, SF_FORMAT_OGG | SF_FORMAT_OPUS}) {
    SCOPED_TRACE(format);
    const std::string whole = (dir.path() / "whole.ogg").string(), bad = (dir.path() / "bad.ogg").string();
    ASSERT_TRUE(testing::writeSoundFile(whole, sound, 16000, format));
    EXPECT_EQ(damageAfterReading(whole), "");
    std::string bytes = testing::readBytes(whole);
    for (std::size_t i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    testing::writeBytes(bad, bytes.substr(0, bytes.size() * 2 / 3));
    const std::string damage = damageAfterReading(bad);
    EXPECT_NE(damage.find("damaged after 0:0"), std::string::npos) << damage;
    EXPECT_EQ(damage.find("9223372036854775807"), std::string::npos) << damage;
  }
}

}  // namespace
}  // namespace quelm::platform
