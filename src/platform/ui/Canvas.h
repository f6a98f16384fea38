// The interface canvas: the 1280 by 720 reference layout scaled uniformly to fit the
// window and centred, and the walk over its elements in drawing order (parents before
// children, scenes' roots in creation order, the persistent scene last so it sits on top).
#pragma once

#include <functional>

#include "platform/math/Math.h"
#include "platform/ui/UiRect.h"

namespace nw {

class Engine;
class GameObject;

struct CanvasTransform {
    float scale = 1, offsetX = 0, offsetY = 0;
    static CanvasTransform fit(float windowWidth, float windowHeight);
    // Reference coordinates (top-left origin) to window pixels (top-left origin).
    Vec2 toWindow(Vec2 ref) const { return {offsetX + ref.x * scale, offsetY + ref.y * scale}; }
    Rect toWindow(const Rect& r) const {
        Vec2 p = toWindow(Vec2{r.x, r.y});
        return {p.x, p.y, r.width * scale, r.height * scale};
    }
    Vec2 toReference(Vec2 window) const {
        return {(window.x - offsetX) / scale, (window.y - offsetY) / scale};
    }
};

// Calls `fn` for every active object with an enabled UiRect, in drawing order.
void forEachUiElement(Engine& engine, const std::function<void(GameObject&, UiRect&)>& fn);
// The same walk for drawing, which also goes into the hidden objects `stillDrawn` names (a
// panel closed a moment ago, fading out) and those of theirs it names, at their places in
// the order, with `leaving` set for them.
void forEachDrawnUiElement(Engine& engine, const std::function<bool(const GameObject&)>& stillDrawn,
                           const std::function<void(GameObject&, UiRect&, bool leaving)>& fn);
// The element a click at `reference` (1280x720 layout) lands on: the last one drawn there
// that has a picture or a button; null over no element.
GameObject* uiElementAt(Engine& engine, Vec2 reference);

}  // namespace nw
