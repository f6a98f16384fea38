// A start-up failure shown to a player who started the game from a desktop menu, where no
// terminal shows standard error: a modal box over the desktop.
#pragma once

#include <string>

namespace nw {

// True when the environment names a display a box could appear on: DISPLAY or
// WAYLAND_DISPLAY set, and the caller did not pick the offscreen or dummy video driver.
bool desktopSession();

// Shows `text` in an error box and waits for the player to close it, when desktopSession();
// false when it was not shown (no session, or the display did not answer).
bool showErrorBox(const std::string& text);

}  // namespace nw
