#!/usr/bin/env python3
"""Generates the station's three bitmap font tables (src/gfx/*_font.cpp) from the public-domain
X11 misc-fixed fonts of Debian's xfonts-base, converted with pcf2bdf. The generated tables are
committed; only someone changing the glyphs needs this script and the two packages.

  small  (codes 0-175, 7 x 9 cell):   6x10, one row squeezed out where a glyph uses all ten
  medium (codes 32-140, 9 x 14 cell): 8x13
  big    (codes 32-129, 16 x 28 cell): 8x13B (8x13 where it lacks a code) doubled with edge
                                      smoothing (Scale2x)

Codes follow code page 437; a code the source font lacks stays blank.

usage: scripts/make_fonts.py [FONT_DIR]   (default /usr/share/fonts/X11/misc)
"""
import gzip
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "src", "gfx")

# Code page 437 below 32 and at 127 (the codec gives control characters there).
LOW_437 = [0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
           0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
           0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC]


def unicode_of(code):
    if code < 32:
        return LOW_437[code]
    if code == 127:
        return 0x2302
    return ord(bytes([code]).decode("cp437"))


def load_bdf(font_dir, name):
    """Returns (cell width, cell height, {codepoint: rows of 0/1 lists}) with every glyph
    placed in the font's full cell."""
    with gzip.open(os.path.join(font_dir, name + ".pcf.gz")) as f:
        pcf = f.read()
    with tempfile.TemporaryDirectory() as tmp:
        src, dst = os.path.join(tmp, "f.pcf"), os.path.join(tmp, "f.bdf")
        open(src, "wb").write(pcf)
        subprocess.run(["pcf2bdf", "-o", dst, src], check=True)
        lines = open(dst, encoding="latin-1").read().split("\n")
    ascent = descent = width = 0
    glyphs = {}
    i = 0
    while i < len(lines):
        words = lines[i].split()
        if words and words[0] == "FONT_ASCENT":
            ascent = int(words[1])
        elif words and words[0] == "FONT_DESCENT":
            descent = int(words[1])
        elif words and words[0] == "FONTBOUNDINGBOX":
            width = int(words[1])
        elif words and words[0] == "ENCODING":
            encoding = int(words[1])
        elif words and words[0] == "BBX":
            bw, bh, bx, by = map(int, words[1:])
        elif words and words[0] == "BITMAP":
            height = ascent + descent
            cell = [[0] * width for _ in range(height)]
            top = ascent - (by + bh)
            nbits = (bw + 7) // 8 * 8
            for r in range(bh):
                value = int(lines[i + 1 + r], 16)
                for c in range(bw):
                    if value >> (nbits - 1 - c) & 1 and 0 <= top + r < height and 0 <= bx + c < width:
                        cell[top + r][bx + c] = 1
            glyphs[encoding] = cell
            i += bh
        i += 1
    return width, ascent + descent, glyphs


def blank(w, h):
    return [[0] * w for _ in range(h)]


def glyph(glyphs, code, w, h):
    cp = unicode_of(code)
    if cp in glyphs and (cp != 0):
        return glyphs[cp], True
    return blank(w, h), cp in (0, 0x20)


def squeeze_to_nine(cell):
    """Ten rows of 6x10 into nine without moving the baseline: drop the empty top row;
    a glyph that uses it (an accent over a capital) loses its first empty row below instead."""
    rows = [r[:] for r in cell]
    if not any(rows[0]):
        return rows[1:]
    for k in range(1, 8):
        if not any(rows[k]):
            return rows[:k] + rows[k + 1:]
    return rows[:9]


