// What the load and save screens keep for the whole run: where the program started, both file
// lists with their valid flags, the save screen's working format, the path box and the next
// automatic picture name. While a screen is open the current drive and directory are that
// screen's; outside every screen they are the start drive and directory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/xms.h"
#include "files/file_list.h"

namespace quelm {

inline constexpr int kLoadColumn = 1;
inline constexpr int kSaveColumn = 2;
inline constexpr std::size_t kPathBytes = 256;  // the directory fields, terminating zero included

struct FileScreens {
  int startDrive = 3;
  std::string startDir;  // the program's own folder, whatever its length
  FileList loadList;
  FileList saveList;
  bool loadListValid = false;
  bool saveListValid = false;
  bool saveScreenOpen = false;
  int currentSaveFormat = 0;
  XmsHandle panelArea = kNoXmsHandle;
  bool pathBoxShown = false;
  XmsHandle pathBoxArea = kNoXmsHandle;
  std::array<char, 14> nextAutoName{};
};

FileScreens& fileScreens();
void resetFileScreens();

// The screen column's drive and directory (the working copies of the configuration), its list
// and its valid flag.
struct ScreenPlace {
  uint16_t& drive;
  std::array<char, kPathBytes>& path;
  FileList& list;
  bool& listValid;
};
ScreenPlace screenPlace(int column);
// The left edge of the screen's column in the top row: 70 for load, 140 for save.
constexpr int columnX(int column) { return 70 * column; }

// Notes the current drive and directory as the start drive and directory.
void noteStartPlace();
// Whether a screen's directory is the start directory.
bool isStartDir(const std::array<char, kPathBytes>& path);
// Sets a screen's drive and directory to the start ones (a start directory too long for the
// field leaves it empty, which is never the start directory).
void resetToStartPlace(uint16_t& drive, std::array<char, kPathBytes>& path);
// Back to the start drive and directory from wherever a screen left the current directory;
// the exit path calls it so that the program's files are written where they belong.
void returnToStartPlace();

// Clears loadListValid and saveListValid, so that both screens read their directories again.
void InvalidateFileLists();

}  // namespace quelm
