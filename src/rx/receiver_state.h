// The receiver's state: one record holding everything the interrupt side (demodulator, line
// decoder, synchronisation, VIS decoder, mode search) works on, the row ring it shares with the
// foreground, and the requests it posts for the foreground (lamps, mode name, scope values).
//
// The interrupt side writes this record; a foreground reads the ring, the counters and the
// request flags with interrupts off (platform::InterruptsOff).
#pragma once

#include <array>
#include <cstdint>

#include "modes/mode_clock.h"
#include "modes/mode_descriptor.h"
#include "modes/further_modes.h"
#include "modes/mode_table.h"
#include "rx/frequency_offset.h"
#include "rx/robot_colour_levels.h"
#include "rx/standard_scan.h"
#include "rx/sync_track.h"
#include "rx/vis_correlator.h"

namespace quelm {

inline constexpr int kChannelBufferSize = 320;

struct DemodulatorState {
  uint16_t tickHigh = 0;
  uint8_t wrapFlag = 0;
  uint32_t edgeTime = 0;
  uint32_t prevEdgeTime = 0;
  uint32_t sampleEnd = 0;
  uint16_t lastHalfPeriod = 0;
  uint16_t periodSum = 0;
  uint16_t sampleInterval = 0;
  uint16_t sampleDivisor = 0;
  uint16_t rawLevel = 0;
  uint16_t filteredLevel = 0;
  uint16_t filterA = 0, filterSum = 0, filterB = 0, filterOut = 0;
  uint16_t openLength = 0;  // frequency-measuring input: the length of the open sample interval
  uint32_t samples = 0;  // samples handed to the decoder since the last reset
};

struct DecoderState {
  uint8_t decoderType = 0;
  uint8_t decoderState = 0;
  uint16_t sampleCounter = 0;
  uint16_t rowCounter = 0;
  uint8_t lineDoubling = 0;
  uint8_t chromaDelay = 0;
  uint16_t gapEnd = 0;
  uint8_t freeRun = 0;
  uint8_t chromaPhase = 0;
  uint16_t porchSum = 0;
  uint8_t pairPhase = 1;
  uint8_t pairFirst = 0;
  uint16_t skipCounts = 0;  // standard line: counts of the porch or separator still to skip
  uint8_t afterSkip = 0;    // and the scan state that follows it
  // Scottie standard line after a VIS header: the first line brought green and blue of row 0,
  // whose red comes next, so its end neither shows nor advances the row.
  bool rowOpen = false;
  // And until red of row 0 has been scanned: green and blue of row 0 are held, so that red shows.
  bool rowZeroHeld = false;
  std::array<uint8_t, kChannelBufferSize> lineR{}, lineG{}, lineB{}, prevY{}, savedRY{};
  // Robot 36 with the published colour: the luminance three lines back and the colour
  // differences of the pair before the last one complete.
  std::array<uint8_t, kChannelBufferSize> olderY{}, pairR{}, pairB{};
};

// 16 slots of one received row each: 1280 pixel bytes in the screen format and a 16-bit row
// number (0xFFFF ends a picture).
struct LineRing {
  static constexpr int kSlots = 16;
  static constexpr int kPixelBytes = 1280;
  static constexpr int kSlotBytes = kPixelBytes + 2;
  static constexpr uint16_t kEndMarker = 0xFFFF;
  static constexpr uint16_t kRedrawMarker = 0xFFFE;
  std::array<std::array<uint8_t, kSlotBytes>, kSlots> slots{};
  uint8_t ringWriteSlot = 0;
  uint16_t ringWritePos = 0;  // byte position of the next pixel in the write slot
  uint16_t ringPending = 0;   // slots published and not yet taken by the foreground
  uint32_t droppedRows = 0;   // rows not published because the foreground was 15 rows behind
  // What shows that the picture in progress is one (kHeardHeader, kHeldSyncTrack); each slot
  // carries it as it stood when the slot was published.
  uint8_t pictureEvidence = 0;
  std::array<uint8_t, kSlots> evidence{};
};

inline constexpr uint8_t kHeardHeader = 1;    // the picture began with a VIS header
inline constexpr uint8_t kHeldSyncTrack = 2;  // its lines held a sync track

struct SyncState {
  std::array<uint16_t, 64> syncWindowRing{};
  uint16_t windowIndex = 0;
  uint16_t windowSum = 0;
  uint16_t lockTolerance = 0;
  uint16_t searchPos = 0;
  uint8_t searchPhase = 0;
  uint16_t peakSum = 0;
  uint16_t peakPos = 0xFF00;
  uint16_t peakValue = 0;
  uint8_t rivalSeen = 0;
  uint16_t syncCount = 0;
  uint8_t rowAtSync = 0;
  uint8_t missCounter = 0;
};

struct VisState {
  uint8_t leaderState = 1;
  uint8_t visState = 1;
  uint16_t leaderCount = 0;
  uint16_t breakCount = 0;
  uint16_t toneEndCount = 0;
  uint16_t visThreshold = 384;
  uint16_t visPhase = 0;
  uint8_t visBitIndex = 0;
  uint16_t visSampleCount = 0;
  std::array<uint16_t, 10> visSums{};
  uint8_t code = 0;
  // Samples the line decoder takes far from the mode's pixel time (the gaps of some modes) carry
  // a level scaled by their length and would put the bit grid off: the header takes their time
  // but not their level.
  uint16_t sampleLength = 0;   // counts of the sample being decoded
  uint16_t bitSamples = 0;     // samples summed into the current bit
  uint32_t offGridCounts = 0;  // time of such samples not yet counted as a whole pixel time
  uint32_t headersTaken = 0;   // headers whose byte was taken since the last reset
};

struct ModeSearchState {
  uint16_t searchPeakSum = 0;
  uint16_t nextPeak = 0;
  uint16_t sinceCount = 0;
  uint16_t pulseSamples = 0;  // samples the window has lain in the sync pulse now passing
  std::array<uint8_t, 20> voteRing{};
  uint8_t voteIndex = 0;
  std::array<uint8_t, kAllModeCount> voteCounts{};
};

// Lamp numbers the receiver posts requests for.
inline constexpr int kLampFreeRun = 3;
inline constexpr int kLampSync = 6;
inline constexpr int kLampVis = 7;

// What the interrupt side asks of the foreground. A lamp request holds the state the lamp is
// to show (0 to 3); the receiver's own tests of a lamp ("F-Run is lit") read the request, which
// the receive start sets to the lamps' present states.
struct ReceiverRequests {
  std::array<uint8_t, 10> lamp{};
  uint8_t lampRefresh = 0;
  uint8_t showModeName = 0;
};

inline constexpr uint16_t kScopeTrace = 32;
inline constexpr uint16_t kScopeHistogram = 1024;

// Scope values fed per sample; the foreground draws them.
struct ScopeFeed {
  uint16_t scopeMode = 0;  // 0, kScopeTrace or kScopeHistogram
  std::array<uint8_t, 160> traceNew{};
  uint16_t traceLast = 0;
  std::array<uint8_t, 500> histogramNew{};
  uint16_t histogramIndex = 0;
};

struct Receiver {
  ModeDescriptor mode{};  // the fields of the loaded mode (pixelTime etc. may be mode 0's during the search)
  VisEntry vis{};
  uint16_t uartBase = 0x3F8;
  uint8_t secondController = 0;
  DemodulatorState demod;
  DecoderState decoder;
  LineRing ring;
  SyncState sync;
  VisState visDecoder;
  ModeSearchState search;
  ReceiverRequests requests;
  ScopeFeed scope;
  StationClock clock;  // chosen when reception starts
  // Robot colour by the published conversion with every row in place, or by the station's own
  // arithmetic around its own zero difference.
  bool publishedRobotColour = false;
  RobotLevelWatch robotLevels{RobotLevels::Full};  // the levels the Robot picture arrives in
  bool standardLines = false;  // lines arrive in the standard structure where the mode has one
  StandardScan scan{};        // the loaded mode's scans
  double clockPpm = platform::kDefaultClockCorrectionPpm;  // the loaded mode's clock correction
  // Following the signal (on_air = standard, frequency-measuring input): the sender's line timing
  // and the radio's tuning are measured and taken off.
  bool followSignal = false;
  SyncTrack track;
  FrequencyOffset offset;
  VisCorrelator visCorrelator;
  double sampleEndTime = 0;  // when the sample being decoded ended (counts)
};

Receiver& receiver();
// Everything back to zero, the ring cleared to black and the vote ring empty.
void resetReceiver();

// Posts a lamp state for the foreground.
void postLamp(int lamp, uint8_t state);

// The serial port and interrupt line the radio interface is configured on (indices of the
// configuration's port and line tables).
void selectReceivePort(int comPortIndex, int irqIndex);

}  // namespace quelm
