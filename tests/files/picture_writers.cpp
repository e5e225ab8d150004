/*
 * Makes test pictures in memory and encodes them as complete image files, returned as byte
 * strings. Pictures hold their rows top first, as blue, green, red without padding, and each
 * encoder rearranges them into the row order, channel order and line padding of its format. BMP,
 * PCX, TGA and plain TIFF are written byte by byte through one small appender, with the paletted
 * kinds first reducing the picture to colour indexes. Deflated TIFF goes through libtiff, JPEG and
 * PNG through SDL2_image.
 */
#include "picture_writers.h"

#include <SDL2/SDL_image.h>
#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace quelm::testing {

namespace {

// Appends little-endian or big-endian integers to a byte string.
struct Bytes {
  std::string out;
  // Affects the 16-bit and 32-bit integers, so it has to be set before the first of them is
  // appended.
  bool bigEndian = false;
  void u8(int v) { out.push_back(static_cast<char>(v & 0xFF)); }
  void u16(uint32_t v) {
    if (bigEndian) {
      u8(v >> 8), u8(v);
    } else {
      u8(v), u8(v >> 8);
    }
  }
  // Splits into two halves that follow the same byte order: 0x11223344 becomes 44 33 22 11, or 11
  // 22 33 44 when big-endian.
  void u32(uint32_t v) {
    if (bigEndian) {
      u16(v >> 16), u16(v);
    } else {
      u16(v), u16(v >> 16);
    }
  }
  void zeros(std::size_t n) { out.append(n, '\0'); }
};

// The picture's colours (at most 256) and each pixel's index among them.
struct Indexed {
  std::vector<uint32_t> colours;  // 0x00RRGGBB
  std::vector<uint8_t> index;
};

// Numbers the colours in the order they first appear, so pixels A, B, A give the indexes 0, 1, 0.
// A picture with more than 256 colours would wrap the 8-bit index.
Indexed indexColours(const Picture& p) {
  Indexed result;
  std::map<uint32_t, uint8_t> seen;
  for (int i = 0; i < p.width * p.height; ++i) {
    const uint8_t* px = &p.bgr[static_cast<std::size_t>(i) * 3];
    const uint32_t c = px[2] << 16 | px[1] << 8 | px[0];
    // The number of colours so far is the next free index; for a colour already seen, emplace
    // changes nothing and returns the old entry.
    auto [it, added] = seen.emplace(c, static_cast<uint8_t>(result.colours.size()));
    if (added) result.colours.push_back(c);
    result.index.push_back(it->second);
  }
  return result;
}

void bmpHeaders(Bytes& b, int width, int height, int bits, int paletteSize, uint32_t imageSize) {
  // The pixels follow the 14-byte file header, the 40-byte info header and four bytes per palette
  // entry: ten colours put them at 94.
  const uint32_t offset = 14 + 40 + 4 * paletteSize;
  b.u8('B'), b.u8('M'), b.u32(offset + imageSize), b.u32(0), b.u32(offset);
  // A negative height is written in two's complement, which is how BMP marks rows stored top
  // first.
  b.u32(40), b.u32(width), b.u32(static_cast<uint32_t>(height)), b.u16(1), b.u16(bits);
  b.u32(0), b.u32(imageSize), b.u32(2835), b.u32(2835), b.u32(paletteSize), b.u32(0);
}

// PCX run-length coding of one plane line: runs up to 63, bytes from 0xC0 always as a run.
void pcxLine(Bytes& b, const std::vector<uint8_t>& line) {
  for (std::size_t i = 0; i < line.size();) {
    std::size_t n = 1;
    while (i + n < line.size() && n < 63 && line[i + n] == line[i]) ++n;
    // A byte with both top bits set is read as a count, so a lone 0xFF has to be written as C1 FF.
    // A hundred bytes of 5 become FF 05 and E5 05, runs of 63 and 37.
    if (n > 1 || line[i] >= 0xC0) b.u8(0xC0 | static_cast<int>(n));
    b.u8(line[i]);
    i += n;
  }
}

void pcxHeader(Bytes& b, const Picture& p, int planes, int bytesPerLine) {
  b.u8(0x0A), b.u8(5), b.u8(1), b.u8(8);
  // PCX stores the last column and row, not the size, hence the minus one.
  b.u16(0), b.u16(0), b.u16(p.width - 1), b.u16(p.height - 1), b.u16(72), b.u16(72);
  b.zeros(48);
  b.u8(0), b.u8(planes), b.u16(bytesPerLine), b.u16(1);
  // Fills the header up to its fixed 128 bytes, which works because nothing was appended before
  // it; 70 bytes are written by now, so 58 zeros follow.
  b.zeros(128 - b.out.size());
}

}  // namespace

