// Pictures made in code, by name: "road", "asphalt" (the road without its lines), "grass",
// "checker", "sand", "snow", "water", "windows" (a window in a wall, tiled over facades), "circle"
// (a soft disc for particles and round buttons), "selected" (a framed face for the chosen one of a
// row of buttons), "car:rrggbb" (a car seen from the side in that paint). RGBA8, rows top first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nw {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// False (and an empty picture) for a name it does not know.
bool makeProceduralTexture(const std::string& name, Picture& out);

}  // namespace nw
