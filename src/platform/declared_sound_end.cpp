#include "platform/declared_sound_end.h"

#include <unistd.h>

#include <cstring>

namespace quelm::platform {

namespace {

// Chunks looked at before the data chunk: a file that needs more is left unjudged.
constexpr int kMostChunks = 64;

struct Header {
  int fd;
  bool read(uint64_t at, void* data, std::size_t size) const {
    return ::pread(fd, data, size, static_cast<off_t>(at)) == static_cast<ssize_t>(size);
  }
};

uint64_t little(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

uint64_t big(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

// RIFF-style chunks from `at`: a four-byte name and a four-byte size, padded to even sizes.
// RF64 gives the data size in its ds64 chunk instead, where the data chunk says 0xFFFFFFFF.
std::optional<uint64_t> riffDataEnd(const Header& h, bool bigEndian, bool rf64) {
  uint64_t at = 12, dataSize64 = 0;
  for (int i = 0; i < kMostChunks; ++i) {
    uint8_t chunk[16];
    if (!h.read(at, chunk, 8)) return std::nullopt;
    const uint64_t size = bigEndian ? big(chunk + 4, 4) : little(chunk + 4, 4);
    if (rf64 && std::memcmp(chunk, "ds64", 4) == 0) {
      if (!h.read(at + 16, chunk + 8, 8)) return std::nullopt;
      dataSize64 = little(chunk + 8, 8);
    }
    if (std::memcmp(chunk, "data", 4) == 0) {
      if (size == 0xFFFFFFFF) return rf64 && dataSize64 > 0 ? std::optional<uint64_t>(at + 8 + dataSize64) : std::nullopt;
      return at + 8 + size;
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// W64: sixteen-byte chunk names and eight-byte sizes that count the chunk's own header,
// chunks aligned to eight bytes.
std::optional<uint64_t> w64DataEnd(const Header& h) {
  static const uint8_t kData[16] = {'d', 'a', 't', 'a', 0xF3, 0xAC, 0xD3, 0x11,
                                    0x8C, 0xD1, 0x00, 0xC0, 0x4F, 0x8E, 0xDB, 0x8A};
  uint64_t at = 40;
  for (int i = 0; i < kMostChunks; ++i) {
    uint8_t chunk[24];
    if (!h.read(at, chunk, sizeof chunk)) return std::nullopt;
    const uint64_t size = little(chunk + 16, 8);
    if (std::memcmp(chunk, kData, 16) == 0) return at + size;
    if (size < 24) return std::nullopt;
    at += (size + 7) & ~uint64_t{7};
  }
  return std::nullopt;
}

// AIFF: big-endian chunks after the FORM header; the sound data is the SSND chunk.
std::optional<uint64_t> aiffDataEnd(const Header& h) {
  uint64_t at = 12;
  for (int i = 0; i < kMostChunks; ++i) {
    uint8_t chunk[8];
    if (!h.read(at, chunk, sizeof chunk)) return std::nullopt;
    const uint64_t size = big(chunk + 4, 4);
    if (std::memcmp(chunk, "SSND", 4) == 0) return at + 8 + size;
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// AU: the data offset and size in the header; a size of all ones means unknown.
std::optional<uint64_t> auDataEnd(const uint8_t* header, bool bigEndian) {
  const uint64_t offset = bigEndian ? big(header + 4, 4) : little(header + 4, 4);
  const uint64_t size = bigEndian ? big(header + 8, 4) : little(header + 8, 4);
  if (size == 0xFFFFFFFF) return std::nullopt;
  return offset + size;
}

}  // namespace

std::optional<uint64_t> declaredSoundEnd(int fd) {
  const Header h{fd};
  uint8_t start[16];
  if (!h.read(0, start, sizeof start)) return std::nullopt;
  auto is = [&](const char* magic, std::size_t at = 0) { return std::memcmp(start + at, magic, 4) == 0; };
  if ((is("RIFF") || is("RIFX")) && is("WAVE", 8)) return riffDataEnd(h, is("RIFX"), false);
  if (is("RF64") && is("WAVE", 8)) return riffDataEnd(h, false, true);
  if (is("riff") && start[4] == 0x2E && start[5] == 0x91) return w64DataEnd(h);
  if (is("FORM") && (is("AIFF", 8) || is("AIFC", 8))) return aiffDataEnd(h);
  if (is(".snd") || is("dns.")) return auDataEnd(start, is(".snd"));
  return std::nullopt;
}

}  // namespace quelm::platform
