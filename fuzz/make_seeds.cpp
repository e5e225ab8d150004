// Writes the seed corpus of every fuzz target, made from the station's own writers and the
// test signal generator: make_seeds CORPUS_FOLDER.
#include <SDL2/SDL_image.h>
#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/station_config.h"
#include "files/imaging.h"
#include "fuzz_station.h"
#include "gfx/caption.h"
#include "gfx/pixel_access.h"
#include "loaded_rows.h"
#include "picture_writers.h"
#include "sstv_signal.h"
#include "store/icon_slots.h"

using namespace quelm;
namespace fs = std::filesystem;

namespace {

fs::path corpus;

// The bytes travel as a std::string and the stream is binary, so zero bytes and line ends reach
// the seed file unchanged. A seed of the same name is overwritten.
void seed(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(corpus / target);
  std::ofstream(corpus / target / name, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, not an error.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void configSeeds() {
  StationConfig c = defaultStationConfig();
  auto bytes = encodeStationConfig(c);
  seed("config_record", "default", std::string(bytes.begin(), bytes.end()));
  c.fields.currentMode = 22;
  c.fields.pictureCounter = 9999;
  c.modeTable[0].stretchColumn = 1;
  bytes = encodeStationConfig(c);
  seed("config_record", "changed", std::string(bytes.begin(), bytes.end()));
  // Cut from the changed record, not the default one: its first 700 bytes.
  seed("config_record", "short", std::string(bytes.begin(), bytes.begin() + 700));
}

void settingsSeeds() {
  // The adjacent literals join into one file. Its mode list mixes separators and number bases: a
  // comma, then a bare space, and 274 is 0x112 in decimal.
  seed("platform_settings", "every_kind",
       "# station PC\nwindow_scale = 3\nxms_kb = 0x4000\nclock_correction_ppm = -12.5\non_air = original\n"
       "vbe_signature = none\nvbe_modes = 0x110, 0x111 274\naudio_input = file\naudio_input_file = rx.wav\n"
       "input_filter_low_hz = 900\nserial_com2 = /dev/ttyUSB0\n; comment\nno equals sign\n");
  // The last hex escape ends at the w because w is not a hex digit. A key starting with a to f
  // would be swallowed into it.
  seed("platform_settings", "byte_order_mark", "\xEF\xBB\xBFwindow_scale = 1\n");
}

void iconSeeds() {
  // Fills 256 rows of 319 pixels with a pattern whose colours wrap at 256: the pixel at x 300, y
  // 200 gets 44, 200 and 228. This needs the screen that openFuzzStation switches on.
  for (int y = 182; y < 438; ++y)
    for (int x = 0; x < 319; ++x) PutPixel(x, y, static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y));
  // Leaves ICON_00.IMG in the working folder, where the next two lines read it back.
  WindowToIcon(0, 0, 0);
  seed("icon_file", "window", fileBytes("ICON_00.IMG"));
  seed("icon_file", "header_only", fileBytes("ICON_00.IMG").substr(0, 300));
}

void captionSeeds() {
  seed("caption", "test_card", TestCardCaptionTemplate("DL1ABC"));
  seed("caption", "double", "#B greeting #990,009#HELLO___#900,00_#73_DE___#090,999#________#009,990#DL1ABC__;");
  seed("caption", "normal",
       "#N two lines #999,000#CQ_CQ_CQ_DE____#000,99_#DL1ABC__________#990,000#"
       "________________#900,009#________________#090,909#________________"
       "#009,099#________________#999,999#________________#000,000#________________;");
}

void pictureSeeds() {
  const testing::Picture p = testing::gradientPicture(24, 16);
  seed("picture", "bmp", testing::bmp24(p, false));
  seed("picture", "bmp8", testing::bmp8(p));
  seed("picture", "tiff", testing::tiffStrips(p, 4));
  seed("picture", "tiff_deflate", testing::tiffDeflate(p, 4));
  seed("picture", "pcx", testing::pcx24(p));
  seed("picture", "pcx8", testing::pcx8(p));
  seed("picture", "tga", testing::tgaRle(testing::blockPicture(24, 16, 4), true));
  seed("picture", "jpeg", testing::jpeg(p, 80));
  // Saved through a scratch file, and seeded only when the save reports 1, so a failed save adds
  // no seed.
  if (testing::savePicture("SEED.CMP", p, kImageFormatCmp, -4) == 1) seed("picture", "cmp", fileBytes("SEED.CMP"));
  // The surface borrows the pixels of p instead of copying them, so p must outlive it. Each row is
  // 24 * 3 = 72 bytes, with no padding.
  SDL_Surface* png = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p.bgr.data()), p.width, p.height, 24,
                                                        p.width * 3, SDL_PIXELFORMAT_BGR24);
  if (png && IMG_SavePNG(png, "SEED.PNG") == 0) seed("picture", "png", fileBytes("SEED.PNG"));
  // Frees the surface but not the borrowed pixels, and accepts null when the surface could not be
  // made.
  SDL_FreeSurface(png);
}

