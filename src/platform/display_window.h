// Where the display surface is shown: nowhere (headless, the default, needs no display at all)
// or a desktop window through SDL2 that shows it scaled by a whole factor.
#pragma once

#include <optional>
#include <string>

namespace quelm::platform {

// Whether a window can be seen: true when the user chose SDL's video driver (SDL_VIDEODRIVER),
// else when SDL finds an X11 or Wayland desktop; `why` says what is missing.
bool displayAvailable(std::string& why);

// From now on a graphics mode opens a window of 640 x 480 times `scale`.
void useDisplayWindow(int scale);
// Closes the window if one is open; the surface is then only written to PNG files on request.
void useHeadlessDisplay();

// Called by the poll points: shows what changed on the surface since the last showing, at most
// at the display's refresh rate (60 a second when it reports none); does nothing without a
// window.
void presentDisplay();
// Milliseconds until presentDisplay() will show a change that waits; -1 when none waits.
int msUntilPresent();

// The desktop pointer over the window, in screen pixels (the window's scale taken out), with its
// left and right buttons; none while no window is open.
struct WindowPointer {
  int x = 0, y = 0;
  bool left = false, right = false;
};
std::optional<WindowPointer> windowPointer();

// Whether a window is open now, and how many pictures it has shown since it opened.
bool displayWindowOpen();
int presentedFrames();

// Called by the surface on a mode switch.
void showDisplaySurface();
void hideDisplaySurface();

}  // namespace quelm::platform
