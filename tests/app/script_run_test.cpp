#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sndfile.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "sstv_signal.h"
#include "temp_dir.h"
#include "tool_run.h"
#include "test_picture.h"

namespace quelm {
namespace {

uint32_t pngPixel(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b;
  SDL_GetRGB(*reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4), s->format, &r, &g, &b);
  return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

int run(const std::string& command) { return std::system(command.c_str()); }

void writeWav(const std::string& path, const std::vector<float>& samples, int rate) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  sf_write_float(f, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(f);
}

// A screenshot as 32-bit pixels, or null.
SDL_Surface* loadShot(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  return shot;
}

// The station headless with a recording as receive input: R receives the picture into the
// RX window and onto the stack.
TEST(ScriptRun, ReceivesARecordingAtTheHeadlessStation) {
  testing::InTempDir dir;
  writeWav("m1.wav", testing::sstvSignal(0, testing::colourBars(), {.sampleRate = 11025}), 11025);
  std::ofstream("keys.txt") << "# first start: the callsign\ntype dl1xyz\nkey Return\nkey R\nwait-input\nshot rx.png\n";
  ASSERT_EQ(run(std::string(QUELM_TOOL_PATH) + " script keys.txt --audio-in m1.wav --shots shots"), 0);

  SDL_Surface* shot = loadShot("shots/rx.png");
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->w, 640);
  EXPECT_EQ(pngPixel(shot, 341, 300), 0xFFFFFFu);  // the white bar
  const uint32_t red = pngPixel(shot, 321 + 5 * 40 + 20, 300);
  EXPECT_GT(red >> 16, 200u);
  EXPECT_LT(red & 0xFFFF, 0x3030u);
  SDL_FreeSurface(shot);
  EXPECT_EQ(std::filesystem::file_size("mode_def.cfg"), 1382u);
}

// A recording that ends with the last tone: wait-input lets the silence after it run on until the
// picture is finished and stacked.
TEST(ScriptRun, WaitInputWaitsUntilTheLastPictureIsStacked) {
  testing::InTempDir dir;
  writeWav("m1.wav", testing::sstvSignal(0, testing::colourBars(), {.sampleRate = 8000, .tailSeconds = 0}), 8000);
  std::ofstream("keys.txt") << "type dl1xyz\nkey Return\nkey R\nwait-input\nshot rx.png\n";
  ASSERT_EQ(run(std::string(QUELM_TOOL_PATH) + " script keys.txt --audio-in m1.wav --shots shots"), 0);

  SDL_Surface* shot = loadShot("shots/rx.png");
  ASSERT_NE(shot, nullptr);
  auto white = [](uint32_t c) { return (c >> 16) > 0xD0 && ((c >> 8) & 0xFF) > 0xD0 && (c & 0xFF) > 0xD0; };
  EXPECT_TRUE(white(pngPixel(shot, 341, 182 + 255))) << "the last row's white bar";
  EXPECT_TRUE(white(pngPixel(shot, 366, 125))) << "the picture's thumbnail in the stack slot";
  SDL_FreeSurface(shot);
}

TEST(ScriptRun, AnUnreadableRecordingIsRefusedBeforeTheStationStarts) {
  testing::InTempDir dir;
  std::ofstream("keys.txt") << "key R\nwait-input\n";
  std::ofstream("noise.wav") << "not a recording";
  EXPECT_EQ(run(std::string(QUELM_TOOL_PATH) + " script keys.txt --audio-in noise.wav 2> err.txt"), 2 << 8);
  std::ifstream err("err.txt");
  std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("noise.wav"), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists("mode_def.cfg"));
}

// The end of the key file leaves through the exit path; when the settings cannot be written
// there (mode_def.cfg is a folder, or the disk is full: the file size limit stands in for it),
// the disk-error window's key wait meets the end of the key file again: the exit path must not
// start over, no temporary stays behind and the run ends with code 1.
TEST(ScriptRun, SettingsThatCannotBeWrittenAtTheEndEndTheRunOnceWithCode1) {
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "disk full" : "mode_def.cfg a folder");
    testing::TempDir dir;
    if (!full) std::filesystem::create_directory(dir.path() / "mode_def.cfg");
    std::ofstream(dir.path() / "keys.txt") << "type dl1abc\nkey Return\n";
    std::ofstream(dir.path() / "QUELM.INI") << "audio_input = none\n";
    const std::string command = std::string("bash -c \"cd '") + dir.path().string() + "' && trap '' XFSZ && " +
                                (full ? "ulimit -f 1 && " : "") + "exec " + QUELM_TOOL_PATH + " script keys.txt\" 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 1) << output;
    EXPECT_NE(output.find("mode_def.cfg could not be written"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "mode_def.cfg.tmp"));
    EXPECT_EQ(std::filesystem::is_directory(dir.path() / "mode_def.cfg"), !full);
  }
}

// A screenshot that cannot be written (the file size limit stands in for a full disk) is named,
// leaves no file, and the run ends with code 1.
TEST(ScriptRun, ScreenshotThatCannotBeWrittenIsReportedAndFailsTheRun) {
  testing::TempDir dir;
  std::ofstream(dir.path() / "keys.txt") << "type dl1abc\nkey Return\nshot main.png\n";
  std::string output;
  EXPECT_EQ(testing::runTool(dir.path().string(), "script keys.txt --shots shots", output), 0) << output;
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "shots" / "main.png"));
  std::filesystem::remove(dir.path() / "shots" / "main.png");
  std::filesystem::remove(dir.path() / "mode_def.cfg");
  const std::string limited = std::string("bash -c \"cd '") + dir.path().string() + "' && trap '' XFSZ && ulimit -f 4 && exec " +
                              QUELM_TOOL_PATH + " script keys.txt --shots shots\" 2>&1";
  EXPECT_EQ(WEXITSTATUS(std::system(limited.c_str())), 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "shots"));
}

TEST(ScriptRun, UnknownCommandsAndKeysNameTheirLine) {
  testing::InTempDir dir;
  std::ofstream("keys.txt") << "key T\n\nkey Hyper-Q\n";
  EXPECT_NE(run(std::string(QUELM_TOOL_PATH) + " script keys.txt 2> err.txt"), 0);
  std::ifstream err("err.txt");
  std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("keys.txt:3"), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists("mode_def.cfg"));
}

// A key file's Ctrl-Break is the window's: it sets the break flag, so the load screen closes at
// it and a dialog's key wait leaves the station through the exit path.
TEST(ScriptRun, CtrlBreakActsAsTheWindowsCtrlBreak) {
  testing::InTempDir dir;
  std::ofstream("keys.txt") << "type dl1xyz\nkey Return\nshot main.png\nkey L\nkey Ctrl-Break\nshot after.png\n"
                               "key Alt-X\nkey Ctrl-Break\nshot never.png\n";
  ASSERT_EQ(run(std::string(QUELM_TOOL_PATH) + " script keys.txt --shots shots"), 0);
  const testing::Png main = testing::readPng("shots/main.png"), after = testing::readPng("shots/after.png");
  ASSERT_GT(after.width, 0);
  for (int y = 55; y < 146; y += 3)
    for (int x = 70; x < 280; x += 3) ASSERT_EQ(after.at(x, y), main.at(x, y)) << "the load screen at " << x << "," << y;
  EXPECT_FALSE(std::filesystem::exists("shots/never.png"));
  EXPECT_TRUE(std::filesystem::exists("mode_def.cfg"));
}

}  // namespace
}  // namespace quelm
