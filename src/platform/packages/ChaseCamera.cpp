// Chase camera following: heading and height damped toward the car's, distance kept.
#include "platform/packages/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/packages/CarPhysics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace nw {

namespace {

// How fast the car goes as a fraction of its top speed (0 when unknown).
float speedFraction(Transform& car) {
    if (auto* cp = car.gameObject().getComponentInParent<CarPhysics>())
        return std::fabs(cp->speed) / std::max(cp->maxspeed, 1.0f);
    if (auto* rb = car.gameObject().getComponentInParent<Rigidbody>())
        return rb->velocity().magnitude() * 3.6f / 200.0f;
    return 0;
}

float headingOf(const Transform& t) {
    Vec3 f = t.forward();
    if (f.x * f.x + f.z * f.z < 1e-6f) return t.eulerAngles().y;
    return std::atan2(f.x, f.z) * kRad2Deg;
}

}  // namespace

void ChaseCamera::lateUpdate() {
    Transform* car = playerCar.get();
    if (!car) {
        followed_ = {};
        return;
    }
    float dt = Time::deltaTime();
    Transform& self = transform();
    // A new car (or the first frame) is met in place, not flown to.
    bool snap = car != followed_.get();
    followed_ = car;
    switch (cameraMode) {
        case ChaseCameraMode::FirstPerson:
            self.setPosition(car->transformPoint({0, 1.1f, 0.3f}));
            self.setRotation(car->rotation());
            break;
        case ChaseCameraMode::Top:
            self.setPosition(car->position() + Vec3{0, 25, 0});
            self.lookAt(car->position(), car->forward());
            break;
        case ChaseCameraMode::Fixed:
            self.lookAt(car->position());
            break;
        case ChaseCameraMode::ThirdPerson: {
            float heading = headingOf(*car);
            float wantHeight = car->position().y + height;
            if (snap) {
                yaw_ = heading;
                height_ = wantHeight;
            } else {
                yaw_ = Mathf::lerpAngle(yaw_, heading, rotationDamping * dt);
                height_ = Mathf::lerp(height_, wantHeight, heightDamping * dt);
            }
            Vec3 back = Quat::euler(0, yaw_, 0) * Vec3::back();
            Vec3 pos = car->position() + back * distance;
            pos.y = height_;
            self.setPosition(pos);
            self.lookAt(car->position() + Vec3{0, heightOffset, 0});
            break;
        }
    }
    targetFieldOfView = Mathf::lerp(minimumFOV, maximumFOV, speedFraction(*car));
    if (auto* cam = getComponent<Camera>()) {
        cam->subject = car;  // scenery in the way of the car fades
        float k = snap ? 1.0f : std::min(1.0f, fovDamping * dt);
        cam->fieldOfView += (targetFieldOfView - cam->fieldOfView) * k;
    }
}

}  // namespace nw
