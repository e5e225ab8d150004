// The names quelm-tool decode writes its pictures under, none of them replacing a file:
// rx_001.png, rx_002.png ... numbered on after the highest number the folder holds, or, named
// after the recording and the picture's place in it, REC_0m12s_M1.png ("-2", "-3" ... when a
// file has that name). Each name is taken in one step that fails when the name is taken, so
// several processes can write into one folder.
#pragma once

#include <string>

#include "rx/picture_collector.h"

namespace quelm {

enum class PictureNaming { Numbered, Offset };

// The highest NNN of the files rx_NNN.png in the folder; 0 when there is none.
int highestPictureNumber(const std::string& folder);

// "REC_0m12s_M1": the recording's name without folder and extension, the minutes and seconds
// into it, and the mode's short name.
std::string offsetStem(const std::string& recording, int seconds, int mode);

// Where a picture starts in its recording, in whole seconds: the time its first row was received
// less the lines up to it (the receiver publishes a row a little after its line has passed).
int pictureStartSeconds(const ReceivedPicture& picture);

class DecodeNames {
 public:
  DecodeNames(PictureNaming naming, std::string folder, std::string recording);
  // Writes the picture under its free name: the path written, or empty with `error`.
  std::string write(const ReceivedPicture& picture, std::string& error);

 private:
  PictureNaming naming_;
  std::string folder_;
  std::string recording_;
  int next_;  // the number the next numbered picture tries first
};

}  // namespace quelm
