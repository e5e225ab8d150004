/*
 * Appends a line to a regular file with a single write, so lines from several appenders are not
 * mixed.
 */
#include "platform/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelm::platform {

bool appendToLog(const std::string& path, const std::string& header, const std::string& line) {
  // O_NOFOLLOW refuses a symbolic link; O_NONBLOCK keeps a FIFO from stalling the open.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  struct stat st {};
  bool good = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const std::string text = good && st.st_size == 0 ? header + line : line;
  good = good && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return ::close(fd) == 0 && good;
}

}  // namespace quelm::platform