// Each channel depends on the position in its own way, so swapped channels or flipped rows show
// up. Values wrap at 256: red at column 11 is 263, stored as 7.
Picture gradientPicture(int width, int height) {
  Picture p{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      p.bgr.push_back(static_cast<uint8_t>(255 - 9 * (x + y)));  // blue
      p.bgr.push_back(static_cast<uint8_t>(20 + 29 * y));        // green
      p.bgr.push_back(static_cast<uint8_t>(10 + 23 * x));        // red
    }
  return p;
}

Picture blockPicture(int width, int height, int block) {
  static const uint8_t kColours[][3] = {{0, 0, 255},   {0, 255, 0},   {255, 0, 0},     {255, 255, 255}, {0, 0, 0},
                                        {0, 255, 255}, {255, 0, 255}, {128, 128, 128}, {255, 255, 0},   {40, 120, 200}};
  // Rounds up so that a partial block at the right edge is counted. At width 40 and block 16 there
  // are 3 across, and the second row of blocks starts with colour 3, white.
  const int across = (width + block - 1) / block;
  Picture p{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* c = kColours[(y / block * across + x / block) % 10];
      p.bgr.insert(p.bgr.end(), c, c + 3);
    }
  return p;
}

Picture wavePicture(int width, int height) {
  Picture p{width, height, {}};
  // Maps -1 to 1 onto 1 to 255 after rounding, so the cast never wraps.
  auto level = [](double v) { return static_cast<uint8_t>(std::lround(127.5 + 127 * v)); };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      p.bgr.push_back(level(std::sin(x * 0.21) * std::cos(y * 0.13)));
      p.bgr.push_back(level(std::sin((x + y) * 0.09)));
      p.bgr.push_back(level(std::cos(x * 0.05 - y * 0.17)));
    }
  return p;
}

std::string bmp24(const Picture& p, bool topDown) {
  // BMP rows are padded to a multiple of four bytes: width 5 needs 15 and gets 16.
  const int stride = (p.width * 3 + 3) & ~3;
  Bytes b;
  bmpHeaders(b, p.width, topDown ? -p.height : p.height, 24, 0, stride * p.height);
  for (int i = 0; i < p.height; ++i) {
    const int y = topDown ? i : p.height - 1 - i;
    b.out.append(reinterpret_cast<const char*>(p.pixel(0, y)), p.width * 3);
    b.zeros(stride - p.width * 3);
  }
  return b.out;
}

std::string bmp8(const Picture& p) {
  const Indexed ix = indexColours(p);
  const int stride = (p.width + 3) & ~3;
  Bytes b;
  bmpHeaders(b, p.width, p.height, 8, static_cast<int>(ix.colours.size()), stride * p.height);
  // Written little-endian, 0x00RRGGBB comes out as blue, green, red, zero, the layout of a BMP
  // palette entry.
  for (uint32_t c : ix.colours) b.u32(c);
  for (int y = p.height - 1; y >= 0; --y) {
    for (int x = 0; x < p.width; ++x) b.u8(ix.index[y * p.width + x]);
    b.zeros(stride - p.width);
  }
  return b.out;
}

