// The state machines of the picture line structures (Martin's and Scottie's in scan_martin.cpp
// and scan_scottie.cpp). "c" is the sample counter.
#include "rx/decoder_steps.h"
#include "rx/line_ring.h"
#include "rx/robot_redraw.h"

namespace quelm::decoder {

namespace {

uint8_t halfMean(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a / 2 + b / 2); }

// The pixel of column c of picture row `row` from a luminance and two colour differences as
// received. When they change the levels decided, the rows before are drawn again and the row's
// pixels so far converted anew.
void emitRobotPixel(uint8_t received, uint8_t redDifference, uint8_t blueDifference, unsigned row, unsigned c) {
  Receiver& r = receiver();
  RobotLevelWatch& watch = r.robotLevels;
  if (watch.sample(received, redDifference, blueDifference, row, c, r.scan.columns)) {
    publishRedrawMarker(watch.picture(), static_cast<uint16_t>(row));
    r.ring.ringWritePos = 0;
    const uint8_t* levels = watch.heldRow(row);
    for (unsigned k = 0; k < c && levels; ++k, levels += 3) {
      const RobotRgb p = robotPixel(levels[0], levels[1], levels[2], watch.studio());
      emitPixel(p.red, p.green, p.blue);
    }
  }
  const RobotRgb p = robotPixel(received, redDifference, blueDifference, watch.studio());
  emitPixel(p.red, p.green, p.blue);
}

// The rows of a Robot colour picture as today's stations send it.
constexpr uint16_t kRobotPublishedRows = 240;

// Robot 36 with the published colour blends each colour difference between the pairs that carry
// it: a pair's R-Y and B-Y are the means over its two rows, so they stand between them, and a
// row takes three quarters of its own pair's and a quarter of the neighbouring pair's on its
// side (the one before for a pair's first row, the one after for its second). Colour edges
// then change over a row instead of in steps of two, and the colour noise is averaged.
bool blendsPairs(const Receiver& r) { return r.publishedRobotColour && !r.decoder.lineDoubling; }

uint8_t blend(uint8_t own, uint8_t neighbour) { return static_cast<uint8_t>((3 * own + neighbour + 2) / 4); }

// Column c of the row three lines back, during a line's luminance. After a blue line (the pair
// in lineR and lineB just complete) that is the second row of the pair in pairR and pairB;
// after a red line it is the first row of the pair in savedRY and lineB, which then becomes
// the pair before (the first row of a picture has none before it).
void emitBlendedColumn(DecoderState& dec, unsigned c) {
  const unsigned row = dec.rowCounter - dec.chromaDelay;
  if (dec.chromaPhase == 1) {
    emitRobotPixel(get(dec.olderY, c), blend(get(dec.pairR, c), get(dec.lineR, c)),
                   blend(get(dec.pairB, c), get(dec.lineB, c)), row, c);
    return;
  }
  const uint8_t red = get(dec.savedRY, c), blue = get(dec.lineB, c);
  emitRobotPixel(get(dec.olderY, c), row == 0 ? red : blend(red, get(dec.pairR, c)),
                 row == 0 ? blue : blend(blue, get(dec.pairB, c)), row, c);
  put(dec.pairR, c, red);
  put(dec.pairB, c, blue);
}

// The last three rows of a blended picture, at the end of its last blue line: the second row of
// the pair before, then both rows of the last pair (which has none after it).
void showLastBlendedRows(Receiver& r) {
  DecoderState& dec = r.decoder;
  for (int k = 0; k < 3; ++k) {
    dec.rowCounter = static_cast<uint16_t>(dec.rowCounter + 1);
    for (unsigned c = 0; c < r.scan.columns; ++c) {
      const uint8_t red = get(dec.lineR, c), blue = get(dec.lineB, c);
      const unsigned row = dec.rowCounter - dec.chromaDelay;
      if (k == 0)
        emitRobotPixel(get(dec.olderY, c), blend(get(dec.pairR, c), red), blend(get(dec.pairB, c), blue), row, c);
      else if (k == 1)
        emitRobotPixel(get(dec.prevY, c), blend(red, get(dec.pairR, c)), blend(blue, get(dec.pairB, c)), row, c);
      else
        emitRobotPixel(get(dec.lineG, c), red, blue, row, c);
    }
    publishRow();
  }
}

// With the published colour, the blue line that completes the picture's last pair shows both
// rows of the pair at once (the row shown during its luminance first; blended, the three rows
// still open) and ends the picture.
bool showLastPair(Receiver& r) {
  DecoderState& dec = r.decoder;
  const uint16_t step = dec.lineDoubling ? 2 : 1;
  if (!r.publishedRobotColour || dec.decoderState != 5 || dec.rowCounter + step < kRobotPublishedRows) return false;
  publishRow();
  if (blendsPairs(r)) {
    showLastBlendedRows(r);
    endPicture();
    return true;
  }
  for (const auto* luminance : {&dec.prevY, &dec.lineG}) {
    dec.rowCounter = static_cast<uint16_t>(dec.rowCounter + step);
    for (unsigned c = 0; c < r.scan.columns; ++c)
      emitRobotPixel(get(*luminance, c), get(dec.lineR, c), get(dec.lineB, c), dec.rowCounter - dec.chromaDelay, c);
    publishRow();
  }
  endPicture();
  return true;
}

// The separator (and porch) before a colour difference begins in `state`: the table's slots, or
// in the standard line its published length in samples of at most a pixel time.
void separatorStart(Receiver& r, uint8_t state) {
  r.decoder.sampleCounter = 0;
  if (r.scan.standard) {
    skip(r, state, state, r.scan.separator);
    return;
  }
  r.decoder.decoderState = state;
  gapStart(r);
}

// A sample of the separator is in; true when it was the last.
bool separatorEnded(Receiver& r) {
  ++r.decoder.sampleCounter;
  if (!r.scan.standard) return r.decoder.sampleCounter >= r.mode.separatorSlots;
  if (r.decoder.skipCounts == 0) return true;
  skipStep(r);
  return false;
}

// In the standard Robot lines the input's window (the rule's, or a sharp one little shorter than
// its 0.275 to 0.43 ms samples) reaches into each scan's last sample from what follows it: a
// separator of black or white, or the sync pulse far below black. That sample takes the level
// `before` it instead.
uint8_t heldAtScanEnd(const Receiver& r, unsigned c, unsigned step, uint8_t px, uint8_t before) {
  return r.scan.standard && c + step == r.scan.columns ? before : px;
}

// The standard Robot monochrome lines after a VIS header.
constexpr uint8_t kAfterHeader = 7;  // the first sample after the header
constexpr uint8_t kHeaderSkip = 11;  // skipping to the luminance (4)

// The header's end: the luminance would have begun `counterAfterVis` pixels before this sample in
// the station's own line; the standard line has it begin `afterHeader` later.
void joinAfterHeader(Receiver& r) {
  const uint32_t elapsed = r.decoder.sampleCounter * r.mode.pixelTime + r.visDecoder.sampleLength;
  joinLate(r, elapsed, r.scan.afterHeader, kHeaderSkip, 4);
}

// The pixel of column c from Y = lineG, R-Y = lineR and B-Y = lineB.
void emitRobotColumn(DecoderState& dec, unsigned c) {
  emitRobotPixel(get(dec.lineG, c), get(dec.lineR, c), get(dec.lineB, c), dec.rowCounter, c);
}

}  // namespace

