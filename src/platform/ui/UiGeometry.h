// The interface as triangles in window pixels, grouped by picture, ready for any drawer:
// images with their colour and fill, buttons' state tints, labels' glyphs.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/OverlayDraw.h"
#include "platform/ui/Canvas.h"

namespace nw {

class Engine;
class Image;
class Button;

// The tint a button gives its picture in its current state.
Color buttonTint(const Button& b);

std::vector<UiDrawCommand> buildUiGeometry(Engine& engine, const CanvasTransform& canvas);

}  // namespace nw
