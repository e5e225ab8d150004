/*
 * Brings sound from an SDL capture device to the receiver through a ring with one writer and one
 * reader. SDL's audio thread runs the callback, which advances `written_`; read() advances
 * `taken_`. Both counts only grow, so their difference is the fill and the remainder by the ring
 * size gives the place.
 */
#include "platform/capture_source.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace quelm::platform {

std::unique_ptr<CaptureSource> CaptureSource::open(const std::string& device, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound system: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<CaptureSource> source(new CaptureSource());
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &CaptureSource::callback;
  want.userdata = source.get();
  // Only the rate may differ from what was asked; SDL converts the rest, so the callback can count
  // on mono floats.
  source->device_ = SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), 1, &want, &have,
                                        SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (source->device_ == 0) {
    error = (device.empty() ? std::string("no sound capture device") : "no sound capture device \"" + device + "\"") +
            ": " + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (have.freq < 8000) {
    error = "the capture device runs at " + std::to_string(have.freq) + " Hz, below 8000 Hz";
    SDL_CloseAudioDevice(source->device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  source->rate_ = have.freq;
  source->name_ = device;
  // The device opens paused, so the callback first runs after the rate and name are set.
  SDL_PauseAudioDevice(source->device_, 0);
  return source;
}

CaptureSource::~CaptureSource() {
  if (device_ != 0) {
    // The callback writes into this object's ring, so the device must close before the members go.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool CaptureSource::ended() const {
  // A stopped device still counts as live until the samples left in the ring have been read.
  return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED && taken_.load() == written_.load();
}

std::string CaptureSource::damage() const {
  if (!ended()) return {};
  return (name_.empty() ? std::string("the sound capture device") : "the sound capture device \"" + name_ + "\"") +
         " went away";
}

void CaptureSource::callback(void* self, unsigned char* stream, int bytes) {
  auto* s = static_cast<CaptureSource*>(self);
  const auto* samples = reinterpret_cast<const float*>(stream);
  const std::size_t n = static_cast<std::size_t>(bytes) / sizeof(float);
  std::size_t w = s->written_.load(std::memory_order_relaxed);
  const std::size_t t = s->taken_.load(std::memory_order_acquire);
  std::size_t room = kRingSize - (w - t);
  std::size_t keep = std::min(n, room);
  // When room is short the newest samples are dropped; unread ones are not overwritten.
  for (std::size_t i = 0; i < keep; ++i) s->ring_[(w + i) % kRingSize] = samples[i];
  if (keep < n) s->overruns_ += n - keep;
  // Released only after the samples are stored, so a reader that sees the new count also sees
  // them.
  s->written_.store(w + keep, std::memory_order_release);
}

std::size_t CaptureSource::read(float* out, std::size_t max) {
  // Sound lost because the station fell a minute and a half behind: told as it happens.
  if (const unsigned long long lost = overruns_.load(); lost != overrunsTold_) {
    std::fprintf(stderr, "quelm: receive input: %llu samples lost, the receiver fell behind the sound card\n", lost);
    // The count reported is the running total, and it is told again only when it has grown.
    overrunsTold_ = lost;
  }
  const std::size_t t = taken_.load(std::memory_order_relaxed);
  const std::size_t w = written_.load(std::memory_order_acquire);
  const std::size_t n = std::min(max, w - t);
  for (std::size_t i = 0; i < n; ++i) out[i] = ring_[(t + i) % kRingSize];
  // Hands the places back to the callback, so it must follow the copying out.
  taken_.store(t + n, std::memory_order_release);
  return n;
}

}  // namespace quelm::platform
