// The drag is measured from where the press began, so the wheel does not jump to the
// finger; a new press picks the wheel up at whatever angle it is.
#include "platform/packages/SteeringWheel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/FingerOn.h"
#include "platform/packages/PhysicsSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nw {

void SteeringWheel::update() {
    bool shown = physicsSettings().mobileController == MobileController::SteeringWheel;
    auto* button = getComponent<Button>();
    if (auto* image = getComponent<Image>()) image->setEnabled(shown);
    // Its caption goes with it: a word alone over the road is no control.
    for (Transform* child : transform().children())
        if (auto* caption = child->gameObject().getComponent<Text>()) caption->setEnabled(shown);
    if (button) button->interactable = shown;
    // A finger that took the wheel turns it until it lifts, wherever it slides; without
    // one, the mouse (or the interface's own pointer) does.
    bool down = false;
    bool grabbed = false;
    float x = Input::mousePosition().x;
    std::optional<Touch> finger = held_ && finger_ >= 0 ? fingerDown(finger_) : std::nullopt;
    if (finger) {
        down = shown;
    } else if (auto on = shown && button ? fingerOn(*button) : std::nullopt) {
        down = true;
        grabbed = !held_ || finger_ != on->fingerId;
        finger = on;
        finger_ = on->fingerId;
    } else {
        down = shown && button && button->pressed && Engine::current().input().touchCount() == 0;
        grabbed = down && (!held_ || finger_ >= 0);
        finger_ = -1;
    }
    if (finger) x = finger->position.x;
    if (grabbed) {
        grabX_ = x;
        grabAngle_ = angle_;
    }
    held_ = down;
    if (held_)
        angle_ = std::clamp(grabAngle_ + (x - grabX_) * degreesPerPixel, -maxAngle, maxAngle);
    else
        angle_ = Mathf::moveTowards(angle_, 0, returnSpeed * Time::deltaTime());
    input = maxAngle > 0 ? angle_ / maxAngle : 0;
    transform().setLocalEulerAngles({0, 0, -angle_});
}

float tiltSteer() {
    float tilt = Input::getAxis("Tilt");
    if (tilt != 0) return std::clamp(tilt, -1.0f, 1.0f);
    const InputState& in = Engine::current().input();
    float width = std::max(in.screenSize.x, 1.0f);
    // The middle third of the screen is a gentle slope; the edges are full lock.
    float centred = in.mousePosition().x / width * 2 - 1;
    return std::clamp(centred * 1.5f, -1.0f, 1.0f);
}

}  // namespace nw