// Encodes the samples as one mono file and returns its bytes, or an empty string when the library
// cannot open that format at that rate. Every call reuses the same scratch file.
std::string soundFile(const std::vector<float>& samples, int rate, int format) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = format;
  SNDFILE* f = sf_open("SEED.SND", SFM_WRITE, &info);
  if (!f) return {};
  sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size()));
  // Closing completes the header and flushes the data, so it must come before the file is read
  // back.
  sf_close(f);
  return fileBytes("SEED.SND");
}

// Each input: the mode byte (Robot 36), the choice byte (0: a file, 1: raw samples), then the
// recording in every container the library reads.
void recordingSeeds() {
  testing::ToneWriter w(8000, 0.5);
  testing::writeVis(w, 8);  // Robot 36
  testing::writePicture(w, 22, testing::colourBars(), 6);
  const std::vector<float>& s = w.samples();
  const std::pair<const char*, int> containers[] = {
      {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},   {"w64", SF_FORMAT_W64 | SF_FORMAT_PCM_16},
      {"rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16}, {"aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
      {"au", SF_FORMAT_AU | SF_FORMAT_PCM_16},     {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
      {"vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS}, {"opus", SF_FORMAT_OGG | SF_FORMAT_OPUS},
      {"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
  };
  for (const auto& [name, format] : containers) {
    const std::string file = soundFile(s, 8000, format);
    // A container this build of the library cannot write is reported and skipped, and the
    // remaining seeds are still made.
    if (file.empty()) {
      std::fprintf(stderr, "make_seeds: the library cannot write a %s recording\n", name);
      continue;
    }
    // The length 2 is needed: without it the string would end at the zero choice byte. 0x16 is
    // mode 22.
    seed("recording", name, std::string("\x16\x00", 2) + file);
  }
  std::string raw = "\x16\x01";
  // At most 12000 samples, 1.5 seconds at 8000 Hz, which makes 24000 bytes after the two leading
  // ones.
  for (std::size_t i = 0; i < s.size() && i < 12000; ++i) {
    // Each sample becomes 16 bits, low byte first: 0.5 gives 16000, or 0x3E80, stored as 0x80 then
    // 0x3E.
    const auto v = static_cast<int16_t>(s[i] * 32000);
    raw.push_back(static_cast<char>(v & 0xFF));
    raw.push_back(static_cast<char>(v >> 8 & 0xFF));
  }
  seed("recording", "raw", raw);
}

// An image pac: the information block at 2048 and 128 row pairs of luminance and chrominance.
void photoCdSeeds() {
  // 194560 bytes in all. The signature replaces seven bytes with seven, so the offsets after it
  // stay put.
  std::string pac(47104 + 128 * 1152, '\0');
  pac.replace(2048, 7, "PCD_IPI");
  // A repeatable pattern of values 0 to 250 that starts at 165 and steps by 7, so neighbouring
  // bytes differ.
  for (std::size_t i = 47104; i < pac.size(); ++i) pac[i] = static_cast<char>((i * 7) % 251);
  seed("photo_cd", "pac", pac);
  // Ends inside the picture data: 12896 bytes remain after offset 47104, which is 11 whole row
  // pairs and 224 bytes of the twelfth.
  seed("photo_cd", "cut", pac.substr(0, 60000));
}

void keyFileSeeds() {
  seed("key_file", "session",
       "# a session\nkey Alt-I\nkey Ctrl-W\ntype dl1abc\nwait 2.5\nwait-input\nkey Shift-F7\nshot main.png\nkey Alt-X\n");
  seed("key_file", "unknown", "key Hyper-Q\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds CORPUS_FOLDER\n");
    return 2;
  }
  // Made absolute before openFuzzStation changes the working folder; a relative argument would
  // otherwise put the corpus inside the temporary folder.
  corpus = fs::absolute(argv[1]);
  fuzz::openFuzzStation();
  RegisterFilters();
  configSeeds();
  settingsSeeds();
  iconSeeds();
  captionSeeds();
  pictureSeeds();
  photoCdSeeds();
  recordingSeeds();
  keyFileSeeds();
  return 0;
}
