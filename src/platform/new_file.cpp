#include "platform/new_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/dos_file.h"

namespace quelm::platform {

namespace {

std::atomic<unsigned> temporaries{0};

// A hidden temporary beside the target, named after this process so that two processes never
// share one.
std::string temporaryBeside(const std::string& target) {
  const std::filesystem::path folder = std::filesystem::path(target).parent_path();
  const std::string name = ".quelm-" + std::to_string(::getpid()) + "-" + std::to_string(temporaries++) + ".part";
  return (folder / name).string();
}

// Gives `from` the name `to` unless something has it: 0, or the errno (EEXIST when taken).
int renameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the no-replace rename: a hard link fails just as well on a taken name.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  if (errno != EPERM && errno != EOPNOTSUPP) return errno;
  // Nor hard links (a FAT memory stick): the name is looked at just before the rename.
  if (nameTaken(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

bool nameTaken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string numberedName(const std::string& stem, const std::string& extension, int n) {
  return n <= 1 ? stem + extension : stem + "-" + std::to_string(n) + extension;
}

std::string writeNewFile(const NameSeries& name, std::span<const uint8_t> bytes, std::string& error, int tries) {
  const std::string first = name(1);
  const std::string temporary = temporaryBeside(first);
  DosFile file = DosFile::createTemporary(temporary);
  if (!file.write(bytes.data(), bytes.size()) || !file.close()) {
    deleteFile(temporary);
    error = "\"" + first + "\": the file could not be written (is the disk full or the folder read-only?)";
    return {};
  }
  for (int n = 1; n <= tries; ++n) {
    const std::string path = name(n);
    const int why = renameWithoutReplacing(temporary, path);
    if (why == 0) return path;
    if (why != EEXIST) {
      error = "\"" + path + "\": " + std::strerror(why);
      deleteFile(temporary);
      return {};
    }
  }
  deleteFile(temporary);
  error = "every name of the series is taken (the last one tried: \"" + name(tries) + "\")";
  return {};
}

}  // namespace quelm::platform
