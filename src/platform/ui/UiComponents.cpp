// Small interface components: rectangles, button clicks, the text pulse.
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextAnimation.h"
#include "platform/ui/UiRect.h"

namespace nw {

namespace {

// The nearest ancestor element, and the scale of the objects in between (they have no
// rectangle of their own, but their scale still applies).
const UiRect* parentElement(const Transform& t, Vec2& between) {
    between = {1, 1};
    for (Transform* p = t.parent(); p; p = p->parent()) {
        if (auto* pr = p->gameObject().getComponent<UiRect>()) return pr;
        between = {between.x * p->localScale().x, between.y * p->localScale().y};
    }
    return nullptr;
}

}  // namespace

// An element scales about its own centre; its children move and scale with it.
Rect UiRect::screenRect() const {
    Vec2 between;
    const UiRect* parent = parentElement(transform(), between);
    Rect base = parent ? parent->screenRect() : Rect{0, 0, 0, 0};
    Vec2 k = parent ? parent->screenScale() : Vec2{1, 1};
    k = {k.x * between.x, k.y * between.y};
    Vec2 centre{base.x + (rect.x + rect.width / 2) * k.x,
                base.y + (rect.y + rect.height / 2) * k.y};
    Vec2 own = screenScale();
    float w = rect.width * own.x, h = rect.height * own.y;
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

Vec2 UiRect::screenScale() const {
    Vec2 between;
    const UiRect* parent = parentElement(transform(), between);
    Vec2 k = parent ? parent->screenScale() : Vec2{1, 1};
    Vec3 s = transform().localScale();
    return {k.x * between.x * s.x, k.y * between.y * s.y};
}

bool Button::click() {
    if (!clickable()) return false;
    auto copy = listeners_;  // a listener may add or remove listeners
    for (auto& l : copy) l();
    return true;
}

void TextAnimation::update() {
    elapsed += Time::unscaledDeltaTime();
}

float TextAnimation::scaleNow() const {
    if (elapsed >= duration) return 1;
    float t = elapsed / duration;
    return 1 + (peakScale - 1) * (1 - t);
}

}  // namespace nw
