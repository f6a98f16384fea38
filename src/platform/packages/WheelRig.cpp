// The shared wheel rig of the car packages.
#include "platform/packages/WheelRig.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace nw {

// Axle and side come from the sign of each collider's place in the car's own space: one at (-0.8,
// 0, 1.3) is front left, while z = 0 counts as rear and x = 0 as right. Models start empty, and
// poseWheelModels passes over such wheels until the caller fills them in.
std::vector<CarWheel> findWheels(const Transform& car) {
    std::vector<CarWheel> wheels;
    for (WheelCollider* w : car.gameObject().getComponentsInChildren<WheelCollider>(true)) {
        Vec3 local = car.inverseTransformPoint(w->transform().position());
        wheels.push_back(CarWheel{w, nullptr, local.z > 0, local.x < 0});
    }
    return wheels;
}

void applyAntiRoll(Rigidbody& rb, const Transform& car, const std::vector<CarWheel>& wheels,
                   float antiRoll) {
    for (bool front : {true, false}) {
        WheelCollider *l = nullptr, *r = nullptr;
        // If several wheels share a side of an axle, the last one listed is used.
        for (const CarWheel& w : wheels)
            if (w.collider && w.front == front) (w.left ? l : r) = w.collider.get();
        if (!l || !r) continue;
        auto travel = [](WheelCollider& w) {
            WheelHit hit;
            if (!w.getGroundHit(hit)) return 1.0f;
            // Height above the contact less the radius is how far the spring is extended: 0.45 up
            // with radius 0.35 and suspension distance 0.2 gives 0.5.
            float d = dot(w.transform().position() - hit.point, w.transform().up()) - w.radius;
            return std::clamp(d / std::max(w.suspensionDistance, 1e-3f), 0.0f, 1.0f);
        };
        float force = (travel(*l) - travel(*r)) * antiRoll;
        Vec3 up = car.up();
        // Travel 0.3 left and 0.7 right at 5000 gives force -2000: the left is lifted by 2000 and
        // the right pushed down by as much.
        if (l->isGrounded()) rb.addForceAtPosition(up * -force, l->transform().position());
        if (r->isGrounded()) rb.addForceAtPosition(up * force, r->transform().position());
    }
}

void poseWheelModels(const std::vector<CarWheel>& wheels) {
    for (const CarWheel& w : wheels) {
        if (!w.collider || !w.model) continue;
        Vec3 p;
        Quat q;
        w.collider->getWorldPose(p, q);
        w.model->setPositionAndRotation(p, q);
    }
}

Suspension suspensionFor(float mass, float sag, float dampingRatio) {
    // For 1200 kg and a sag of 0.1 this is 29430; `sag` must not be zero.
    float k = mass * 9.81f / 4 / sag;
    return {k, 2 * dampingRatio * std::sqrt(k * mass / 4)};
}

}  // namespace nw
