// Where quelm-tool decode takes its audio: a recording file, standard input ("-": a WAV stream,
// or raw samples with --raw --rate R), or the sound card live (--live [--device NAME]
// [--seconds N]), received until stopped.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/audio_source.h"

namespace quelm {

struct DecodeInput {
  std::string recording;  // a file, or "-" for standard input
  bool raw = false;
  int rawRate = 0;
  bool live = false;
  std::string device;  // capture device for --live; empty: the default
  int seconds = 0;     // --live: stop after this long; 0: until SIGINT
};

// Takes the input option at args[i] (moving i past its value): true when it was one. A bad
// value is told in `error`.
bool takeDecodeInputOption(std::span<char*> args, std::size_t& i, DecodeInput& input, std::string& error);
// Checks the options go together; the reason when they do not, else empty.
std::string checkDecodeInput(const DecodeInput& input);
// The input's name in messages.
std::string decodeInputName(const DecodeInput& input);
// Opens the input, or returns null with the reason in `error`. A live input ends on SIGINT,
// SIGTERM or SIGHUP, after its seconds, or when the device goes away.
std::unique_ptr<platform::AudioSource> openDecodeInput(const DecodeInput& input, std::string& error);

}  // namespace quelm
