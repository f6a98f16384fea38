// The interface as triangles in window pixels, grouped by picture, ready for any drawer:
// images with their colour and fill, buttons' state tints, labels' glyphs.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/Canvas.h"

namespace nw {

class Engine;
class Image;
class Button;

struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;
};

inline const std::string kFontTexture = "@font";

struct UiDrawCommand {
    std::string texture;  // "" plain colour, kFontTexture the glyph atlas, else a picture name
    std::vector<UiVertex> vertices;  // triangles
};

// The tint a button gives its picture in its current state.
Color buttonTint(const Button& b);

std::vector<UiDrawCommand> buildUiGeometry(Engine& engine, const CanvasTransform& canvas);

}  // namespace nw
