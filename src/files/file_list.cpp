/*
 * Builds and examines 12-column entry texts whose kind is told by characters in fixed columns. The
 * builders start from blanks and put their markers where the test functions look, so a column
 * changed in one has to change in the other. setEntry and sortEntries keep the real names parallel
 * to the texts.
 */
#include "files/file_list.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quelm {

namespace {

EntryText blanks() {
  // The thirteenth character stays zero, so an entry can also be used as a C string.
  EntryText e{};
  std::memset(e.data(), ' ', kEntryChars);
  return e;
}

// Drives count from 1: 1 gives 'A', 3 gives 'C'.
char driveLetter(int drive) { return static_cast<char>('A' + drive - 1); }

}  // namespace

EntryText textEntry(const char* text) {
  EntryText e = blanks();
  // Text beyond 12 characters is cut off; shorter text keeps its trailing blanks.
  std::memcpy(e.data(), text, std::min<std::size_t>(std::strlen(text), kEntryChars));
  return e;
}

EntryText drivesEntry(int drive) {
  EntryText e = textEntry("drives:");
  e[10] = driveLetter(drive);
  // isDrivesEntry recognises the entry by this colon in the last column.
  e[11] = ':';
  return e;
}

EntryText driveEntry(int drive) {
  EntryText e = blanks();
  e[0] = driveLetter(drive);
  e[1] = ':';
  return e;
}

EntryText directoryEntry(const std::string& shortName) {
  // Nine characters at most, because the marker takes columns 9 to 11.
  EntryText e = textEntry(shortName.substr(0, 9).c_str());
  std::memcpy(e.data() + 9, "<d>", 3);
  return e;
}

EntryText fileEntry(const std::string& shortName) {
  EntryText e = blanks();
  const std::size_t dot = shortName.rfind('.');
  // Without a dot, rfind gives npos, the largest size value, so the minimum is still 8.
  const std::string base = shortName.substr(0, std::min<std::size_t>(dot, 8));
  std::memcpy(e.data(), base.data(), base.size());
  if (dot != std::string::npos) {
    // The extension starts at column 8 however short the base is: "AB.BMP" becomes "AB", six
    // blanks and ".BMP", which is where entryExtension reads it.
    const std::string extension = shortName.substr(dot, 4);
    std::memcpy(e.data() + 8, extension.data(), extension.size());
  }
  return e;
}

bool isDirectoryEntry(const EntryText& e) { return std::memcmp(e.data() + 9, "<d>", 3) == 0; }

// A single drive's entry has its colon in column 1 and is therefore not matched here.
bool isDrivesEntry(const EntryText& e) { return !isDirectoryEntry(e) && e[11] == ':'; }

std::string entryExtension(const EntryText& e) { return std::string(e.data() + 8, 4); }

std::string entryLabel(const EntryText& e) {
  std::string label;
  for (int i = 0; i < kEntryChars; ++i)
    if (e[static_cast<std::size_t>(i)] != ' ') label += e[static_cast<std::size_t>(i)];
  label.resize(kEntryChars, ' ');
  return label;
}

void setEntry(FileList& list, int i, const EntryText& text, const std::string& name) {
  list.entries[static_cast<std::size_t>(i)] = text;
  list.names[static_cast<std::size_t>(i)] = name;
}

void sortEntries(FileList& list, int first, int last) {
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (int i = first; i + 1 < last; ++i) {
      auto& a = list.entries[static_cast<std::size_t>(i)];
      auto& b = list.entries[static_cast<std::size_t>(i + 1)];
      // Only a strictly greater text is exchanged. Equal neighbours keep their order; exchanging
      // them too would make every pass report a change and the loop never end.
      if (std::memcmp(a.data(), b.data(), kEntryChars) > 0) {
        std::swap(a, b);
        std::swap(list.names[static_cast<std::size_t>(i)], list.names[static_cast<std::size_t>(i + 1)]);
        exchanged = true;
      }
    }
  }
}

}  // namespace quelm
