#include "platform/png_file.h"

#include <SDL_image.h>
#include <libdeflate.h>

#include <cstring>
#include <iterator>
#include <memory>

#include "platform/dos_file.h"

namespace quelm::platform {

namespace {

constexpr uint8_t kSignature[] = {137, 80, 78, 71, 13, 10, 26, 10};
// The most a chunk's length may be.
constexpr std::size_t kMaxChunkLength = 0x7FFFFFFF;

// A chunk of the file: its length, type and data, and the CRC over type and data.
void appendChunk(std::vector<uint8_t>& bytes, const char (&type)[5], const uint8_t* data, std::size_t length) {
  const auto bigEndian = [&bytes](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(v >> shift));
  };
  bigEndian(static_cast<uint32_t>(length));
  const std::size_t typeAt = bytes.size();
  bytes.insert(bytes.end(), type, type + 4);
  bytes.insert(bytes.end(), data, data + length);
  bigEndian(static_cast<uint32_t>(libdeflate_crc32(0, bytes.data() + typeAt, length + 4)));
}

struct FreeCompressor {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// The picture as an 8-bit RGB PNG in memory, compressed for speed: each row less the row above
// (the Up filter, which a photo's rows follow closely and a drawn screen's repeat), deflated by
// libdeflate at its fastest level. A received PD 120 photo comes out a few percent smaller than
// with zlib's runs-only strategy after the Sub filter, in about 70 % of its time; a drawn screen
// a few kilobytes.
bool encodePng(SDL_Surface* picture, std::vector<uint8_t>& bytes, std::string& error) {
  SDL_Surface* converted =
      picture->format->format == SDL_PIXELFORMAT_RGB24 ? nullptr : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0);
  if (!converted && picture->format->format != SDL_PIXELFORMAT_RGB24) {
    error = SDL_GetError();
    return false;
  }
  const SDL_Surface* rgb = converted ? converted : picture;
  const auto width = static_cast<std::size_t>(rgb->w), height = static_cast<std::size_t>(rgb->h);
  const std::size_t rowBytes = 3 * width;
  const std::size_t filteredBytes = (rowBytes + 1) * height;
  const auto filtered = std::make_unique_for_overwrite<uint8_t[]>(filteredBytes);
  for (std::size_t y = 0; y < height; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(rgb->pixels) + y * static_cast<std::size_t>(rgb->pitch);
    uint8_t* out = &filtered[y * (rowBytes + 1)];
    out[0] = 2;  // Up
    if (y == 0) {
      std::memcpy(out + 1, row, rowBytes);
      continue;
    }
    const uint8_t* above = row - rgb->pitch;
    for (std::size_t i = 0; i < rowBytes; ++i) out[1 + i] = static_cast<uint8_t>(row[i] - above[i]);
  }
  if (converted) SDL_FreeSurface(converted);

  const std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(libdeflate_alloc_compressor(1));
  if (!compressor) {
    error = "no memory for the PNG encoder";
    return false;
  }
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filteredBytes);
  const auto compressed = std::make_unique_for_overwrite<uint8_t[]>(bound);
  const std::size_t length = libdeflate_zlib_compress(compressor.get(), filtered.get(), filteredBytes, compressed.get(), bound);
  if (length == 0 || length > kMaxChunkLength) {
    error = "the picture is too large for a PNG file";
    return false;
  }
  uint8_t header[13] = {};
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<uint8_t>(width >> (24 - 8 * i));
    header[4 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
  }
  header[8] = 8;  // bits a sample
  header[9] = 2;  // colour type: RGB
  bytes.reserve(length + 64);
  bytes.assign(std::begin(kSignature), std::end(kSignature));
  appendChunk(bytes, "IHDR", header, sizeof header);
  appendChunk(bytes, "IDAT", compressed.get(), length);
  appendChunk(bytes, "IEND", nullptr, 0);
  return true;
}

}  // namespace

bool writePngFile(SDL_Surface* picture, const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!encodePng(picture, bytes, error) || bytes.empty()) {
    error = "the picture could not be encoded: " + error;
    return false;
  }
  ReplacingFileWriter file(path);
  if (file.write(bytes.data(), bytes.size()) && file.commit()) return true;
  error = "the file could not be written (is the disk full or the folder read-only?)";
  return false;
}

std::string writeNewPngFile(SDL_Surface* picture, const NameSeries& name, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!encodePng(picture, bytes, error) || bytes.empty()) {
    error = "the picture could not be encoded: " + error;
    return {};
  }
  return writeNewFile(name, bytes, error);
}

bool readPngFile(const std::string& path, std::size_t maxBytes, int& width, int& height, std::vector<uint8_t>& rgb,
                 std::string& error) {
  auto bytes = readFileStart(path, maxBytes + 1);
  if (!bytes || bytes->empty()) {
    error = "missing or unreadable";
    return false;
  }
  if (bytes->size() > maxBytes) {
    error = "too large";
    return false;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  SDL_Surface* loaded = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
  SDL_Surface* rows = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!rows) {
    error = std::string("damaged: ") + IMG_GetError();
    return false;
  }
  width = rows->w;
  height = rows->h;
  rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    std::memcpy(rgb.data() + static_cast<std::size_t>(y) * width * 3, static_cast<const uint8_t*>(rows->pixels) + y * rows->pitch,
                static_cast<std::size_t>(width) * 3);
  SDL_FreeSurface(rows);
  return true;
}

}  // namespace quelm::platform