void loadRobotScan(Receiver& r, int m) {
  r.scan = robotScan(m, r.mode, r.standardLines);
  if (r.scan.afterHeader != 0) r.vis.stateAfterVis = kAfterHeader;
}

// Monochrome: gap, one luminance scan.
void stepLuminance(Receiver& r, uint8_t px) {
  DecoderState& dec = r.decoder;
  switch (dec.decoderState) {
    case 1:
    case 2: sync(r); break;
    case 4: {
      const unsigned c = dec.sampleCounter;
      const uint8_t level = heldAtScanEnd(r, c, 1, px, get(dec.lineG, c - 1));
      put(dec.lineG, c, level);
      emitPixel(level, level, level);
      nextSample(r);
      if (dec.sampleCounter == r.scan.columns) afterLastChannel(r);
      break;
    }
    case 6:
      if (++dec.sampleCounter >= dec.gapEnd) endOfLine(r, 4);
      break;
    case kAfterHeader: joinAfterHeader(r); break;
    case kLineEndSkip:
    case kHeaderSkip: skipStep(r); break;
    default: idle(r);
  }
}

// SC-2: gap, red, green, blue; red and blue at half rate or green at double rate in some modes.
void stepRgb(Receiver& r, uint8_t px) {
  DecoderState& dec = r.decoder;
  const ModeDescriptor& m = r.mode;
  const unsigned c = dec.sampleCounter;
  switch (dec.decoderState) {
    case 1: sync(r); break;
    case 3:
      if (m.halfRateRedBlue) {
        put(dec.lineR, c, c > 0 ? halfMean(get(dec.lineR, c - 1), px) : px);
        put(dec.lineR, c + 1, px);
        dec.sampleCounter = static_cast<uint16_t>(c + 2);
      } else {
        put(dec.lineR, c, px);
        dec.sampleCounter = static_cast<uint16_t>(c + 1);
      }
      if (dec.sampleCounter >= r.scan.columns) {
        dec.sampleCounter = 0;
        dec.decoderState = 4;
        channelStart(r);
        dec.pairPhase = 1;
      } else {
        stretchTestEven(r);
      }
      break;
    case 4:
      if (m.doubleGreen) {
        if (dec.pairPhase == 1) {
          dec.pairFirst = px;
          dec.pairPhase = 0;
        } else {
          put(dec.lineG, c, halfMean(px, dec.pairFirst));
          dec.pairPhase = 1;
          nextSample(r);
        }
      } else {
        put(dec.lineG, c, px);
        nextSample(r);
      }
      if (dec.sampleCounter == r.scan.columns) {
        dec.sampleCounter = 0;
        dec.decoderState = 5;
        channelStart(r);
        dec.pairPhase = 1;
      }
      break;
    case 5: {
      unsigned col = c;
      if (m.halfRateRedBlue) {
        put(dec.lineB, col, col > 0 ? halfMean(get(dec.lineB, col - 1), px) : px);
        emitPixel(get(dec.lineR, col), get(dec.lineG, col), get(dec.lineB, col));
        ++col;
      }
      emitPixel(get(dec.lineR, col), get(dec.lineG, col), px);
      put(dec.lineB, col, px);
      dec.sampleCounter = static_cast<uint16_t>(col + 1);
      if (dec.sampleCounter >= r.scan.columns) {
        toGap(r, 6);
      } else {
        stretchTestEven(r);
      }
      break;
    }
    case 6:
      if (++dec.sampleCounter == dec.gapEnd) endOfLine(r, 3);
      break;
    case kLineEndSkip: skipStep(r); break;
    default: idle(r);
  }
}

