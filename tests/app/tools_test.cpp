// quelm-tool encode and the --audio-out of quelm-tool script, run as the programs.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/key_names.h"
#include "platform/recording_source.h"
#include "temp_dir.h"
#include "tool_run.h"

namespace quelm::testing {
namespace {

void writeGreyPicture(const std::string& path) { writeBmp(path, 64, 48, std::vector<uint32_t>(64 * 48, 0x808080)); }

double secondsOf(const std::string& path) {
  std::string error;
  auto wav = platform::RecordingSource::open(path, error);
  return wav ? static_cast<double>(wav->frames()) / wav->sampleRate() : -1;
}

TEST(EncodeTool, WritesTheTransmissionOfAModeGivenByNumberOrShortName) {
  TempDir dir;
  writeGreyPicture((dir.path() / "grey.bmp").string());
  std::string output;
  ASSERT_EQ(runTool(dir.path(), "encode grey.bmp -m R36 -o r36.wav --rate 8000", output), 0) << output;
  EXPECT_NE(output.find("R36"), std::string::npos) << output;
  // The wait for the first boundary (28 ms) and the VIS header (0.910 s), in audio time shorter
  // by the default clock correction, then the 240 published lines of 150 ms.
  EXPECT_NEAR(secondsOf((dir.path() / "r36.wav").string()), (0.028 + 0.910) / 1.0001445 + 240 * 0.150, 0.005);
  EXPECT_EQ(output.find("VIS header"), std::string::npos) << output;
  for (const char* mode : {"24", "25", "26"}) {  // the SC-1 colour modes: a header and nothing after it
    ASSERT_EQ(runTool(dir.path(), std::string("encode grey.bmp -o vis.wav -m ") + mode, output), 0) << output;
    EXPECT_NE(output.find("sends only its VIS header"), std::string::npos) << mode << ": " << output;
    EXPECT_NEAR(secondsOf((dir.path() / "vis.wav").string()), (0.028 + 0.910) / 1.0001445, 0.005);
  }
}

// The catalogue lists the line period sent on the clock QUELM.INI gives, beside the published one.
TEST(ModesTool, LinePeriodSentAndPublished) {
  TempDir dir;
  std::string output;
  ASSERT_EQ(runTool(dir.path(), "modes", output), 0) << output;
  EXPECT_NE(output.find("SC2-180  180 col SC-2     183    256        711.0225        711.0225"), std::string::npos) << output;
  EXPECT_NE(output.find("R12      12s col Robot      0    121        100.2277  -"), std::string::npos) << output;
  writeBytes(dir.path() / "QUELM.INI", "on_air = original\n");
  ASSERT_EQ(runTool(dir.path(), "modes", output), 0) << output;
  EXPECT_NE(output.find("SC2-180  180 col SC-2     183    256        711.0490        711.0225"), std::string::npos) << output;
}

// A PNG is read like the other formats, and fitted as the load screen fits it: a small picture
// keeps its size, grey around it.
TEST(EncodeTool, ReadsAPngAndFitsItLikeTheLoadScreen) {
  TempDir dir;
  std::vector<uint8_t> red;
  for (int i = 0; i < 160 * 120; ++i) red.insert(red.end(), {230, 20, 20});
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(red.data(), 160, 120, 24, 160 * 3, SDL_PIXELFORMAT_RGB24);
  ASSERT_EQ(IMG_SavePNG(s, (dir.path() / "photo.png").c_str()), 0);
  SDL_FreeSurface(s);
  std::string output;
  ASSERT_EQ(runTool(dir.path(), "encode photo.png -m M1 -o out.wav --rate 11025", output), 0) << output;
  ASSERT_EQ(runTool(dir.path(), "decode out.wav -o rx", output), 0) << output;
  const Png rx = readPng((dir.path() / "rx" / "rx_001.png").string());
  ASSERT_GT(rx.height, 200);
  auto near = [](uint32_t c, uint32_t want) {
    for (int k = 0; k < 24; k += 8)
      if (std::abs(int((c >> k) & 0xFF) - int((want >> k) & 0xFF)) > 40) return false;
    return true;
  };
  EXPECT_TRUE(near(rx.at(160, 80), 0xE61414)) << std::hex << rx.at(160, 80);
  EXPECT_TRUE(near(rx.at(40, 80), 0x808080)) << std::hex << rx.at(40, 80);
  EXPECT_TRUE(near(rx.at(160, 200), 0x808080)) << std::hex << rx.at(160, 200);
}

TEST(EncodeTool, RefusesBadArgumentsUnreadablePicturesAndUnwritableFiles) {
  TempDir dir;
  writeGreyPicture((dir.path() / "grey.bmp").string());
  std::ofstream(dir.path() / "notes.bmp") << "not a picture";
  struct Case {
    const char* arguments;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"encode", 2, "no picture given"},
      {"encode grey.bmp -o x.wav", 2, "no mode given"},
      {"encode grey.bmp -m X9 -o x.wav", 2, "unknown mode \"X9\""},
      {"encode grey.bmp -m M1 -o x.wav --rate 1000", 2, "the rate must be"},
      {"encode missing.bmp -m M1 -o x.wav", 2, "cannot read \"missing.bmp\": it cannot be opened"},
      {"encode notes.bmp -m M1 -o x.wav", 2,
       "cannot read \"notes.bmp\": it is not a picture file (encode reads BMP, TIFF, PCX, JPEG, TGA, CMP (WebP) and PNG"},
      {"encode grey.bmp -m 24 -o nowhere/x.wav", 1, "cannot write \"nowhere/x.wav\""},
      {"encode grey.bmp -m M1 -o x.wav --header DL1ABC/PM", 2, "--header takes 1 to 8 characters"},
      {"encode grey.bmp -m M1 -o x.wav --header K1A --no-header", 2, "either --header or --no-header"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(runTool(dir.path(), c.arguments, output), c.code) << c.arguments;
    EXPECT_NE(output.find(c.says), std::string::npos) << c.arguments << ": " << output;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.wav"));
}

TEST(Tools, EncodeAndDecodeHelpPrintTheirUsage) {
  TempDir dir;
  for (const char* command : {"encode", "decode"}) {
    std::string output;
    EXPECT_EQ(runTool(dir.path(), std::string(command) + " --help", output), 0) << output;
    EXPECT_EQ(output.rfind(std::string("usage: quelm-tool ") + command, 0), 0u) << output;
    EXPECT_NE(output.find("-o "), std::string::npos) << output;
  }
}

// The header label carries the callsign of mode_def.cfg (N0CALL when there is none), the text
// of --header instead, or is left out with --no-header.
TEST(EncodeTool, HeaderLabelFromTheCallsignFromHeaderOrNone) {
  TempDir dir;
  writeBmp((dir.path() / "white.bmp").string(), 320, 256, std::vector<uint32_t>(320 * 256, 0xFFFFFF));
  struct Case {
    const char* options;
    bool blueAt10, blueAt50;
  };
  int run = 0;
  for (const Case c : {Case{"", true, true}, Case{"--header K1A", true, false}, Case{"--no-header", false, false}}) {
    std::string output;
    ASSERT_EQ(runTool(dir.path(), std::string("encode white.bmp -m M1 -o h.wav --rate 11025 ") + c.options, output), 0)
        << output;
    // Each case into a folder of its own: decode never replaces an earlier picture.
    const std::string folder = "h" + std::to_string(++run);
    ASSERT_EQ(runTool(dir.path(), "decode h.wav -o " + folder, output), 0) << output;
    const Png rx = readPng((dir.path() / folder / "rx_001.png").string());
    ASSERT_GT(rx.height, 200);
    // Row 1 lies in the label's margin above the letters, blue wherever the label is.
    auto blue = [&](int x) { return (rx.at(x, 1) & 0xFF) > 180 && (rx.at(x, 1) >> 16) < 80; };
    EXPECT_EQ(blue(10), c.blueAt10) << c.options;  // N0CALL is 60 columns wide, K1A 33
    EXPECT_EQ(blue(50), c.blueAt50) << c.options;
  }
}

TEST(ScriptTool, HelpListsTheKeyFileCommandsAndEveryKeyName) {
  TempDir dir;
  for (const char* arguments : {"--help", "script --help"}) {
    std::string output;
    ASSERT_EQ(runTool(dir.path(), arguments, output), 0) << arguments;
    for (const char* command : {"key NAME", "type TEXT", "wait SECONDS", "wait-input", "shot FILE.png"})
      EXPECT_NE(output.find(command), std::string::npos) << arguments << ": " << command;
    for (const std::string& name : platform::namedKeyNames())
      EXPECT_NE(output.find(" " + name), std::string::npos) << arguments << ": " << name;
    for (const char* family : {"F1 to F10", "Shift-F1", "Ctrl-F1", "Alt-F1", "Ctrl-A to Ctrl-Z", "Alt-A to Alt-Z"})
      EXPECT_NE(output.find(family), std::string::npos) << arguments << ": " << family;
  }
  for (const char* name : {"F10", "shift-f10", "Ctrl-F10", "Alt-F10", "Ctrl-Z", "alt-a", "?"})
    EXPECT_TRUE(platform::keyBytesForName(name)) << name << " is a key name the help promises";
}

// The function-key labels at the foot of the screen ("H-res" while receiving).
std::vector<uint32_t> keyLabels(const Png& shot) {
  std::vector<uint32_t> out;
  for (int y = 440; y < 458; ++y)
    for (int x = 5; x < 130; ++x) out.push_back(shot.at(x, y));
  return out;
}

double channel(uint32_t c, int k) { return (c >> (16 - 8 * k)) & 0xFF; }

TEST(ScriptTool, TSendsTheTxWindowIntoTheAudioFileAndTheStationGoesBackToWhatItDid) {
  TempDir dir;
  std::ofstream(dir.path() / "QUELM.INI") << "audio_input = none\naudio_output_rate = 11025\n";
  std::ofstream(dir.path() / "keys.txt") << "type DL0TST\nkey Return\nshot idle.png\nkey T\nshot held.png\n"
                                            "key R\nshot rx.png\nkey T\nshot back.png\n";
  std::string output;
  ASSERT_EQ(runTool(dir.path(), "script keys.txt --shots shots --audio-out tx.wav", output), 0) << output;
  const std::string shots = (dir.path() / "shots").string();
  const Png idle = readPng(shots + "/idle.png"), held = readPng(shots + "/held.png"), rx = readPng(shots + "/rx.png"),
            back = readPng(shots + "/back.png");
  ASSERT_GT(back.width, 0);
  EXPECT_EQ(keyLabels(held), keyLabels(idle));  // sent from hold: back to hold
  EXPECT_EQ(keyLabels(back), keyLabels(rx));    // sent from reception: reception resumes
  EXPECT_NE(keyLabels(rx), keyLabels(idle));

  ASSERT_EQ(runTool(dir.path(), "decode tx.wav -o rx", output), 0) << output;
  EXPECT_NE(output.find("M1"), std::string::npos) << output;
  const Png received = readPng((dir.path() / "rx" / "rx_001.png").string());
  ASSERT_GT(received.width, 0);
  // The received picture is what the TX window showed, with the callsign label on blue; the
  // window itself has its picture back after the transmission.
  EXPECT_GT(channel(received.at(20, 6), 2), 180);
  EXPECT_LT(channel(received.at(20, 6), 0), 60);
  EXPECT_EQ(channel(back.at(20, 182 + 6), 2), channel(back.at(20, 182 + 100), 2));
  double error = 0;
  long n = 0;
  for (int y = 16; y < 250; ++y)
    for (int x = 8; x < 310; ++x)
      for (int k = 0; k < 3; ++k) {
        const double e = channel(back.at(x, 182 + y), k) - channel(received.at(x - 1, y), k);
        error += e * e, ++n;
      }
  EXPECT_GT(10 * std::log10(255.0 * 255.0 * static_cast<double>(n) / error), 24);
}

}  // namespace
}  // namespace quelm::testing
