#include "rx/headless_reception.h"

#include <algorithm>
#include <optional>

#include "core/station_config.h"
#include "platform/pc_model.h"
#include "platform/pc_operations.h"
#include "platform/receive_poll.h"
#include "platform/receive_source.h"
#include "platform/virtual_counter.h"
#include "rx/demodulator.h"
#include "rx/line_decoder.h"
#include "rx/receive_interrupts.h"
#include "rx/receiver_state.h"
#include "rx/sync_resets.h"

namespace quelm {

namespace {

// Silence after the end of the recording, for as long as it is read: what a sound card gives
// once the transmission is over.
class SilenceAfterTheEnd : public platform::AudioSource {
 public:
  explicit SilenceAfterTheEnd(std::unique_ptr<platform::AudioSource> recording) : recording_(std::move(recording)) {}
  int sampleRate() const override { return recording_->sampleRate(); }
  std::size_t read(float* out, std::size_t max) override {
    if (!recording_->ended()) return recording_->read(out, max);
    std::fill(out, out + max, 0.0f);
    return max;
  }
  bool ended() const override { return false; }
  bool exhausted() const override { return recording_->ended(); }
  std::string damage() const override { return recording_->damage(); }

 private:
  std::unique_ptr<platform::AudioSource> recording_;
};

// Signal time that may run on after the recording, enough for the last two lines of the slowest
// mode.
constexpr uint64_t kRunOnCounts = 5 * uint64_t{platform::kCountsPerSecond};

// A picture has begun and not all the lines its mode sends have been taken.
bool pictureInProgress(const Receiver& r) {
  const int rows = std::min(256, r.mode.lineCount * (r.decoder.lineDoubling ? 2 : 1));
  return r.decoder.rowCounter != 0 && r.decoder.rowCounter < rows;
}

}  // namespace

HeadlessReception headlessReceptionFor(const platform::PlatformSettings& settings) {
  HeadlessReception h;
  h.clock = stationClock(settings);
  h.studioRobotLevels = settings.robotLevels == "studio";
  h.chromaZero = platform::onAirStandard(settings) ? kStandardChromaZero : kOwnChromaZero;
  h.standardScottieLines = platform::onAirStandard(settings);
  h.followSignal = platform::onAirStandard(settings);
  h.comparator = settings.inputFilter;
  h.demodulator = platform::receiveDemodulator(settings);
  return h;
}

void takeReceptionChoices(const HeadlessReception& settings) {
  Receiver& r = receiver();
  r.clock = settings.clock;
  r.studioLevels = settings.studioRobotLevels;
  r.chromaZero = settings.chromaZero;
  r.standardScottieLines = settings.standardScottieLines;
  r.followSignal = settings.followSignal && settings.demodulator == platform::Demodulator::Frequency;
}

std::string receiveHeadless(std::unique_ptr<platform::AudioSource> source, const HeadlessReception& settings,
                            PictureCollector& collector) {
  platform::resetPcModel();
  platform::resetVirtualCounter();
  platform::programTimerChannel0();
  resetReceiver();
  Receiver& r = receiver();
  WorkingConfig& config = workingConfig();
  takeReceptionChoices(settings);
  r.requests.lamp[kLampFreeRun] = (config.stationFlags & kFlagFreeRun) ? 1 : 0;
  loadReceiveMode(config.currentMode);
  pictureReset();
  resetDemodulator();
  connectReceiveInterrupts(settings.demodulator);
  platform::attachReceiveSource(std::make_unique<SilenceAfterTheEnd>(std::move(source)), r.clockPpm, settings.comparator,
                                settings.demodulator);
  // At the end of the recording, signal time runs on until the receiver has finished the
  // picture in progress (the last line completes only a little after the last tone).
  std::optional<uint64_t> endOfRecording;
  const uint64_t& now = platform::virtualCounter().now;
  for (;;) {
    platform::pollReceive();
    collector.drain();
    if (!platform::receiveInputUsedUp()) continue;
    if (!endOfRecording) endOfRecording = now;
    if (!pictureInProgress(r) || now - *endOfRecording > kRunOnCounts) break;
  }
  collector.finish();
  const std::string damage = platform::receiveInput().source->damage();
  platform::detachReceiveSource();
  disconnectReceiveInterrupts();
  return damage;
}

}  // namespace quelm
