// The bike package's controller: a bicycle on two wheel colliders whose rigidbody keeps
// it upright (roll and pitch are frozen; the rider's lean is only shown). The rider
// pedals, brakes and steers with the keyboard unless a script writes the inputs. The
// gear follows the speed: 1 to `gears` going forward, 0 while rolling backward.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Rigidbody;
class Transform;
class WheelCollider;

class BikeControl final : public Behaviour {
public:
    Ref<WheelCollider> frontWheel;
    Ref<WheelCollider> rearWheel;
    Ref<Transform> frontWheelModel, rearWheelModel;
    Ref<Transform> handlebar;  // turned with the steering
    float pedalTorque = 180;   // newton metres at the rear wheel
    float brakeTorque = 400;
    float topSpeed = 38;  // km/h
    float maxReverseSpeed = 6;
    float steerAngle = 30;  // degrees at walking pace
    int gears = 6;

    // Inputs, read from the keys unless externalInput is set.
    bool externalInput = false;
    float pedalInput = 0;  // -1 (brake, then back) to 1
    float steerInput = 0;  // -1 to 1

    // State.
    float speed = 0;  // km/h, never negative
    int currentGear = 1;

    Rigidbody* rigidbody() const;
    void awake() override;
    void fixedUpdate() override;
    void update() override;
};

}  // namespace nw
