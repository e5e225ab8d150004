/*
 * Opens, checks and reads a picture file through a single descriptor, which is closed on each path
 * after a successful open.
 */
#include "files/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "files/imaging.h"

namespace quelm {

int readImageFile(const std::string& path, std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);  // a FIFO must not block
  if (fd < 0) return kImageErrorOpen;
  struct stat st {};
  int result = 1;
  // Testing the open descriptor instead of the path ensures that the file checked is the file
  // read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    result = kImageErrorOpen;
  } else if (st.st_size > kMaxImageFileBytes) {
    // The size is refused before the buffer grows to it.
    result = kImageErrorTooLarge;
  } else {
    try {
      bytes.resize(static_cast<std::size_t>(st.st_size));
    } catch (const std::bad_alloc&) {
      result = kImageErrorNoMemory;
    }
    std::size_t got = 0;
    while (result == 1 && got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      // A read interrupted by a signal is simply tried again.
      if (n < 0 && errno == EINTR) continue;
      // An early end or an error leaves got short, which the test after the loop reports.
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (result == 1 && got < bytes.size()) result = kImageErrorOpen;  // failed or shrank while read
  }
  ::close(fd);
  return result;
}

}  // namespace quelm
