// The game's icon, drawn by code at any size: the installed hicolor icons are made from it
// at build time and the window gets it at start, so both always match.
#pragma once

#include <cstdint>
#include <vector>

namespace nw {

// RGBA8 pixels, rows top first, `size` x `size` (1 or more): a car on a road running to the
// horizon, on a rounded square with transparent corners.
std::vector<uint8_t> drawAppIcon(int size);

}  // namespace nw
