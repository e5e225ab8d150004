// The list behind the load and save screens: up to 150 entries of 12 characters, each telling
// its kind by its text (drives entry, directory, file, drive, deleted file, picture name), and
// the real name of the file or directory it stands for.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quelm {

inline constexpr int kListEntries = 150;
inline constexpr int kEntryChars = 12;
inline constexpr int kListRows = 6;

inline constexpr uint8_t kDriveListing = 0;
inline constexpr uint8_t kDirectoryListing = 1;

using EntryText = std::array<char, kEntryChars + 1>;

struct FileList {
  uint8_t cursor = 0;
  uint8_t barRow = 0;  // cursor - top once the bar is drawn
  uint8_t top = 0;
  uint8_t count = 0;
  uint8_t listMode = kDirectoryListing;
  std::array<EntryText, kListEntries> entries{};
  std::array<std::string, kListEntries> names;  // real names of directories and files
};

inline constexpr const char* kDeletedEntry = "..deleted...";

// "drives:    C:" style texts of the four built kinds.
EntryText drivesEntry(int drive);
EntryText driveEntry(int drive);
EntryText directoryEntry(const std::string& shortName);
EntryText fileEntry(const std::string& shortName);
EntryText textEntry(const char* text);

bool isDirectoryEntry(const EntryText& e);  // "<d>" in columns 9-11
bool isDrivesEntry(const EntryText& e);     // otherwise ":" in column 11
// Columns 8-11 of a file entry, such as ".BMP".
std::string entryExtension(const EntryText& e);
// The entry text without its blanks ("AB.BMP"), blank-filled to 12 characters.
std::string entryLabel(const EntryText& e);

// Sets entry i and the real name it stands for.
void setEntry(FileList& list, int i, const EntryText& text, const std::string& name = {});
// Sorts entries first to last - 1 by the byte order of their texts, exchanging neighbours until
// a pass makes no exchange; the real names move with their entries.
void sortEntries(FileList& list, int first, int last);

}  // namespace quelm
