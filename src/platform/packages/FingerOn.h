// The fingers on an on-screen control. The interface's own press follows one pointer (the
// mouse, or the first finger); a pedal held while another finger steers needs every finger,
// each hit-tested as a tap there would be, so a control under another takes none.
#pragma once

#include <optional>

#include "platform/input/Input.h"

namespace nw {

class Button;

// A finger down on `b` now (not one lifting this frame), the lowest id first; none when no
// finger is on it or `b` cannot be clicked.
std::optional<Touch> fingerOn(const Button& b);
// The finger of that id while it is down (not lifting).
std::optional<Touch> fingerDown(int fingerId);

}  // namespace nw
