#include "files/jpeg_decode.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <new>
#include <vector>

#include "files/imaging.h"

namespace quelm {

namespace {

// libjpeg's errors end the decoding through a jump back into decodeJpeg; its warnings (a few
// bad bytes in the data) are not printed.
struct ErrorExit {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void leave(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1); }

void quiet(j_common_ptr) {}

// Four inks into blue, green, red. With an Adobe marker the stored values are 255 minus the ink,
// so each colour is its stored value times the stored black.
void inksToTriples(const uint8_t* inks, uint8_t* bgr, int width, bool inverted) {
  for (int x = 0; x < width; ++x, inks += 4, bgr += 3) {
    const int k = inverted ? inks[3] : 255 - inks[3];
    auto colour = [&](uint8_t ink) {
      const int v = inverted ? ink : 255 - ink;
      return static_cast<uint8_t>((v * k + 127) / 255);
    };
    bgr[0] = colour(inks[2]);
    bgr[1] = colour(inks[1]);
    bgr[2] = colour(inks[0]);
  }
}

}  // namespace

int decodeJpeg(const uint8_t* data, std::size_t size, int width, int height, const JpegRow& row) {
  // Everything with a destructor lives outside the part a jump can leave.
  std::vector<uint8_t> line, triples;
  jpeg_decompress_struct info{};
  ErrorExit error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = leave;
  error.manager.output_message = quiet;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return kImageErrorDamaged;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = inks ? JCS_CMYK : JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  int result = 1;
  if (static_cast<int>(info.output_width) != width || static_cast<int>(info.output_height) != height) {
    result = kImageErrorDamaged;
  } else {
    try {
      line.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(info.output_components));
      if (inks) triples.resize(static_cast<std::size_t>(width) * 3);
    } catch (const std::bad_alloc&) {
      result = kImageErrorNoMemory;
    }
  }
  while (result == 1 && info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {line.data()};
    jpeg_read_scanlines(&info, rows, 1);
    if (inks) inksToTriples(line.data(), triples.data(), width, info.saw_Adobe_marker);
    row(inks ? triples.data() : line.data());
  }
  if (result == 1) jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return result;
}

}  // namespace quelm
