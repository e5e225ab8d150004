// The libraries the programs load when first called: none of them at start, and a missing one
// (or one without the function called) named in a clear message, the station going on where
// it can.
#include <SDL_image.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_dir.h"
#include "wav_writer.h"

namespace quelm::testing {
namespace {

namespace fs = std::filesystem;

// A folder of libraries that stand in for the real ones, searched first.
class StandInLibraries {
 public:
  // An empty file where the library `soname` should be: it cannot be loaded.
  void missing(const std::string& soname) { std::ofstream(dir_.path() / soname); }
  // Another library under its name: it loads, without the functions asked for.
  void wrong(const std::string& soname) {
    void* zlib = dlopen("libz.so.1", RTLD_NOW);
    link_map* map = nullptr;
    ASSERT_TRUE(zlib && dlinfo(zlib, RTLD_DI_LINKMAP, &map) == 0);
    fs::copy_file(map->l_name, dir_.path() / soname);
  }
  // Runs quelm-tool with `arguments` in `folder` with these libraries; standard output and
  // error in `output`.
  int run(const fs::path& folder, const std::string& arguments, std::string& output) const {
    int code = -1;
    output = commandOutput("cd '" + folder.string() + "' && LD_LIBRARY_PATH='" + dir_.path().string() + "' '" +
                               QUELM_TOOL_PATH "' " + arguments + " 2>&1",
                           &code);
    return code;
  }

 private:
  TempDir dir_;
};

bool says(const std::string& output, const std::string& text) { return output.find(text) != std::string::npos; }

TEST(LateLibraries, NoneIsLoadedForTheVersionOrTheModeList) {
  TempDir work;
  StandInLibraries libraries;
  for (const char* soname : {QUELM_SDL_SONAME, QUELM_SDL_IMAGE_SONAME, QUELM_HAMLIB_SONAME, QUELM_SNDFILE_SONAME,
                             QUELM_TIFF_SONAME, QUELM_EXIF_SONAME, QUELM_V4L2_SONAME})
    libraries.missing(soname);
  std::string output;
  EXPECT_EQ(libraries.run(work.path(), "--version", output), 0) << output;
  EXPECT_TRUE(says(output, "quelm-tool 0.1")) << output;
  EXPECT_EQ(libraries.run(work.path(), "modes", output), 0) << output;
  EXPECT_TRUE(says(output, "Martin")) << output;
}

TEST(LateLibraries, ARecordingWithoutLibsndfileIsRefusedWithTheReason) {
  TempDir work;
  ASSERT_TRUE(writeWav((work.path() / "rec.wav").string(), std::vector<float>(8000, 0.01f), 8000));
  struct Case {
    bool loads;  // the stand-in loads, but has not the library's functions
    std::string reason;
  };
  const Case cases[] = {
      {false, std::string(QUELM_SNDFILE_SONAME) + " cannot be loaded: "},
      {true, std::string(QUELM_SNDFILE_SONAME) + " has no sf_open_fd"},
  };
  for (const Case& c : cases) {
    StandInLibraries libraries;
    if (c.loads)
      libraries.wrong(QUELM_SNDFILE_SONAME);
    else
      libraries.missing(QUELM_SNDFILE_SONAME);
    std::string output;
    EXPECT_EQ(libraries.run(work.path(), "decode rec.wav -o out", output), 2) << output;
    EXPECT_TRUE(says(output, "quelm: " + c.reason)) << output;
    EXPECT_TRUE(says(output, "cannot read \"rec.wav\": " + c.reason)) << output;
    EXPECT_FALSE(fs::exists(work.path() / "out" / "rx_001.png"));
  }
}

// A JPEG photo with an EXIF block (an empty one: reading it is what needs the library).
void writeExifPhoto(const fs::path& path) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_TRUE(picture);
  SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, 200, 40, 40));
  ASSERT_EQ(IMG_SaveJPG(picture, path.c_str(), 90), 0);
  SDL_FreeSurface(picture);
  const std::string exif = std::string("Exif\0\0II*\0\x08\0\0\0\0\0", 16);
  const std::size_t length = exif.size() + 2;
  const std::string segment = std::string("\xFF\xE1") + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + exif;
  std::string jpeg = readBytes(path);
  writeBytes(path, jpeg.insert(2, segment));
}

TEST(LateLibraries, APhotoWithoutLibexifIsSentAsStored) {
  TempDir work;
  writeExifPhoto(work.path() / "photo.jpg");
  StandInLibraries libraries;
  libraries.missing(QUELM_EXIF_SONAME);
  std::string output;
  EXPECT_EQ(libraries.run(work.path(), "encode photo.jpg -m M1 -o out.wav", output), 0) << output;
  EXPECT_TRUE(says(output, std::string("quelm: ") + QUELM_EXIF_SONAME + " cannot be loaded: ")) << output;
  EXPECT_TRUE(fs::exists(work.path() / "out.wav"));
}

TEST(LateLibraries, TheStationWithoutLibv4l2SaysSoAndGoesOn) {
  TempDir work;
  StandInLibraries libraries;
  libraries.missing(QUELM_V4L2_SONAME);
  std::ofstream(work.path() / "QUELM.INI") << "audio_input = none\naudio_output = none\nvideo_camera = v4l2\n";
  std::ofstream(work.path() / "keys.txt") << "type dl1abc\nkey Return\nkey H\nkey Ctrl-F8\nkey Return\nshot after.png\n";
  std::string output;
  EXPECT_EQ(libraries.run(work.path(), "script keys.txt --shots .", output), 0) << output;
  EXPECT_TRUE(says(output, std::string("quelm: ") + QUELM_V4L2_SONAME + " cannot be loaded: ")) << output;
  EXPECT_TRUE(says(output, "cannot open the camera")) << output;
  EXPECT_TRUE(fs::exists(work.path() / "after.png"));
}

TEST(LateLibraries, WithoutSdl2TheProgramEndsNamingIt) {
  TempDir work;
  StandInLibraries libraries;
  libraries.missing(QUELM_SDL_SONAME);
  std::ofstream(work.path() / "keys.txt") << "key Alt-X\n";
  std::string output;
  EXPECT_EQ(libraries.run(work.path(), "script keys.txt", output), 1) << output;
  EXPECT_TRUE(says(output, std::string("quelm: ") + QUELM_SDL_SONAME + " cannot be loaded: ")) << output;
}

}  // namespace
}  // namespace quelm::testing
