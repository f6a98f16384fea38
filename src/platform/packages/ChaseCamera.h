// The vehicle physics package's car camera. Third person, it keeps `distance` behind
// `playerCar` and `height` above it, swinging round after the car's heading and height
// with a lag (so turns and bumps do not jerk the view) and looking at the car; first
// person rides in the cabin; top looks down from above; fixed stays put and watches.
// Its field of view widens with the car's speed from `minimumFOV` at rest to
// `maximumFOV` at the car's top speed. Without a player car it stays where it is.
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
    float heightOffset = 0.5f;  // the point looked at, above the car's origin
    float minimumFOV = 50;      // field of view at rest
    float maximumFOV = 70;      // and at top speed
    float rotationDamping = 3;  // per second: how fast it swings behind the car
    float heightDamping = 4;    // per second: how fast it follows the car's height
    float fovDamping = 3;       // per second

    // State.
    float targetFieldOfView = 60;  // where the field of view is heading now

    void lateUpdate() override;
    void changeCamera(ChaseCameraMode mode) { cameraMode = mode; }
    // The next frame meets the car behind it, as for a new car, instead of swinging round
    // (after the car was put somewhere else).
    void snapBehind() { followed_ = {}; }

private:
    Ref<Transform> followed_;  // the car followed last frame
    float yaw_ = 0;
    float height_ = 0;
};

}  // namespace nw