def scale2x(cell):
    h, w = len(cell), len(cell[0])
    px = lambda r, c: cell[r][c] if 0 <= r < h and 0 <= c < w else 0
    out = blank(2 * w, 2 * h)
    for r in range(h):
        for c in range(w):
            p, a, b, cc, d = px(r, c), px(r - 1, c), px(r, c + 1), px(r, c - 1), px(r + 1, c)
            e0 = a if cc == a and cc != d and a != b else p
            e1 = b if a == b and a != cc and b != d else p
            e2 = cc if d == cc and d != b and cc != a else p
            e3 = d if b == d and b != a and d != cc else p
            out[2 * r][2 * c], out[2 * r][2 * c + 1] = e0, e1
            out[2 * r + 1][2 * c], out[2 * r + 1][2 * c + 1] = e2, e3
    return out


def place(cell, rows, cols, top, left):
    out = blank(cols, rows)
    for r, line in enumerate(cell):
        for c, bit in enumerate(line):
            if bit and 0 <= top + r < rows and 0 <= left + c < cols:
                out[top + r][left + c] = 1
    return out


def row_bytes(line, nbytes):
    value = 0
    for c, bit in enumerate(line):
        if bit:
            value |= 1 << (nbytes * 8 - 1 - c)
    return [(value >> (8 * (nbytes - 1 - k))) & 0xFF for k in range(nbytes)]


def label(code):
    cp = unicode_of(code)
    if cp <= 0x20 or cp == 0x5C:
        return "code %d" % code
    return "code %d %s" % (code, chr(cp))


def write_table(path, name, about, glyph_cells, first, nbytes, visible):
    count = len(glyph_cells)
    size = len(glyph_cells[0]) * nbytes
    out = ["// Generated by scripts/make_fonts.py; do not edit by hand.",
           "// " + about,
           '#include "gfx/fonts.h"',
           "",
           "namespace quelm {",
           "",
           "const std::array<uint8_t, %d> %s = {" % (count * size, name)]
    for i, cell in enumerate(glyph_cells):
        out.append("    // %s" % label(first + i))
        for line in cell:
            data = row_bytes(line, nbytes)
            art = "".join("#" if b else "." for b in line[:visible])
            out.append("    %s  // %s" % (" ".join("0x%02X," % b for b in data), art))
    out += ["};", "", "}  // namespace quelm", ""]
    open(path, "w").write("\n".join(out))


def main():
    font_dir = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/X11/misc"
    missing = []

    w, h, small_src = load_bdf(font_dir, "6x10")
    small = []
    for code in range(0, 176):
        cell, found = glyph(small_src, code, w, h)
        if not found:
            missing.append("small %d" % code)
        small.append(place(squeeze_to_nine(cell), 9, 7, 0, 1))
    write_table(os.path.join(OUT, "small_font.cpp"), "SmallFont",
                "Small font, codes 0-175: 9 rows of one byte, bits 7-1 = columns 0-6 (misc-fixed 6x10).",
                small, 0, 1, 7)

    w, h, medium_src = load_bdf(font_dir, "8x13")
    medium = []
    for code in range(32, 141):
        cell, found = glyph(medium_src, code, w, h)
        if not found:
            missing.append("medium %d" % code)
        medium.append(place(cell, 14, 9, 0, 1))
    write_table(os.path.join(OUT, "medium_font.cpp"), "MediumFont",
                "Medium font, codes 32-140: 14 rows of a big-endian word, bits 15-7 = columns 0-8 (misc-fixed 8x13).",
                medium, 32, 2, 9)

    w, h, big_src = load_bdf(font_dir, "8x13B")
    big = []
    for code in range(32, 130):
        cell, found = glyph(big_src, code, w, h)
        if not found:
            cell, found = glyph(medium_src, code, w, h)
        if not found:
            missing.append("big %d" % code)
        big.append(place(scale2x(cell), 28, 18, 1, 2))
    write_table(os.path.join(OUT, "big_font.cpp"), "BigFont",
                "Big font, codes 32-129: 28 rows of 3 bytes, bits 23-6 = columns 0-17 (misc-fixed 8x13B doubled).",
                big, 32, 3, 18)

    if missing:
        print("blank (not in the source font): " + ", ".join(missing))


if __name__ == "__main__":
    main()
