// The interface's icons, drawn by our code into one atlas picture at first use: "coin" (in
// gold), "lock", "nitro" (a lightning bolt), "pause" and "gear" (white, for an image's colour
// to tint). An image shows one with the sprite "icon:<name>".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/ProceduralTextures.h"

namespace nw {

inline const std::string kIconAtlas = "@icons";

struct IconCell {
    float u0, v0, u1, v1;
};

const std::vector<std::string>& iconNames();
// The atlas cell of an "icon:<name>" sprite, registering the atlas picture the first time;
// nothing for any other sprite or an unknown name.
std::optional<IconCell> iconCell(const std::string& sprite);
// The atlas as drawn (each icon 64 pixels square, in a row, with clear gutters).
Picture drawIconAtlas();

}  // namespace nw