std::string tiffRgb(const Picture& p, bool bigEndian) {
  Bytes b;
  b.bigEndian = bigEndian;
  // Must equal the number of entries written below, since the offsets are worked out from it. The
  // directory takes 2 + 120 + 4 = 126 bytes after the 8-byte header, so the bit depths are at 134
  // and the pixels at 140.
  const int kTags = 10;
  const uint32_t ifdSize = 2 + 12 * kTags + 4;
  const uint32_t bitsOffset = 8 + ifdSize;
  const uint32_t dataOffset = bitsOffset + 6;
  const uint32_t dataSize = p.width * p.height * 3;
  if (bigEndian) {
    b.u8('M'), b.u8('M');
  } else {
    b.u8('I'), b.u8('I');
  }
  b.u16(42), b.u32(8);
  // A 16-bit value occupies the first half of the four-byte field in either byte order. Written as
  // one 32-bit number, it would land in the second half of a big-endian file.
  auto shortTag = [&](int tag, int value) { b.u16(tag), b.u16(3), b.u32(1), b.u16(value), b.u16(0); };
  auto longTag = [&](int tag, uint32_t value) { b.u16(tag), b.u16(4), b.u32(1), b.u32(value); };
  b.u16(kTags);
  longTag(256, p.width);
  shortTag(257, p.height);
  // Three 16-bit depths don't fit into the four-byte field, so it holds the offset where they are
  // stored.
  b.u16(258), b.u16(3), b.u32(3), b.u32(bitsOffset);
  shortTag(259, 1);
  shortTag(262, 2);
  longTag(273, dataOffset);
  shortTag(277, 3);
  longTag(278, p.height);
  longTag(279, dataSize);
  shortTag(284, 1);
  b.u32(0);
  b.u16(8), b.u16(8), b.u16(8);
  for (int i = 0; i < p.width * p.height; ++i) {
    const uint8_t* px = &p.bgr[static_cast<std::size_t>(i) * 3];
    b.u8(px[2]), b.u8(px[1]), b.u8(px[0]);
  }
  return b.out;
}

std::string tiffStrips(const Picture& p, int rowsPerStrip) {
  Bytes b;
  const int kTags = 10;
  // Rounds up, so the last strip may be short. With 20 rows of 10 pixels and 8 rows a strip there
  // are 3 strips of 240, 240 and 120 bytes; their offsets are stored at 140, their sizes at 152
  // and the pixels from 164.
  const uint32_t stripCount = static_cast<uint32_t>((p.height + rowsPerStrip - 1) / rowsPerStrip);
  const uint32_t bitsOffset = 8 + 2 + 12 * kTags + 4;
  const uint32_t offsetsAt = bitsOffset + 6;
  const uint32_t countsAt = offsetsAt + 4 * stripCount;
  const uint32_t dataOffset = countsAt + 4 * stripCount;
  const uint32_t stripBytes = static_cast<uint32_t>(p.width * rowsPerStrip * 3);
  b.u8('I'), b.u8('I'), b.u16(42), b.u32(8);
  auto shortTag = [&](int tag, int value) { b.u16(tag), b.u16(3), b.u32(1), b.u16(value), b.u16(0); };
  auto longTag = [&](int tag, uint32_t value) { b.u16(tag), b.u16(4), b.u32(1), b.u32(value); };
  b.u16(kTags);
  longTag(256, p.width);
  shortTag(257, p.height);
  b.u16(258), b.u16(3), b.u32(3), b.u32(bitsOffset);
  shortTag(259, 1);
  shortTag(262, 2);
  b.u16(273), b.u16(4), b.u32(stripCount), b.u32(offsetsAt);
  shortTag(277, 3);
  longTag(278, rowsPerStrip);
  b.u16(279), b.u16(4), b.u32(stripCount), b.u32(countsAt);
  shortTag(284, 1);
  b.u32(0);
  b.u16(8), b.u16(8), b.u16(8);
  // The strips lie back to back, and as all but the last are full, each offset is a plain multiple
  // of the strip size.
  for (uint32_t i = 0; i < stripCount; ++i) b.u32(dataOffset + i * stripBytes);
  for (uint32_t i = 0; i < stripCount; ++i)
    b.u32(std::min<uint32_t>(stripBytes, static_cast<uint32_t>(p.width * p.height * 3) - i * stripBytes));
  for (int i = 0; i < p.width * p.height; ++i) {
    const uint8_t* px = &p.bgr[static_cast<std::size_t>(i) * 3];
    b.u8(px[2]), b.u8(px[1]), b.u8(px[0]);
  }
  return b.out;
}

