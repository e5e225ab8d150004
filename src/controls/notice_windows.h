// The station's small notice windows, closed by any key.
#pragma once

namespace quelm {

// Shows `count` text lines at (x, y) until any key (an extended key's second byte is taken too).
void noticeWindow(const char* lines, int x, int y, int count);

// "This function is not allowed during receiving." at (65, 220), closed by any key.
void showRefusalWindow();

}  // namespace quelm
