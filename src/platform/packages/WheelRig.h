// The four-wheel rig both car packages drive: the wheel list, wheel colliders picked up
// from under a car, the anti-roll bars, the visuals posed from their colliders, and the
// suspension tuned from the car's mass.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace nw {

class Rigidbody;
class WheelCollider;

struct CarWheel {
    Ref<WheelCollider> collider;
    Ref<Transform> model;  // the visual, posed from the collider every frame
    bool front = false;
    bool left = false;
};

// The wheel colliders under `car` (inactive ones too), front and left by their place in
// the car's own space.
std::vector<CarWheel> findWheels(const Transform& car);

// Per axle, lifts the more compressed side and pushes the other down by `antiRoll` newtons
// per unit of travel difference (travel as a share of the suspension distance; a wheel
// off the ground counts as fully extended), along the car's up axis.
void applyAntiRoll(Rigidbody& rb, const Transform& car, const std::vector<CarWheel>& wheels,
                   float antiRoll);

// Puts every wheel's visual where its collider says the wheel is.
void poseWheelModels(const std::vector<CarWheel>& wheels);

struct Suspension {
    float spring = 0;  // newtons per metre
    float damper = 0;  // newtons per metre per second
};

// Springs that sag `sag` metres under a quarter of `mass` at rest, damped at
// `dampingRatio` of critical.
Suspension suspensionFor(float mass, float sag, float dampingRatio);

}  // namespace nw
