// A camera: the enabled camera on an active object with the highest depth draws the
// frame (ties: the one enabled last). A camera that watches a subject sees through the
// scenery marked to fade in its way.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace nw {

class Camera final : public Behaviour {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    Color backgroundColor{0.53f, 0.72f, 0.9f, 1};
    // What the picture is about (a driving camera's car): renderers marked
    // fadeWhenInTheWay that stand between the camera and it are drawn faded.
    Ref<Transform> subject;
    float subjectHeight = 0.8f;  // the point watched, above the subject's origin

    void onEnable() override;
    uint64_t enabledOrder() const { return enabledOrder_; }

private:
    uint64_t enabledOrder_ = 0;
};

// The camera that draws now, or null.
Camera* currentCamera();

}  // namespace nw
