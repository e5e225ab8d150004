/*
 * Runs the programs under test through the shell and carries pictures in and out of them. Both run
 * functions build a command line and hand it to one helper, which collects the output and the exit
 * code. The picture functions share the 0x00RRGGBB pixel layout, top row first, so what a test
 * writes can be compared with what it reads back.
 */
#include "tool_run.h"

#include <SDL_image.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

namespace quelm::testing {

namespace {

// The folder goes between single quotes, so its path must not contain one. Returns -1 when the
// pipe cannot be opened or the shell did not exit normally.
int runCommand(const std::string& folder, const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen(("cd '" + folder + "' && " + command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int runTool(const std::string& folder, const std::string& arguments, std::string& output) {
  return runCommand(folder, "'" QUELM_TOOL_PATH "' " + arguments, output);
}

int runStation(const std::string& folder, const std::string& environment, const std::string& arguments, int seconds,
               std::string& output) {
  return runCommand(folder,
                    "env " + environment + " timeout -s TERM " + std::to_string(seconds) + " '" QUELM_PATH "' " +
                        arguments + " </dev/null",
                    output);
}

Png readPng(const std::string& path) {
  Png png;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return png;
  // Whatever the file's format, this gives three bytes a pixel in the order R, G, B, which the
  // loop below relies on.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return png;
  png.width = rgb->w;
  png.height = rgb->h;
  for (int y = 0; y < rgb->h; ++y)
    for (int x = 0; x < rgb->w; ++x) {
      // Rows are stepped by pitch, as SDL may pad them beyond width * 3 bytes.
      const uint8_t* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
      png.pixels.push_back(uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
    }
  SDL_FreeSurface(rgb);
  return png;
}

void writeBmp(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
  // BMP rows are padded to a multiple of 4 bytes: 319 pixels take 957 bytes, rounded up to 960.
  const int stride = (width * 3 + 3) & ~3;
  const uint32_t dataBytes = static_cast<uint32_t>(stride * height);
  std::vector<uint8_t> file(54 + dataBytes);
  auto put32 = [&](std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  file[0] = 'B', file[1] = 'M';
  put32(2, 54 + dataBytes);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  file[26] = 1, file[28] = 24;
  put32(34, dataBytes);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t c = pixels[static_cast<std::size_t>(y * width + x)];
      // A positive height means the bottom row is stored first, so y = 0 lands in the last stride;
      // each pixel is stored blue, green, red.
      uint8_t* p = &file[54 + static_cast<std::size_t>((height - 1 - y) * stride + x * 3)];
      p[0] = static_cast<uint8_t>(c), p[1] = static_cast<uint8_t>(c >> 8), p[2] = static_cast<uint8_t>(c >> 16);
    }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

}  // namespace quelm::testing
