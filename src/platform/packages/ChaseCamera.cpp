// Chase camera following: smooth placement behind the car, looking at it.
#include "platform/packages/ChaseCamera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace nw {

void ChaseCamera::lateUpdate() {
    if (!playerCar) return;
    Transform& car = *playerCar;
    float dt = Time::deltaTime();
    Transform& self = transform();
    Vec3 target;
    switch (cameraMode) {
        case ChaseCameraMode::FirstPerson:
            target = car.transformPoint({0, 1.1f, 0.3f});
            self.setPosition(target);
            self.setRotation(car.rotation());
            break;
        case ChaseCameraMode::Top:
            target = car.position() + Vec3{0, 25, 0};
            self.setPosition(target);
            self.lookAt(car.position(), car.forward());
            break;
        case ChaseCameraMode::Fixed:
            self.lookAt(car.position());
            break;
        case ChaseCameraMode::ThirdPerson: {
            Vec3 flat = car.forward();
            flat.y = 0;
            flat = flat.sqrMagnitude() > 1e-6f ? flat.normalized() : Vec3::forward();
            target = car.position() - flat * distance + Vec3{0, height, 0};
            float k = std::min(1.0f, followSmoothness * dt);
            self.setPosition(lerp(self.position(), target, k));
            self.lookAt(car.position() + Vec3{0, heightOffset, 0});
            break;
        }
    }
    if (auto* cam = getComponent<Camera>()) {
        float k = std::min(1.0f, 3 * dt);
        cam->fieldOfView = cam->fieldOfView + (targetFieldOfView - cam->fieldOfView) * k;
    }
}

}  // namespace nw
