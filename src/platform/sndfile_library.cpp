// libsndfile, loaded when a recording or a WAV file is first opened rather than at every start
// of the programs: with the codecs behind it (FLAC, Ogg, Vorbis, Opus, MP3) it cost a fifth of
// an empty run, and the station receiving from the sound card never needs it. Each function the
// station calls is defined here with the header's own signature and forwards to the library's,
// looked up once. Without the library no file opens, and the reason the library gives for a
// failed open is why it could not be loaded.
#include <sndfile.h>

#include <string>

#include "platform/late_library.h"

namespace {

using quelm::platform::LateLibrary;

LateLibrary& library() {
  static LateLibrary& library = *new LateLibrary(QUELM_SNDFILE_SONAME);
  return library;
}

// Opening a file and its reason for failing: both, or the reason the library failed instead.
struct Opening {
  decltype(&sf_open_fd) open;
  decltype(&sf_strerror) strerror;
  std::string why;
};

const Opening& opening() {
  static const Opening& functions = *new Opening([] {
    Opening o{library().function<decltype(&sf_open_fd)>("sf_open_fd"),
              library().function<decltype(&sf_strerror)>("sf_strerror"), {}};
    o.why = library().error();
    return o;
  }());
  return functions;
}

// The functions only an open file reaches: the library is there.
template <typename F>
F fileFunction(const char* name) {
  return library().requiredFunction<F>(name);
}

}  // namespace

extern "C" {

SNDFILE* sf_open_fd(int fd, int mode, SF_INFO* sfinfo, int close_desc) {
  const Opening& o = opening();
  return o.open && o.strerror ? o.open(fd, mode, sfinfo, close_desc) : nullptr;
}

const char* sf_strerror(SNDFILE* sndfile) {
  const Opening& o = opening();
  return o.open && o.strerror ? o.strerror(sndfile) : o.why.c_str();
}

int sf_error(SNDFILE* sndfile) {
  static const auto real = fileFunction<decltype(&sf_error)>("sf_error");
  return real(sndfile);
}

int sf_command(SNDFILE* sndfile, int command, void* data, int datasize) {
  static const auto real = fileFunction<decltype(&sf_command)>("sf_command");
  return real(sndfile, command, data, datasize);
}

sf_count_t sf_readf_float(SNDFILE* sndfile, float* ptr, sf_count_t frames) {
  static const auto real = fileFunction<decltype(&sf_readf_float)>("sf_readf_float");
  return real(sndfile, ptr, frames);
}

sf_count_t sf_readf_short(SNDFILE* sndfile, short* ptr, sf_count_t frames) {
  static const auto real = fileFunction<decltype(&sf_readf_short)>("sf_readf_short");
  return real(sndfile, ptr, frames);
}

sf_count_t sf_write_float(SNDFILE* sndfile, const float* ptr, sf_count_t items) {
  static const auto real = fileFunction<decltype(&sf_write_float)>("sf_write_float");
  return real(sndfile, ptr, items);
}

int sf_close(SNDFILE* sndfile) {
  static const auto real = fileFunction<decltype(&sf_close)>("sf_close");
  return real(sndfile);
}

}  // extern "C"