// Robot 12 and 36 colour: gap, luminance, separator, one chroma scan (R-Y or B-Y by line).
// Each line's pixels are emitted while the next-but-one line's luminance arrives, once both
// colour differences of the pair are in (blended between the pairs: the line after that).
void stepRobotAlternating(Receiver& r, uint8_t px) {
  DecoderState& dec = r.decoder;
  const unsigned c = dec.sampleCounter;
  switch (dec.decoderState) {
    case 1:
    case 2: sync(r); break;
    case 4: {
      if (dec.chromaPhase == 1) put(dec.savedRY, c, get(dec.lineR, c));
      if (dec.rowCounter >= dec.chromaDelay) {
        if (blendsPairs(r))
          emitBlendedColumn(dec, c);
        else
          emitRobotPixel(get(dec.prevY, c), get(dec.chromaPhase == 1 ? dec.lineR : dec.savedRY, c), get(dec.lineB, c),
                         dec.rowCounter - dec.chromaDelay, c);
      }
      put(dec.olderY, c, get(dec.prevY, c));
      put(dec.prevY, c, get(dec.lineG, c));
      put(dec.lineG, c, heldAtScanEnd(r, c, 1, px, get(dec.lineG, c - 1)));
      dec.sampleCounter = static_cast<uint16_t>(c + 1);
      if (dec.sampleCounter >= r.scan.columns) {
        separatorStart(r, 8);
        dec.porchSum = 0;
      } else {
        stretchTestEven(r);
      }
      break;
    }
    case 8:
      dec.porchSum = static_cast<uint16_t>(dec.porchSum + px);
      if (separatorEnded(r)) {
        if (dec.porchSum > 128 * dec.sampleCounter) {
          dec.chromaPhase = 1;
          dec.decoderState = 5;
        } else {
          dec.chromaPhase = 2;
          dec.decoderState = 3;
        }
        dec.sampleCounter = 0;
        channelStart(r);
      }
      break;
    case 3:
    case 5: {
      auto& line = dec.decoderState == 3 ? dec.lineR : dec.lineB;
      const uint8_t level = heldAtScanEnd(r, c, 2, px, get(line, c - 2));
      put(line, c, level);
      if (c > 0) put(line, c - 1, halfMean(get(line, c - 2), level));
      // The standard line's last column has no sample of its own: it takes the last one's.
      if (c + 2 == r.scan.columns) put(line, c + 1, level);
      dec.sampleCounter = static_cast<uint16_t>(c + 2);
      if (dec.sampleCounter < r.scan.columns)
        stretchTestEven(r);
      else if (!showLastPair(r))
        afterLastChannel(r);
      break;
    }
    case 6:
      if (++dec.sampleCounter == dec.gapEnd) endOfLine(r, 4);
      break;
    case kLineEndSkip: skipStep(r); break;
    default: idle(r);
  }
}

