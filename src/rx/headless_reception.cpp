#include "rx/headless_reception.h"

#include <optional>
#include <vector>

#include "core/station_config.h"
#include "platform/pc_model.h"
#include "platform/pc_operations.h"
#include "platform/receive_poll.h"
#include "platform/receive_source.h"
#include "platform/virtual_counter.h"
#include "rx/demodulator.h"
#include "rx/line_decoder.h"
#include "rx/picture_end.h"
#include "rx/receive_interrupts.h"
#include "rx/receiver_state.h"
#include "rx/sync_resets.h"

namespace quelm {

namespace {

// Silence after the end of the recording, for as long as it is read: what a sound card gives
// once the transmission is over. The recording is read in large pieces (a read of the small
// blocks the receiver takes costs more than the samples it brings).
class SilenceAfterTheEnd : public platform::AudioSource {
 public:
  explicit SilenceAfterTheEnd(std::unique_ptr<platform::AudioSource> recording) : recording_(std::move(recording)) {}
  int sampleRate() const override { return recording_->sampleRate(); }
  std::size_t read(float* out, std::size_t max) override {
    if (next_ == held_.size() && !recording_->ended()) {
      held_.resize(kPiece);
      held_.resize(recording_->read(held_.data(), kPiece));
      next_ = 0;
    }
    if (next_ < held_.size()) {
      const std::size_t n = std::min(max, held_.size() - next_);
      std::copy_n(held_.begin() + static_cast<std::ptrdiff_t>(next_), n, out);
      next_ += n;
      return n;
    }
    if (!recording_->ended()) return 0;
    std::fill(out, out + max, 0.0f);
    return max;
  }
  bool ended() const override { return false; }
  bool exhausted() const override { return recording_->ended() && next_ == held_.size(); }
  std::string damage() const override { return recording_->damage(); }

 private:
  static constexpr std::size_t kPiece = 1 << 16;
  std::unique_ptr<platform::AudioSource> recording_;
  std::vector<float> held_;
  std::size_t next_ = 0;
};

// Signal time that may run on after the recording, enough for the last two lines of the slowest
// mode.
constexpr uint64_t kRunOnCounts = 5 * uint64_t{platform::kCountsPerSecond};

// A picture has begun and not all the lines its mode sends have been taken.
bool pictureInProgress(const Receiver& r) { return r.decoder.rowCounter != 0 && r.decoder.rowCounter < pictureRows(r); }

}  // namespace

HeadlessReception headlessReceptionFor(const platform::PlatformSettings& settings) {
  HeadlessReception h;
  h.clock = stationClock(settings);
  h.robotLevels = settings.robotLevels == "studio" ? RobotLevels::Studio
                  : settings.robotLevels == "full"  ? RobotLevels::Full
                                                    : RobotLevels::Auto;
  h.publishedRobotColour = platform::onAirStandard(settings);
  h.standardLines = platform::onAirStandard(settings);
  h.followSignal = platform::onAirStandard(settings);
  h.comparator = settings.inputFilter;
  h.demodulator = platform::receiveDemodulator(settings);
  return h;
}

void takeReceptionChoices(const HeadlessReception& settings) {
  Receiver& r = receiver();
  r.clock = settings.clock;
  r.publishedRobotColour = settings.publishedRobotColour;
  // The station's own arithmetic finds no levels in the signal: it takes full range unless told.
  const bool own = settings.robotLevels == RobotLevels::Auto && !settings.publishedRobotColour;
  r.robotLevels = RobotLevelWatch(own ? RobotLevels::Full : settings.robotLevels);
  r.standardLines = settings.standardLines;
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
