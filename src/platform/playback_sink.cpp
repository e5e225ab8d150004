#include "platform/playback_sink.h"

#include <SDL.h>

#include <cstdio>

namespace quelm::platform {

namespace {

constexpr int kWaitMs = 2;
// The device's own buffer: the largest power of two of frames within a tenth of a second (85 ms
// at 48 kHz), well below the quarter second queued ahead. A busy machine can keep SDL's audio
// thread from running for tens of milliseconds; with a shorter buffer the sound server then
// sends silence into the picture without the queue ever running dry.
uint16_t deviceFrames(int rate) {
  uint16_t frames = 256;
  while (frames * 2 <= rate / 10 && frames < 16384) frames = static_cast<uint16_t>(frames * 2);
  return frames;
}
// A device that takes nothing for this long has stopped (unplugged, or its server gone).
constexpr uint32_t kStallMs = 2000;

uint32_t queuedSamples(uint32_t device) { return SDL_GetQueuedAudioSize(device) / sizeof(float); }

// A device that went away (unplugged, or its sound server gone) is stopped, though SDL goes on
// taking what is queued at the device's pace.
bool goneAway(uint32_t device, std::string& error) {
  if (SDL_GetAudioDeviceStatus(device) != SDL_AUDIO_STOPPED) return false;
  error = "the sound playback device went away";
  return true;
}

// Waits until at most `limit` samples are queued; false when the device stops taking them.
bool waitForRoom(uint32_t device, uint32_t limit, std::string& error) {
  uint32_t queued = queuedSamples(device), since = SDL_GetTicks();
  if (goneAway(device, error)) return false;
  while (queued > limit) {
    if (goneAway(device, error)) return false;
    SDL_Delay(kWaitMs);
    const uint32_t now = queuedSamples(device);
    if (now < queued) {
      queued = now;
      since = SDL_GetTicks();
    } else if (SDL_GetTicks() - since > kStallMs) {
      error = "the sound playback device stopped taking sound";
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<PlaybackSink> PlaybackSink::open(const std::string& device, int rate, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound system: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<PlaybackSink> sink(new PlaybackSink());
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = deviceFrames(rate);
  sink->device_ = SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (sink->device_ == 0) {
    error = (device.empty() ? std::string("no sound playback device") : "no sound playback device \"" + device + "\"") +
            ": " + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  sink->rate_ = have.freq;
  sink->bufferSamples_ = have.samples;
  SDL_PauseAudioDevice(sink->device_, 0);
  return sink;
}

PlaybackSink::~PlaybackSink() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool PlaybackSink::write(const float* samples, std::size_t n, std::string& error) {
  if (!waitForRoom(device_, static_cast<uint32_t>(rate_ / 4), error)) return false;
  // The queue ran dry before these samples came (the station fell behind the card): the radio
  // sent silence meanwhile, so the picture is damaged there. Told at once.
  if (started_ && SDL_GetQueuedAudioSize(device_) == 0) {
    ++underruns_;
    std::fprintf(stderr, "quelm: transmit output: the sound ran dry (%u time%s in this transmission)\n", underruns_,
                 underruns_ == 1 ? "" : "s");
  }
  if (SDL_QueueAudio(device_, samples, static_cast<uint32_t>(n * sizeof(float))) != 0) {
    error = std::string("sound playback failed: ") + SDL_GetError();
    return false;
  }
  started_ = true;
  return true;
}

bool PlaybackSink::finish(std::string& error) {
  if (!waitForRoom(device_, 0, error)) return false;
  SDL_Delay(static_cast<uint32_t>(1000 * bufferSamples_ / rate_ + 1));
  return true;
}

}  // namespace quelm::platform
