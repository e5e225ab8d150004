// The receive event poll: turns the receive input's audio into comparator edges and timer ticks
// in virtual time and raises them on the PC model in time order, a bounded piece of signal per
// call, so that the receiver's handlers run synchronously inside the caller's poll.
//
// Audio time maps to timer counts as counts = seconds x 2,386,360 x (1 + ppm / 1,000,000).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio_source.h"
#include "platform/edge_generator.h"
#include "platform/frequency_demodulator.h"

namespace quelm::platform {

// A few milliseconds of signal: short enough that the row ring never fills between two polls.
inline constexpr uint32_t kPollCounts = 12000;

enum class PollResult {
  Waiting,  // everything available has been delivered; more may come later
  More,     // more signal is already available
  Ended,    // the input has ended and everything was delivered
};

// The SNR steps held (receive_poll.cpp): enough for the receiver's clock, which stays within a
// block and the look-ahead of what was processed.
inline constexpr std::size_t kSnrStepsHeld = 64;

// How the audio reaches the receiver: as the comparator's edges, which the receiver times, or
// as the frequency the frequency-measuring input has measured. That input tells the receiver
// that new measurements are there by toggling DSR, at every timer tick and at the end of every
// poll, and the receiver asks for the mean half period of each sample interval that has ended.
enum class Demodulator { EdgeTiming, Frequency };

struct ReceiveInput {
  std::shared_ptr<AudioSource> source;  // shared with whoever keeps it between receptions
  Demodulator demodulator = Demodulator::EdgeTiming;
  EdgeGenerator comparator;
  FrequencyDemodulator frequency;
  double countsPerSample = 0;
  double samplesPerCount = 0;   // its inverse, for the many look-ups of the receiver's clock
  int sampleRate = 0;           // the source's
  uint64_t origin = 0;          // virtual count of sample position originPosition
  double originPosition = 0;    // where the present clock correction took over (0: the first sample)
  uint64_t coveredUntil = 0;    // virtual count before which every edge of the audio is known
  std::vector<double> edges;    // pending edge positions, in samples
  std::size_t nextEdge = 0;
  std::vector<float> block;
  // The frequency input's SNR as it stood at every whole multiple of kSnrStepSamples processed
  // (dB; NaN before any signal), the last kSnrStepsHeld of them, the latest at step
  // (snrStepsMade - 1) % kSnrStepsHeld: what the same signal gives however its audio arrives.
  std::array<double, kSnrStepsHeld> snrSteps{};
  std::size_t snrStepsMade = 0;
  double snrHeldLowest = INFINITY;  // the lowest of them (-infinity while one is NaN)
};

ReceiveInput& receiveInput();

// Starts taking audio from `source`, beginning at the next timer tick (the virtual counter moves
// on to it).
void attachReceiveSource(std::shared_ptr<AudioSource> source, double clockCorrectionPpm,
                         const ComparatorSettings& comparator = {}, Demodulator demodulator = Demodulator::EdgeTiming);
void detachReceiveSource();
// From the present count on, maps audio time to counts with another correction (the mode
// changed); the mapping stays continuous. Nothing happens without an input.
void setReceiveClockCorrection(double clockCorrectionPpm);
// The same from `fromCount` on, a count between the last change and the present one (a receiver
// that decides on the clock at a moment of the signal, whatever the present count of the poll).
void setReceiveClockCorrection(double clockCorrectionPpm, uint64_t fromCount);

// True when there is no input, or the input is used up and all of it has been delivered.
bool receiveInputUsedUp();

// The frequency-measuring input: the mean half period of the audio between `fromAgo` and
// `toAgo` timer counts before the present count, in counts; 0 when there was no signal. `toAgo`
// may lie up to kMeasureLookAheadSeconds after the present count (below 0): the receiver's
// clock stays that far behind the measurements while more audio is to come.
double measuredHalfPeriod(int64_t fromAgo, int64_t toAgo);
inline constexpr double kMeasureLookAheadSeconds = 0.0015;  // the widest pixel measurement's half, and a margin
// The same between two timer counts (the receiver's looks back, many a sample).
double measuredHalfPeriodAt(double fromCount, double toCount);

// The frequency-measuring input's SNR (dB in 3 kHz) as it was measured when the input had
// processed the audio up to the last whole kSnrStepSamples at or before `ago` timer counts
// before the present count; false before any signal or without that input.
inline constexpr std::size_t kSnrStepSamples = 512;
bool measuredReceiveSnr(int64_t ago, double& db);
// True when every SNR held for measuredReceiveSnr is at least `db`, so that it gives false or
// at least that wherever asked: a cheap test for a receiver that acts only below a ratio.
bool heldReceiveSnrAtLeast(double db);

// The frequency-measuring input: the power of a tone of `hz` between `fromAgo` and `toAgo`
// timer counts before the present count (FrequencyDemodulator::tonePower).
double measuredTonePower(uint32_t fromAgo, uint32_t toAgo, double hz);

// The frequency-measuring input takes the audio `hz` higher than sent (a mistuned radio) from
// count `fromCount` on: a count beyond every sample already read ahead (a quarter second after
// the present one is), so that the moment is the same however the signal arrives.
void retuneReceiveInput(double hz, uint64_t fromCount);

// The frequency-measuring input: the pixel time (seconds) of the mode received, which sets its
// window on a clean signal, from count `fromCount` on (a count past every sample read ahead, as
// for the retuning); kept for the inputs attached later too.
void setReceivePixelTime(double seconds, uint64_t fromCount);

// Delivers the events of at most `maxCounts` timer counts of signal.
PollResult pollReceive(uint32_t maxCounts = kPollCounts);

}  // namespace quelm::platform