// Robot 24 and 72 colour: gap, luminance, separator, R-Y, separator, B-Y.
void stepRobotBoth(Receiver& r, uint8_t px) {
  DecoderState& dec = r.decoder;
  const unsigned c = dec.sampleCounter;
  switch (dec.decoderState) {
    case 1:
    case 2: sync(r); break;
    case 4:
      put(dec.lineG, c, heldAtScanEnd(r, c, 1, px, get(dec.lineG, c - 1)));
      nextSample(r);
      if (dec.sampleCounter == r.scan.columns) separatorStart(r, 8);
      break;
    case 8:
    case 9:
      if (separatorEnded(r)) {
        dec.sampleCounter = 0;
        dec.decoderState = dec.decoderState == 8 ? 3 : 5;
        channelStart(r);
      }
      break;
    case 3: {
      const uint8_t level = heldAtScanEnd(r, c, 2, px, get(dec.lineR, c - 1));
      put(dec.lineR, c, c > 0 ? halfMean(get(dec.lineR, c - 1), level) : level);
      put(dec.lineR, c + 1, level);
      dec.sampleCounter = static_cast<uint16_t>(c + 2);
      if (dec.sampleCounter >= r.scan.columns) {
        separatorStart(r, 9);
      } else {
        stretchTestEven(r);
      }
      break;
    }
    case 5: {
      const uint8_t level = heldAtScanEnd(r, c, 2, px, get(dec.lineB, c - 1));
      put(dec.lineB, c, c > 0 ? halfMean(get(dec.lineB, c - 1), level) : level);
      emitRobotColumn(dec, c);
      put(dec.lineB, c + 1, level);
      emitRobotColumn(dec, c + 1);
      dec.sampleCounter = static_cast<uint16_t>(c + 2);
      if (dec.sampleCounter < r.scan.columns) {
        stretchTestEven(r);
      } else if (r.publishedRobotColour && dec.rowCounter + 1 >= kRobotPublishedRows) {
        publishRow();
        endPicture();
      } else {
        afterLastChannel(r);
      }
      break;
    }
    case 6:
      if (++dec.sampleCounter == dec.gapEnd) endOfLine(r, 4);
      break;
    case kLineEndSkip: skipStep(r); break;
    default: idle(r);
  }
}

}  // namespace quelm::decoder
