// Hit testing: the last element drawn under the pointer that has a picture or a button
// takes the pointer; its nearest button (itself or a parent) gets the events.
#include "platform/ui/UiEvents.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace nw {

void UiEventSystem::beginFrame() {
    InputState& in = engine_.input();
    Vec2 size = in.screenSize;
    CanvasTransform canvas = CanvasTransform::fit(size.x, size.y);

    bool down = false, up = false;
    Vec2 pos = in.mousePosition();
    if (in.touchCount() > 0) {
        const Touch& t = in.touches()[0];
        pos = t.position;
        down = t.phase == TouchPhase::Began;
        up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    } else {
        down = in.mouseButtonDown(0);
        up = in.mouseButtonUp(0);
    }
    // Input positions have their origin bottom-left; the canvas top-left.
    Vec2 ref = canvas.toReference(Vec2{pos.x, size.y - pos.y});

    GameObject* hit = uiElementAt(engine_, ref);
    Button* button = hit ? hit->getComponentInParent<Button>() : nullptr;
    if (button && !button->isActiveAndEnabled()) button = nullptr;
    in.pointerOverUI = hit != nullptr;

    if (Button* old = hovered_.get(); old && old != button) old->hovered = false;
    hovered_ = button;
    if (button) button->hovered = true;

    if (down) {
        if (Button* old = pressed_.get()) old->pressed = false;
        pressed_ = button;
        if (button) button->pressed = true;
    }
    if (up) {
        Button* was = pressed_.get();
        if (was) was->pressed = false;
        pressed_ = nullptr;
        if (was && was == button && button->click()) ++clicks_;
    }
}

}  // namespace nw
