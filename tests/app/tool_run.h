// Running quelm-tool from tests, and reading the PNG pictures it writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quelm::testing {

// Runs quelm-tool with `arguments` (shell words) in `folder`; returns its exit code. Standard
// output and standard error go to `output`.
int runTool(const std::string& folder, const std::string& arguments, std::string& output);
// Runs the station program the same way, ended with SIGTERM after `seconds` if it is still
// running then (the exit code is then 124). `environment` (shell words, "env" syntax: -u NAME,
// NAME=VALUE) changes its environment.
int runStation(const std::string& folder, const std::string& environment, const std::string& arguments, int seconds,
               std::string& output);

struct Png {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
  uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The picture, or an empty one when it cannot be read.
Png readPng(const std::string& path);

// A 24-bit BMP of `width` x `height` pixels given as 0x00RRGGBB.
void writeBmp(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);

}  // namespace quelm::testing
