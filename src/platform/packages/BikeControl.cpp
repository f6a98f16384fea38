// Pedalling, braking and steering the bike, and its gear from the road speed.
#include "platform/packages/BikeControl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace nw {

Rigidbody* BikeControl::rigidbody() const {
    return getComponent<Rigidbody>();
}

void BikeControl::awake() {
    // Added to whatever constraints are already set; yaw stays free so that the bike can turn.
    if (Rigidbody* rb = rigidbody()) rb->constraints |= FreezeRotationX | FreezeRotationZ;
}

void BikeControl::fixedUpdate() {
    Rigidbody* rb = rigidbody();
    if (!rb) return;
    if (!externalInput) {
        const InputState& in = Engine::current().input();
        auto on = [&](Action a) { return in.action(a) ? 1.0f : 0.0f; };
        pedalInput = on(Action::Throttle) - on(Action::Brake);
        steerInput = on(Action::Right) - on(Action::Left);
    }
    Vec3 vel = rb->velocity();
    // Signed speed along the bike, which picks between pedalling, braking and backing up; `speed`
    // takes the whole velocity and so has no sign.
    float kmh = dot(vel, transform().forward()) * 3.6f;
    speed = vel.magnitude() * 3.6f;
    // Each gear covers an equal share of the top speed: 38 km/h over 6 gears is 6.33 each, so 20
    // km/h is gear 4. Past the top speed the last gear stays.
    float band = std::max(topSpeed, 1.0f) / static_cast<float>(std::max(gears, 1));
    currentGear =
        kmh < -0.5f ? 0 : std::clamp(1 + static_cast<int>(kmh / band), 1, std::max(gears, 1));

    float p = std::clamp(pedalInput, -1.0f, 1.0f);
    float torque = 0, brake = 0;
    // Pedalling while rolling back brakes first. The torque fades over the last tenth of the top
    // speed: full up to 34.2 km/h, half at 36.1, none at 38.
    if (p > 0) {
        if (kmh < -1)
            brake = p;
        else
            torque = p * pedalTorque * Mathf::clamp01((topSpeed - kmh) / (topSpeed * 0.1f));
    } else if (p < 0) {
        // Still rolling forward it brakes; below 1 km/h it backs up with 40% of the torque, which
        // fades from -4 km/h to nothing at -6.
        if (kmh > 1)
            brake = -p;
        else
            torque = p * pedalTorque * 0.4f * Mathf::clamp01((maxReverseSpeed + kmh) / 2);
    }
    // Steering narrows with speed to keep the bike steady: 30 degrees standing, 19.5 at 19 km/h, 9
    // at 38.
    float angle = Mathf::lerp(steerAngle, steerAngle * 0.3f, speed / std::max(topSpeed, 1.0f));
    if (rearWheel) {
        rearWheel->motorTorque = torque;
        rearWheel->brakeTorque = brake * brakeTorque * 0.5f;
    }
    if (frontWheel) {
        frontWheel->brakeTorque = brake * brakeTorque * 0.5f;
        frontWheel->steerAngle = std::clamp(steerInput, -1.0f, 1.0f) * angle;
    }
}

// The models follow the colliders every frame; the handlebar shows the angle that the last physics
// step set.
void BikeControl::update() {
    auto pose = [](const Ref<WheelCollider>& w, const Ref<Transform>& model) {
        if (!w || !model) return;
        Vec3 p;
        Quat q;
        w->getWorldPose(p, q);
        model->setPositionAndRotation(p, q);
    };
    pose(frontWheel, frontWheelModel);
    pose(rearWheel, rearWheelModel);
    if (handlebar && frontWheel)
        handlebar->setLocalRotation(Quat::euler(0, frontWheel->steerAngle, 0));
}

}  // namespace nw
