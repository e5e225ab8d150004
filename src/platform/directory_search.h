// The DOS directory search on POSIX folders: the entries of the current directory under the
// 8.3 names a DOS program sees. A long or unusual name gets a short form (upper case, at most
// eight characters, a dot and three; "~1", "~2", ... where characters were lost); every entry
// keeps the real name it stands for. Hidden entries (names starting with ".") are not found.
#pragma once

#include <string>
#include <vector>

namespace quelm::platform {

struct FoundEntry {
  std::string name;       // the real name
  std::string shortName;  // "NAME.EXT", at most 12 characters
  bool directory = false;
};

// The sub-directories and plain files of the current directory, in the order of their real
// names. False when the directory cannot be read; what was found before stays.
bool searchCurrentDirectory(std::vector<FoundEntry>& found);

// The 8.3 forms of the names of one folder, in the order given, all different: names that fit
// keep their form (in upper case) first, the others are numbered after them.
std::vector<std::string> shortNames(const std::vector<std::string>& names);

}  // namespace quelm::platform
