// The two contracts through which the file screens call the picture decoders and encoders.
#pragma once

namespace quelm {

struct IconTransfer;

// (file name, icon transfer or null, windowX 0 or 321) -> nonzero when the picture was loaded.
// The reader shows its own errors and writes 256 picture rows into the window, or with
// WriteIconRow into the icon transfer.
using PictureReader = int (*)(const char* fileName, IconTransfer* iconFile, int windowX);

// (file name, icon transfer or null, source window 0 TX or 1 RX) -> nonzero when written.
// With an icon transfer the rows come from ReadIconRow instead of the screen.
using PictureWriter = int (*)(const char* fileName, IconTransfer* iconFile, int sourceWindow);

}  // namespace quelm
