// The station folder: where mode_def.cfg, QUELM.INI, the icon files and the received pictures
// live. Chosen on the command line with --dir FOLDER or --home ($XDG_DATA_HOME/quelm, or
// ~/.local/share/quelm); without either it is the current folder. The programs work in it as
// their current folder.
#pragma once

#include <string>
#include <vector>

namespace quelm {

struct StationFolder {
  std::string dir;    // --dir FOLDER; empty when not given
  bool home = false;  // --home
};

// Takes "--dir FOLDER" and "--home" out of `args` (the program's name first), wherever they
// stand. False, with `error` set, when a folder name is missing or the options are given twice
// or together.
bool takeStationFolderOptions(std::vector<char*>& args, StationFolder& folder, std::string& error);

// Makes the chosen folder the current folder; the --home folder is made on first use, a --dir
// folder must exist. Nothing changes when neither was chosen. False, with `error` set, when the
// folder cannot be had.
bool enterStationFolder(const StationFolder& folder, std::string& error);

// A path given on the command line, taken from the folder the program was started in.
std::string commandLinePath(const std::string& path);

}  // namespace quelm
