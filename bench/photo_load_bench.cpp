// A 201-megapixel camera photo (16384 x 12288 JPEG of smooth colour waves) fitted into the TX
// window: the time it takes and how far the process's peak memory rose above what it was before,
// against the 604 MB the decoded picture alone would take.
#include <benchmark/benchmark.h>
#include <unistd.h>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/imaging.h"
#include "load_fitted.h"

namespace {

using namespace quelm;

constexpr int kWidth = 16384, kHeight = 12288;

// The process's peak resident memory so far, in KB.
long peakKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

void writePhoto(const std::string& file) {
  FILE* out = std::fopen(file.c_str(), "wb");
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);
  info.image_width = kWidth;
  info.image_height = kHeight;
  info.input_components = 3;
  info.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 85, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<std::size_t>(kWidth) * 3);
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < kWidth; ++x) {
      row[x * 3] = static_cast<uint8_t>(127 + 127 * std::sin(x * 0.002));
      row[x * 3 + 1] = static_cast<uint8_t>(127 + 127 * std::cos(y * 0.003));
      row[x * 3 + 2] = static_cast<uint8_t>(127 + 127 * std::sin((x + y) * 0.001));
    }
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(out);
}

void BM_LoadPhoto201MegapixelsFitted(benchmark::State& state) {
  const std::string file =
      (std::filesystem::temp_directory_path() / ("quelm-bench-photo-" + std::to_string(getpid()) + ".jpg")).string();
  writePhoto(file);
  RegisterFilters();
  const long before = peakKb();
  loadFitted(state, file);
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  state.counters["peak_rise_MB"] = static_cast<double>(peakKb() - before) / 1000;
  std::filesystem::remove(file);
}
BENCHMARK(BM_LoadPhoto201MegapixelsFitted)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
