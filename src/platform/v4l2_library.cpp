// libv4l2, loaded when the video camera is first opened rather than at every start of the
// programs: only the video digitiser's camera needs it. Each function the station calls is
// defined here with the header's own signature and forwards to the library's, looked up once.
// Without the library the camera does not open (errno ELIBACC; the reason is told on standard
// error) and the station goes on.
#include <fcntl.h>
#include <libv4l2.h>

#include <cerrno>
#include <cstdarg>

#include "platform/late_library.h"

namespace {

using quelm::platform::LateLibrary;

LateLibrary& library() {
  static LateLibrary& library = *new LateLibrary(QUELM_V4L2_SONAME);
  return library;
}

// The functions only an open camera reaches: the library is there.
template <typename F>
F cameraFunction(const char* name) {
  return library().requiredFunction<F>(name);
}

}  // namespace

extern "C" {

// The mode is there only where the flags create a file, as for open().
int v4l2_open(const char* file, int oflag, ...) {
  static const auto real = library().function<decltype(&v4l2_open)>("v4l2_open");
  if (!real) {
    errno = ELIBACC;
    return -1;
  }
  mode_t mode = 0;
  if (oflag & (O_CREAT | O_TMPFILE)) {
    va_list rest;
    va_start(rest, oflag);
    mode = static_cast<mode_t>(va_arg(rest, int));
    va_end(rest);
  }
  return real(file, oflag, mode);
}

// Every request the station makes takes one pointer.
int v4l2_ioctl(int fd, unsigned long int request, ...) {
  static const auto real = cameraFunction<decltype(&v4l2_ioctl)>("v4l2_ioctl");
  va_list rest;
  va_start(rest, request);
  void* argument = va_arg(rest, void*);
  va_end(rest);
  return real(fd, request, argument);
}

ssize_t v4l2_read(int fd, void* buffer, size_t n) {
  static const auto real = cameraFunction<decltype(&v4l2_read)>("v4l2_read");
  return real(fd, buffer, n);
}

int v4l2_close(int fd) {
  static const auto real = cameraFunction<decltype(&v4l2_close)>("v4l2_close");
  return real(fd);
}

}  // extern "C"