std::string tiffDeflate(const Picture& p, int rowsPerStrip, std::vector<std::pair<std::size_t, std::size_t>>* stripAt) {
  std::FILE* file = std::tmpfile();
  // libtiff gets a duplicate descriptor, so TIFFClose closes that one and the file can still be
  // read back through the stream.
  TIFF* tiff = TIFFFdOpen(::dup(fileno(file)), "deflate.tif", "w");
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, p.width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, p.height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
  std::vector<uint8_t> row(static_cast<std::size_t>(p.width) * 3);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x)
      for (int c = 0; c < 3; ++c) row[static_cast<std::size_t>(x) * 3 + c] = p.pixel(x, y)[2 - c];
    TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0);
  }
  // Writes out the strip still held in memory, so that the offsets and sizes read below cover
  // every strip.
  TIFFFlushData(tiff);
  if (stripAt) {
    // These arrays belong to libtiff and are gone after TIFFClose, so their values are copied
    // before it.
    const uint64_t* offsets = nullptr;
    const uint64_t* counts = nullptr;
    TIFFGetField(tiff, TIFFTAG_STRIPOFFSETS, &offsets);
    TIFFGetField(tiff, TIFFTAG_STRIPBYTECOUNTS, &counts);
    stripAt->clear();
    for (uint32_t i = 0; i < TIFFNumberOfStrips(tiff); ++i) stripAt->emplace_back(offsets[i], counts[i]);
  }
  TIFFClose(tiff);
  std::string bytes;
  // The duplicate descriptor shares its file position with the stream, so reading has to start by
  // going back to the beginning.
  std::rewind(file);
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

std::string pcx24(const Picture& p) {
  // PCX lines have an even length: width 5 gives 6 bytes, the last one zero. Each picture row is
  // stored as three such lines, one per colour.
  const int bytesPerLine = (p.width + 1) & ~1;
  Bytes b;
  pcxHeader(b, p, 3, bytesPerLine);
  for (int y = 0; y < p.height; ++y)
    for (int plane = 2; plane >= 0; --plane) {  // red, green, blue planes
      std::vector<uint8_t> line(bytesPerLine, 0);
      for (int x = 0; x < p.width; ++x) line[x] = p.pixel(x, y)[plane];
      pcxLine(b, line);
    }
  return b.out;
}

std::string pcxRgba(const Picture& p) {
  const int bytesPerLine = (p.width + 1) & ~1;
  Bytes b;
  pcxHeader(b, p, 4, bytesPerLine);
  for (int y = 0; y < p.height; ++y)
    for (int plane = 0; plane < 4; ++plane) {
      // Filled with 0xFF so that the fourth plane, which gets no pixel data, makes the picture
      // fully opaque.
      std::vector<uint8_t> line(bytesPerLine, 0xFF);
      if (plane < 3)
        for (int x = 0; x < p.width; ++x) line[x] = p.pixel(x, y)[2 - plane];
      pcxLine(b, line);
    }
  return b.out;
}

