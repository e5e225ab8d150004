/*
 * Turns the decode command's input options into one audio source. takeDecodeInputOption fills a
 * DecodeInput one argument at a time, checkDecodeInput then refuses options that do not go
 * together, and openDecodeInput, which repeats none of those checks, opens the file, standard
 * input or capture device. Live capture is wrapped in LiveInput, which adds a deadline and a stop
 * flag set on a termination signal; the other sources are returned as they are.
 */
#include "app/decode_input.h"

#include <chrono>
#include <thread>

#include "app/tool_commands.h"
#include "platform/capture_source.h"
#include "platform/recording_source.h"
#include "platform/termination.h"

namespace quelm {

namespace {

// Live capture for the headless receiver: waits a little when no sound has come yet (the
// receiver asks again at once), and ends when asked to or when the device goes away.
class LiveInput : public platform::AudioSource {
 public:
  LiveInput(std::unique_ptr<platform::CaptureSource> capture, int seconds)
      : capture_(std::move(capture)),
        deadline_(seconds > 0 ? std::chrono::steady_clock::now() + std::chrono::seconds(seconds)
                              : std::chrono::steady_clock::time_point::max()) {
    // Cleared before the handler is installed, so that a stop meant for an earlier LiveInput does
    // not end this one at its first read. The flag is static because the handler captures nothing.
    stopRequested = false;
    platform::onTerminationSignal([] { stopRequested = true; });
  }

  int sampleRate() const override { return capture_->sampleRate(); }
  std::size_t read(float* out, std::size_t max) override {
    platform::checkTermination();
    // stopped_ is never cleared, so ended() keeps answering true. ended() itself looks at neither
    // the clock nor the flag: a deadline or signal takes effect at the next read().
    if (stopRequested || std::chrono::steady_clock::now() >= deadline_) stopped_ = true;
    if (stopped_ || capture_->ended()) return 0;
    const std::size_t got = capture_->read(out, max);
    if (got == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return got;
  }
  bool ended() const override { return stopped_ || capture_->ended(); }
  std::string damage() const override { return capture_->damage(); }

 private:
  static inline bool stopRequested = false;
  std::unique_ptr<platform::CaptureSource> capture_;
  std::chrono::steady_clock::time_point deadline_;
  bool stopped_ = false;
};

bool needsValue(std::span<char*> args, std::size_t i, std::string& error) {
  if (i + 1 < args.size()) return true;
  error = std::string(args[i]) + " needs a value";
  return false;
}

}  // namespace

bool takeDecodeInputOption(std::span<char*> args, std::size_t& i, DecodeInput& input, std::string& error) {
  const std::string a = args[i];
  if (a == "--raw") {
    input.raw = true;
  } else if (a == "--live") {
    input.live = true;
  } else if (a == "--rate") {
    // The short circuit keeps ++i from running past the last argument. A missing or bad value
    // still returns true, so the caller must look at `error` as well.
    if (needsValue(args, i, error) && !parseIntegerArgument(args[++i], platform::kLowestSampleRate, 384000, input.rawRate))
      error = "--rate takes samples a second from 8000 to 384000";
  } else if (a == "--seconds") {
    if (needsValue(args, i, error) && !parseIntegerArgument(args[++i], 1, 1 << 30, input.seconds))
      error = "--seconds takes a whole number of seconds";
  } else if (a == "--device") {
    if (needsValue(args, i, error)) input.device = args[++i];
  } else {
    return false;
  }
  return true;
}

std::string checkDecodeInput(const DecodeInput& input) {
  if (input.live) {
    if (!input.recording.empty()) return "--live takes no recording";
    if (input.raw) return "--raw reads standard input, not --live";
    return {};
  }
  if (input.recording.empty()) return "no recording given";
  if (!input.device.empty() || input.seconds > 0) return "--device and --seconds go with --live";
  if (input.raw && input.recording != "-") return "--raw reads standard input: give - as the recording";
  // rawRate is 0 until --rate is taken, so one comparison refuses both --raw without a rate and a
  // rate without --raw.
  if (input.raw != (input.rawRate > 0)) return "--raw and --rate R go together";
  return {};
}

std::string decodeInputName(const DecodeInput& input) {
  if (input.live) return input.device.empty() ? std::string("the default capture device") : input.device;
  return input.recording == "-" ? std::string("standard input") : input.recording;
}

std::unique_ptr<platform::AudioSource> openDecodeInput(const DecodeInput& input, std::string& error) {
  if (input.live) {
    auto capture = platform::CaptureSource::open(input.device, error);
    if (!capture) return nullptr;
    return std::make_unique<LiveInput>(std::move(capture), input.seconds);
  }
  // `raw` itself is not passed on: after checkDecodeInput, a rate of 0 means a WAV stream and a
  // positive one raw samples.
  if (input.recording == "-") return platform::RecordingSource::openStandardInput(input.rawRate, error);
  return platform::RecordingSource::open(input.recording, error);
}

}  // namespace quelm
