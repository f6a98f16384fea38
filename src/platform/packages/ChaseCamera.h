// The vehicle physics package's car camera: follows `playerCar` from behind at
// `distance` and `height`, widening its field of view with speed between the limits.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace nw {

enum class ChaseCameraMode : int { ThirdPerson = 0, FirstPerson = 1, Fixed = 2, Top = 3 };

class ChaseCamera final : public Behaviour {
public:
    Ref<Transform> playerCar;
    ChaseCameraMode cameraMode = ChaseCameraMode::ThirdPerson;
    float distance = 6;
    float height = 2;
    float heightOffset = 0.5f;
    float minimumFOV = 50;          // third-person field of view at rest
    float maximumFOV = 70;          // and at top speed
    float targetFieldOfView = 60;   // what the camera steers toward now
    float followSmoothness = 8;     // per second

    void lateUpdate() override;
    void changeCamera(ChaseCameraMode mode) { cameraMode = mode; }
};

}  // namespace nw