std::string pcx8(const Picture& p) {
  const Indexed ix = indexColours(p);
  const int bytesPerLine = (p.width + 1) & ~1;
  Bytes b;
  pcxHeader(b, p, 1, bytesPerLine);
  for (int y = 0; y < p.height; ++y) {
    std::vector<uint8_t> line(bytesPerLine, 0);
    std::copy_n(&ix.index[y * p.width], p.width, line.begin());
    pcxLine(b, line);
  }
  // This byte announces the 256-colour palette, which readers look for 769 bytes before the end of
  // the file, so nothing may follow it.
  b.u8(0x0C);
  // Writes all 256 entries as red, green, blue, with black for the unused ones, to keep that fixed
  // size.
  for (int i = 0; i < 256; ++i) {
    const uint32_t c = i < static_cast<int>(ix.colours.size()) ? ix.colours[i] : 0;
    b.u8(c >> 16), b.u8(c >> 8), b.u8(c);
  }
  return b.out;
}

std::string tgaRle(const Picture& p, bool topDown) {
  Bytes b;
  b.u8(0), b.u8(0), b.u8(10), b.zeros(5);
  // Bit 0x20 of the last header byte says that the first stored row is the top one, and must agree
  // with the row order used below.
  b.u16(0), b.u16(0), b.u16(p.width), b.u16(p.height), b.u8(24), b.u8(topDown ? 0x20 : 0);
  auto same = [&](int x, int y) {
    return x + 1 < p.width && std::equal(p.pixel(x, y), p.pixel(x, y) + 3, p.pixel(x + 1, y));
  };
  for (int i = 0; i < p.height; ++i) {
    const int y = topDown ? i : p.height - 1 - i;
    // Packets end with the row. A row A A A B C C becomes a run 82 A, a literal 00 B and a run 81
    // C; the literal stops before a pixel that starts a run.
    for (int x = 0; x < p.width;) {
      int n = 1;
      if (same(x, y)) {
        while (x + n < p.width && n < 128 && std::equal(p.pixel(x, y), p.pixel(x, y) + 3, p.pixel(x + n, y))) ++n;
        // The top bit marks a run and the other seven hold the count less one, which is why a
        // packet ends at 128 pixels.
        b.u8(0x80 | (n - 1));
        b.out.append(reinterpret_cast<const char*>(p.pixel(x, y)), 3);
      } else {
        while (x + n < p.width && n < 128 && !same(x + n, y)) ++n;
        b.u8(n - 1);
        b.out.append(reinterpret_cast<const char*>(p.pixel(x, y)), 3 * n);
      }
      x += n;
    }
  }
  return b.out;
}

namespace {

// The picture encoded by one of SDL2_image's writers.
template <typename Save>
std::string throughSdlImage(const Picture& p, Save save) {
  // The surface uses this memory without copying it, so the vector has to outlive the surface.
  std::vector<uint8_t> pixels = p.bgr;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), p.width, p.height, 24, p.width * 3, SDL_PIXELFORMAT_BGR24);
  // A memory stream can't grow, so the buffer starts at the raw pixel size plus 4096 bytes for
  // headers and coding overhead.
  std::string out(static_cast<std::size_t>(p.width) * p.height * 3 + 4096, '\0');
  SDL_RWops* stream = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  save(surface, stream);
  // The write position is the encoded length, and it has to be read before the stream is closed.
  out.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
  SDL_RWclose(stream);
  SDL_FreeSurface(surface);
  return out;
}

}  // namespace

std::string jpeg(const Picture& p, int quality) {
  // The 0 tells SDL2_image to leave the stream open, since its position is still needed after the
  // save.
  return throughSdlImage(p, [&](SDL_Surface* s, SDL_RWops* out) { IMG_SaveJPG_RW(s, out, 0, quality); });
}

std::string png(const Picture& p) {
  return throughSdlImage(p, [](SDL_Surface* s, SDL_RWops* out) { IMG_SavePNG_RW(s, out, 0); });
}

}  // namespace quelm::testing
