// The modes of today's air beyond the station's 27, in a table of their own (never saved in
// mode_def.cfg): numbered on from 27, known only with on_air = standard. Each is a table entry
// (its record, VIS entry, names, picture size and published line period) of a scan type the
// receiver and the transmitter know.
#pragma once

#include <cstdint>

#include "modes/mode_descriptor.h"
#include "modes/mode_line_periods.h"
#include "modes/mode_table.h"

namespace quelm {

inline constexpr int kFurtherModeFirst = kModeCount;
inline constexpr int kFurtherModeCount = 7;
inline constexpr int kAllModeCount = kModeCount + kFurtherModeCount;

struct FurtherMode {
  ModeDescriptor descriptor;  // pixelCount: the picture width; lineCount: the lines sent
  VisEntry vis;
  char name[16];          // in the mode window and the mode field
  const char* shortName;  // on the command line
  uint16_t width, height;  // the picture's own size
  ModeLinePeriod period;
  // Counts added to the first pixel after a line's sync was found: the end of the sync is seen
  // a fraction of a pixel from where the first pixel begins (measured on the test generator's
  // scene); whole pixels are the record's gapAfterSync.
  int16_t gapEndLead;
  // The published sync and porch (ms), and the time from a VIS header's end to the sample at which
  // the station's own header detection starts the line (the 1200 Hz stop bit and sync, the porch
  // and counterAfterVis pixels): what the receiver's sync track and header correlator take.
  double syncMs, porchMs, lineAfterHeaderMs;
};

// m is one of the further modes (whatever the setting).
bool isFurtherMode(int m);
const FurtherMode& furtherMode(int m);

// The modes the station knows under the present setting: 34 with on_air = standard, else 27
// (numbers 0 to knownModeCount() - 1).
int knownModeCount();

// The size of the pictures mode m sends and receives: the further modes' own, else 320 x 256.
int modePictureWidth(int m);
int modePictureHeight(int m);

}  // namespace quelm
