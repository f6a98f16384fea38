// Hit-testing every finger of this frame against the interface.
#include "platform/packages/FingerOn.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace nw {

namespace {

bool down(const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

}  // namespace

std::optional<Touch> fingerOn(const Button& b) {
    if (!b.clickable()) return std::nullopt;
    Engine& engine = Engine::current();
    const InputState& in = engine.input();
    if (in.touchCount() == 0) return std::nullopt;
    const CanvasTransform canvas = CanvasTransform::fit(in.screenSize.x, in.screenSize.y);
    std::optional<Touch> best;
    for (const Touch& t : in.touches()) {
        // A finger with a higher id than the best so far cannot win, so its hit test is skipped.
        if (!down(t) || (best && best->fingerId < t.fingerId)) continue;
        // Touches have their origin bottom-left, the canvas top-left.
        const Vec2 ref = canvas.toReference({t.position.x, in.screenSize.y - t.position.y});
        GameObject* hit = uiElementAt(engine, ref);
        // The element hit may be a child of the button, such as a label, so its parents are
        // searched too. An element of another control lying on top leads to a different button or
        // none.
        if (hit && hit->getComponentInParent<Button>() == &b) best = t;
    }
    return best;
}

// Reads this frame's touches, so a caller holding an id gets the finger's current position, and
// nothing from the frame it lifts.
std::optional<Touch> fingerDown(int fingerId) {
    for (const Touch& t : Engine::current().input().touches())
        if (t.fingerId == fingerId && down(t)) return t;
    return std::nullopt;
}

}  // namespace nw
