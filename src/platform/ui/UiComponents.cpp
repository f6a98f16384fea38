// Small interface components: rectangles, button clicks, the text pulse.
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextAnimation.h"
#include "platform/ui/UiRect.h"

namespace nw {

Rect UiRect::screenRect() const {
    Rect r = rect;
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        if (auto* pr = p->gameObject().getComponent<UiRect>()) {
            r.x += pr->rect.x;
            r.y += pr->rect.y;
        }
    }
    return r;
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
