// End to end at the headless station: received pictures saved as they end, with their log, the
// received-pictures stack back after a restart, and a fast save that keeps an older picture.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/station_config.h"
#include "sstv_signal.h"
#include "temp_dir.h"
#include "test_picture.h"
#include "tool_run.h"
#include "wav_writer.h"

namespace quelm::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 11025;

// A station folder that has started before (no callsign prompt), with fast save off.
void writeStationConfig() {
  StationConfig config = defaultStationConfig();
  std::strcpy(config.callsign.data(), "DL1ABC");
  config.fields.stationFlags = static_cast<uint16_t>(config.fields.stationFlags & 0x07FF);  // JPEG, no fast save
  std::strcpy(config.fields.savePath.data(), fs::current_path().c_str());
  std::strcpy(config.fields.loadPath.data(), fs::current_path().c_str());
  const auto bytes = encodeStationConfig(config);
  writeBytes(kConfigFileName, std::string(bytes.begin(), bytes.end()));
}

int runScript(const std::string& keys, const std::string& options, std::string& output) {
  std::ofstream("keys.txt") << keys;
  return runTool(".", "script keys.txt --shots shots " + options, output);
}

std::vector<std::string> lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> all;
  for (std::string line; std::getline(in, line);) all.push_back(line);
  return all;
}

// Slot 13 of the gallery, where the stack shows its picture and counter.
std::vector<uint32_t> stackSlot(const Png& screen) {
  std::vector<uint32_t> slot;
  for (int y = 104; y <= 144; ++y)
    for (int x = 364; x <= 414; ++x) slot.push_back(screen.at(x, y));
  return slot;
}

TEST(ReceivedPicturesScript, ThreePicturesAreSavedAndLoggedAndTheStackHoldsThemAfterARestart) {
  InTempDir dir;
  writeStationConfig();
  std::vector<float> samples;
  for (const auto& [mode, picture] : {std::pair{0, colourBars()}, {11, naturalScene()}, {0, coffeePhoto()}}) {
    const std::vector<float> one = sstvSignal(mode, picture, SignalOptions{kRate});
    samples.insert(samples.end(), one.begin(), one.end());
  }
  ASSERT_TRUE(writeWav("three.wav", samples, kRate));
  std::string output;
  ASSERT_EQ(runScript("key R\nwait-input\nshot received.png\n", "--audio-in three.wav", output), 0) << output;

  // Three pictures under their time and mode, in the order of the log, as decode receives them.
  const std::vector<std::string> log = lines("received/received.csv");
  ASSERT_EQ(log.size(), 4u) << output;
  EXPECT_EQ(log[0], "utc,file,mode,mode_name,rows,frequency_offset_hz,slant_ppm");
  ASSERT_EQ(runTool(".", "decode three.wav -o decoded", output), 0) << output;
  const std::regex line(R"((\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ),(\d{4}-\d\d-\d\d_\d{6}Z_(M1|S1)(-\d)?\.png),(M1|S1),[^,]+,256,-?\d+\.\d\d,)");
  const char* modes[] = {"M1", "S1", "M1"};
  std::vector<Png> saved;
  for (int i = 0; i < 3; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(log[i + 1], m, line)) << log[i + 1];
    EXPECT_EQ(m[5], modes[i]);
    saved.push_back(readPng("received/" + m[2].str()));
    ASSERT_EQ(saved.back().width, 320) << m[2];
    // The same picture as decode gives, up to a few pixels where the two receptions' timing
    // differs by a hair.
    const Png decoded = readPng("decoded/rx_00" + std::to_string(i + 1) + ".png");
    ASSERT_EQ(decoded.pixels.size(), saved.back().pixels.size());
    int differing = 0;
    for (std::size_t k = 0; k < decoded.pixels.size(); ++k) differing += decoded.pixels[k] != saved.back().pixels[k];
    EXPECT_LT(differing, 40) << m[2];
  }
  EXPECT_EQ(std::distance(fs::directory_iterator("received"), fs::directory_iterator()), 4);

  // After a restart the stack holds the same three, shown as before; its exit keeps them again.
  ASSERT_EQ(runScript("shot restarted.png\n", "", output), 0) << output;
  EXPECT_EQ(stackSlot(readPng("shots/restarted.png")), stackSlot(readPng("shots/received.png")));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(readPng("RX_STACK/STACK_0" + std::to_string(i + 1) + ".PNG").pixels, saved[static_cast<std::size_t>(i)].pixels);
  EXPECT_EQ(lines("RX_STACK/STACK.TXT"), (std::vector<std::string>{"STACK_01.PNG", "STACK_02.PNG", "STACK_03.PNG"}));

  // A damaged and a missing picture are skipped with a note; the station starts all the same.
  writeBytes("RX_STACK/STACK_02.PNG", readBytes("RX_STACK/STACK_02.PNG").substr(0, 3000));
  fs::remove("RX_STACK/STACK_03.PNG");
  ASSERT_EQ(runScript("shot damaged.png\n", "", output), 0) << output;
  EXPECT_NE(output.find("RX_STACK/STACK_02.PNG"), std::string::npos) << output;
  EXPECT_NE(output.find("RX_STACK/STACK_03.PNG"), std::string::npos) << output;
  EXPECT_EQ(lines("RX_STACK/STACK.TXT"), std::vector<std::string>{"STACK_01.PNG"});
  EXPECT_EQ(readPng("RX_STACK/STACK_01.PNG").pixels, saved[0].pixels);
}

// The original station keeps its stack in memory only and saves nothing by itself.
TEST(ReceivedPicturesScript, TheOriginalStationSavesNothingByItself) {
  InTempDir dir;
  writeStationConfig();
  std::ofstream("QUELM.INI") << "on_air = original\n";
  ASSERT_TRUE(writeWav("one.wav", sstvSignal(0, colourBars(), SignalOptions{kRate}), kRate));
  std::string output;
  ASSERT_EQ(runScript("key R\nwait-input\n", "--audio-in one.wav", output), 0) << output;
  EXPECT_FALSE(fs::exists("received"));
  EXPECT_FALSE(fs::exists("RX_STACK"));
}

// Turning fast save on starts the numbers again at 1 (the configuration dialog's rule), but F5
// then writes PIC_0002.JPG beside the PIC_0001.JPG that is there, which stays byte for byte.
TEST(ReceivedPicturesScript, FastSaveTurnedOnKeepsAnOlderPicture) {
  InTempDir dir;
  writeStationConfig();
  writeBytes("PIC_0001.JPG", "an older picture");
  std::string output;
  ASSERT_EQ(runScript("key F2\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Right\n"
                      "key Ctrl-Return\nkey F5\nshot saved.png\n",
                      "", output),
            0)
      << output;
  EXPECT_EQ(readBytes("PIC_0001.JPG"), "an older picture");
  EXPECT_EQ(readPng("PIC_0002.JPG").width, 319);
  EXPECT_FALSE(fs::exists("PIC_0003.JPG"));
}

}  // namespace
}  // namespace quelm::testing
